#pragma once

#include "plan/sketch_record.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPainter;
class QPrinter;

namespace trenquil {

/// Where a sketch goes on a sheet of paper at true 1:20, or that it does not fit.
struct PaperPlan {
    bool fits = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The page in millimetres, in the chosen orientation.
    QSizeF page;
};

/// Chooses the orientation in which the drawing, the calibration bar and the table fit on
/// `paper` without any scaling.
PaperPlan planPaper(const SketchRecord& record, const QPageSize& paper);

/// Paints one page: the drawing at true 1:20 (its millimetres are the paper's), a 100 mm
/// calibration bar, the scale and the table of results. `dotsPerMillimetre` is the device's.
void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const SketchRecord& record);

// Each returns an empty string on success, or what went wrong in Spanish. A file is replaced
// whole or not at all (writeFileSafely); printing to a PDF file takes the same way.
QString writePdf(const QString& path, const SketchRecord& record);
/// The same on `paper` instead of A4.
QString writePdf(const QString& path, const SketchRecord& record, const QPageSize& paper);
QString writeSvg(const QString& path, const SketchRecord& record);
QString writePng(const QString& path, const QImage& image);
QString printPlan(QPrinter& printer, const SketchRecord& record);

} // namespace trenquil
