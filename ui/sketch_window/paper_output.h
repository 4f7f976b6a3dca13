#pragma once

#include "plan/sketch_record.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <string_view>

class QPainter;
class QPrinter;

namespace trenquil {

/// The balance band's fill and edges and the neutral point's mark, on every plan.
inline const QColor bandFill{255, 236, 150};
inline const QColor bandEdge{230, 120, 0};
inline const QColor neutralPointColour{0, 70, 200};

/// A UTF-8 text of the core as a QString.
inline QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/// How a plan goes on paper: the sheet, and the locale and date it is written in.
struct PaperSettings {
    QPageSize paper = QPageSize(QPageSize::A4);
    QLocale locale = QLocale();
    QDate date = QDate::currentDate();
};

/// Where a sketch goes on a sheet of paper at true 1:20, or that it does not fit.
struct PaperPlan {
    bool fits = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The page in millimetres, in the chosen orientation.
    QSizeF page;
    /// The results table beside the calibration bar instead of below it, on a wide page.
    bool sideBySide = false;
};

/// The user's paper: glibc's LC_PAPER where it tells, else Letter where the locale measures
/// in inches, else A4.
QPageSize defaultPaper();

/// Chooses the orientation in which the plan (title block, drawing with its dimensions,
/// calibration bar, balance and results) fits on `paper` without any scaling.
PaperPlan planPaper(const SketchRecord& record, const QPageSize& paper);

/// Paints one page: the title block with the inputs, the drawing at true 1:20 (its
/// millimetres are the paper's) with its dimensions in cm, the balance range and the
/// estimated neutral point, a 100 mm calibration bar and the results as a builder reads them.
/// `dotsPerMillimetre` is the device's.
void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const SketchRecord& record, const PaperSettings& settings);

/// Text at a place in millimetres of the page, in a font of fixed points whatever the device;
/// the alignment says which side of the text `at` stands on.
void paintText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& text,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom, double points = 9,
               bool bold = false);

/// A 100 mm bar with ticks at 0, 50 and 100 mm, its left end at `at` (mm of the page).
void paintCalibrationBar(QPainter& painter, double dotsPerMillimetre, QPointF at);

/// What the user typed, made fit for a page's text: characters that XML 1.0 (and with it SVG)
/// forbids show as U+FFFD.
QString printable(const QString& text);
QString printable(const std::string& text);

/// "No se ha podido guardar «name»: reason".
QString saveError(const QString& path, const QString& reason);

// Each returns an empty string on success, or what went wrong in Spanish. A file is replaced
// whole or not at all (writeFileSafely); printing to a PDF file takes the same way.
QString writePdf(const QString& path, const SketchRecord& record,
                 const PaperSettings& settings = {});
QString writeSvg(const QString& path, const SketchRecord& record,
                 const PaperSettings& settings = {});
QString writePng(const QString& path, const QImage& image);
/// Prints on the paper chosen for `printer`.
QString printPlan(QPrinter& printer, const SketchRecord& record,
                  const PaperSettings& settings = {});

} // namespace trenquil
