#pragma once

#include "calc/number_format.h"
#include "output/output_time.h"
#include "plan/construction.h"
#include "plan/drawing_surface.h"
#include "plan/part_kinds.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace trenquil {

inline constexpr double millimetresPerInch = 25.4;

/// The papers a plan can go on, with the names the menu and the messages give them.
struct Paper {
    QPageSize::PageSizeId id;
    const char* name;
};
inline constexpr std::array papers{
    Paper{QPageSize::A4, "A4"},
    Paper{QPageSize::Letter, "Carta"},
    Paper{QPageSize::A3, "A3"},
};

/// "A4", "Carta", "A3", or the size's own name for any other.
QString paperName(const QPageSize& paper);

/// The user's paper: glibc's LC_PAPER where it tells, else Letter where the locale measures
/// in inches, else A4.
QPageSize defaultPaper();

/// The colours of the sheets themselves; the parts' are in the kinds table.
namespace colours {
inline QColor of(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}
/// The alignment crosses and the frames of the 1:1 sheets.
inline const QColor cross{200, 0, 200};
inline const QColor sheetFrame{150, 150, 150};
} // namespace colours

/// The pen of a kind's line on an output, in millimetres.
QPen penOf(const KindPen& pen);

/// The kinds an output draws, lowest first.
std::vector<const KindStyle*> planOrder();
std::vector<const KindStyle*> fullSizeOrder();

/// How a plan goes on paper: the sheet and the date it is written on. Its numbers take the
/// separators of the design's texts.
struct PaperSettings {
    QPageSize paper = QPageSize(QPageSize::A4);
    QDate date = outputTime().date();
    /// The design's name, from its file, for the title block; empty for a design never saved.
    QString designName;
    /// The rules the parts to cut are drawn with; the aircraft type's defaults when empty.
    std::optional<Construction> construction;
    /// The flying weight in grams; the type's estimate when empty.
    std::optional<double> weight;
};

/// How `locale` writes numbers, for the core's conversions.
NumberFormat numberFormatOf(const QLocale& locale);

/// `x` with `decimals` decimals and `format`'s decimal separator, never grouped, as the fields
/// write numbers.
QString fixedText(double x, int decimals, const NumberFormat& format);

/// A date as a Spanish plan writes it: "20 de diciembre de 2026".
QString spanishDate(const QDate& date);

/// A UTF-8 text of the core as a QString.
inline QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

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

} // namespace trenquil
