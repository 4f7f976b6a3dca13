#pragma once

#include "plan/sketch_record.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPainter;
class QPrinter;

namespace trenquil {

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
