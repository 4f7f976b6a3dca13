#pragma once

#include "calc/number_format.h"
#include "document/utf8.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>
#include <string_view>

class QPainter;

namespace trenquil {

inline constexpr double millimetresPerInch = 25.4;

/// How `locale` writes numbers, for the core's conversions.
NumberFormat numberFormatOf(const QLocale& locale);

/// `x` with `decimals` decimals and `format`'s decimal separator, never grouped, as the fields
/// write numbers.
QString fixedText(double x, int decimals, const NumberFormat& format);

/// A date as a Spanish plan writes it: "20 de diciembre de 2026".
QString spanishDate(const QDate& date);

/// The font of every plan's texts, at `points` whatever the device.
QFont planFont(double points, bool bold = false);

/// The size in millimetres that `text` takes in planFont(points, bold).
QSizeF textSize(const QString& text, double points, bool bold = false);

/// Where `text` lies, in millimetres of the page, when painted at `at` with `alignment`.
QRectF textRect(QPointF at, const QString& text, Qt::Alignment alignment, double points,
                bool bold = false);

/// Text at a place in millimetres of the page, in a font of fixed points whatever the device;
/// the alignment says which side of the text `at` stands on.
void paintText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& text,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom, double points = 9,
               bool bold = false);

/// Text turned a quarter round clockwise, as on a part turned so on its sheet: `at` is where its
/// first line starts, its top-left corner before the turn.
void paintTurnedText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& text,
                     double points = 9);

inline constexpr double calibrationBarLength = 100;

/// A 100 mm bar with ticks at 0, 50 and 100 mm, its left end at `at` (mm of the page).
void paintCalibrationBar(QPainter& painter, double dotsPerMillimetre, QPointF at);

/// What the user typed, made fit for a page's text: characters that XML 1.0 (and with it SVG)
/// forbids show as U+FFFD.
QString printable(const QString& text);
QString printable(const std::string& text);

/// A document's title: what it is (`what`, "planta 1:20"), of the design named, where it has a
/// name: "«ala» — planta 1:20 — Trenquil"; "Trenquil — planta 1:20" for one never saved.
QString documentTitle(const QString& designName, const QString& what);

} // namespace trenquil
