#pragma once

#include "document/write_result.h"
#include "output/common/page.h"
#include "plan/bill.h"
#include "plan/design_model.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPainter;
class QPrinter;

namespace trenquil {

/// Where a sketch goes on a sheet of paper at a true scale, or that it does not fit.
struct PaperPlan {
    bool fits = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The page in millimetres, in the chosen orientation.
    QSizeF page;
    /// The results table beside the calibration bar instead of below it, on a wide page.
    bool sideBySide = false;
    /// The plan's scale, 1:`scale`: the sketch's 1:20, or a smaller one for an overview.
    int scale = sketchScale;
    /// With the parts that stand level with the planform (the fuselage's side view) right of
    /// it, and the fuselage's rules among the assumptions: both left out where only they would
    /// keep the plan off the page.
    bool levelParts = true;
    /// What the kit to cut takes, stated under the assumptions with the fuselage's rules, or
    /// why it cannot be cut; neither on an overview.
    std::optional<Bill> bill;
    std::string billProblem;
    /// Where the first page had no room for the side view, the fuselage's rules and the bill,
    /// they go on a second page of the same paper, and the first says so.
    bool secondPage = false;
    /// Where the first page has no room even for the assumptions, the second holds them too.
    bool assumptionsOnSecondPage = false;
};

/// Chooses the orientation in which the plan (title block, drawing with its dimensions and the
/// parts to cut, calibration bar, balance, assumptions, results and the flight figures) of
/// `model` fits on `paper` at 1:`scale` without any other scaling.
PaperPlan planPaper(const DesignModel& model, const QPageSize& paper, int scale = sketchScale);

/// The plan at 1:20 where it fits on `paper`, else at the first of 1:40, 1:50, 1:100, 1:200,
/// 1:500 and so on that fits; not fitting only where no scale would.
PaperPlan overviewPaper(const DesignModel& model, const QPageSize& paper);

/// Paints the plan's first page: the title block with the inputs, the drawing at its true scale
/// with its dimensions in cm, over it the parts to cut (joint, ribs, spar, ailerons and hinges, the
/// elevator with its chord, the fin and rudder in side view), the balance range and the
/// estimated neutral point, the "Supuestos" the parts follow, a 100 mm calibration bar, the
/// results as a builder reads them and beside them the "Vuelo" block of the flight figures.
/// `dotsPerMillimetre` is the device's.
void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const DesignModel& model, const PaperSettings& settings);
/// Paints the second page, where `plan` has one: the side view at the plan's scale, the
/// fuselage's rules, the bill and a calibration bar.
void paintSecondPage(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                     const DesignModel& model, const PaperSettings& settings);

// A file is replaced whole or not at all (writeFileSafely); printing to a PDF file takes the
// same way.
WriteResult writePdf(const QString& path, const DesignModel& model,
                     const PaperSettings& settings = {});
WriteResult writeSvg(const QString& path, const DesignModel& model,
                     const PaperSettings& settings = {});
WriteResult writePng(const QString& path, const QImage& image);
/// Prints on the paper chosen for `printer`.
WriteResult printPlan(QPrinter& printer, const DesignModel& model,
                      const PaperSettings& settings = {});

} // namespace trenquil
