// The 1:20 plan's writers: PDF, SVG, PNG and the printer, each the safe way to its file.
#include "document/safe_file.h"
#include "output/common/output_time.h"
#include "output/common/plan_text.h"
#include "output/scale_plan/layout.h"
#include "output/scale_plan/scale_plan.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

namespace trenquil {

using planpage::refusal;

// The plan is worked out and checked first, so a refused design returns before writeAtomically is
// called. Inside the callback the painting goes to the device it hands over; `path` serves only
// the error messages there.
WriteResult writePdf(const QString& path, const DesignModel& model, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(model, settings.paper);
    if (const auto problem = refusal(model, plan, settings, "guardarlo en PDF"))
        return WriteResult::failed(*problem);
    return writeAtomically(path, [&](QIODevice& device) {
        // Declared before the writer and the painter, so it outlives both: the PDF's bytes pass
        // through it until the painter has ended.
        PdfDateDevice dated(device);
        QPdfWriter pdf(&dated);
        pdf.setTitle(documentTitle(settings.designName, "planta 1:20"));
        pdf.setCreator("Trenquil");
        // With no margins the painter's origin is the paper's corner, which the page's millimetres
        // are counted from.
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return WriteResult::failed(saveError(path, "no se ha podido crear el PDF."));
        // Dots an inch become dots a millimetre: at 1200 an inch that is about 47.24, and a 100 mm
        // bar spans about 4724 dots.
        paintPaper(painter, pdf.resolution() / millimetresPerInch, plan, model, settings);
        if (plan.secondPage) {
            pdf.newPage();
            paintSecondPage(painter, pdf.resolution() / millimetresPerInch, plan, model, settings);
        }
        // Ending the painter writes the rest of the document, so it comes before finish(), and a
        // failure there still fails the save.
        if (!painter.end())
            return WriteResult::failed(saveError(path, "no se ha podido crear el PDF."));
        dated.finish();
        return WriteResult::written();
    });
}

WriteResult writeSvg(const QString& path, const DesignModel& model, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(model, settings.paper);
    if (const auto problem = refusal(model, plan, settings, "guardarlo en SVG"))
        return WriteResult::failed(*problem);
    return writeAtomically(path, [&](QIODevice& device) {
        // 254 dots an inch: ten to a millimetre, so the drawing's numbers stay readable.
        constexpr int resolution = 254;
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(resolution);
        // A second page stands under the first on one taller sheet.
        const QSizeF sheet(plan.page.width(), plan.page.height() * (plan.secondPage ? 2 : 1));
        // An upright A4 page of 210 × 297 mm gives 2100 × 2970 units, or 2100 × 5940 with a second
        // page.
        const QSize size = (sheet * resolution / millimetresPerInch).toSize();
        svg.setSize(size);
        // A view box equal to the size keeps one drawing unit to one dot, so nothing is scaled on
        // the way.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(documentTitle(settings.designName, "planta 1:20"));
        QPainter painter;
        if (!painter.begin(&svg))
            return WriteResult::failed(saveError(path, "no se ha podido crear el SVG."));
        paintPaper(painter, resolution / millimetresPerInch, plan, model, settings);
        if (plan.secondPage) {
            // Moves the origin down one page, 2970 units on upright A4. The shift adds to the
            // painter's current transform, so paintPaper has to leave that as it found it.
            painter.translate(0, plan.page.height() * resolution / millimetresPerInch);
            paintSecondPage(painter, resolution / millimetresPerInch, plan, model, settings);
        }
        return painter.end()
                   ? WriteResult::written()
                   : WriteResult::failed(saveError(path, "no se ha podido crear el SVG."));
    });
}

WriteResult writePng(const QString& path, const QImage& image)
{
    return writeAtomically(path, [&](QIODevice& device) {
        // The format is named because a bare device has no file suffix to take it from.
        return image.save(&device, "PNG")
                   ? WriteResult::written()
                   : WriteResult::failed(saveError(path, "no se ha podido crear el PNG."));
    });
}

WriteResult printPlan(QPrinter& printer, const DesignModel& model, const PaperSettings& settings)
{
    PaperSettings onPrinter = settings;
    // The printer's paper replaces the one in the settings, for the layout, the refusal and the
    // painting alike.
    onPrinter.paper = printer.pageLayout().pageSize();
    // Printed to a file, the plan takes the same safe way to disk as a saved one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), model, onPrinter);
    const PaperPlan plan = planPaper(model, onPrinter.paper);
    if (const auto problem = refusal(model, plan, onPrinter, "imprimirlo"))
        return WriteResult::failed(*problem);
    // Full page puts the origin at the paper's corner instead of the printable area's. This and
    // the orientation are set before begin() so that the first page already has them.
    printer.setFullPage(true);
    printer.setPageOrientation(plan.orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return WriteResult::failed("La impresora no ha aceptado el trabajo.");
    paintPaper(painter, printer.resolution() / millimetresPerInch, plan, model, onPrinter);
    if (plan.secondPage) {
        if (!printer.newPage()) {
            // Closes the job before the failure is reported.
            painter.end();
            return WriteResult::failed("La impresión ha fallado.");
        }
        paintSecondPage(painter, printer.resolution() / millimetresPerInch, plan, model, onPrinter);
    }
    // The state is read after end(), so an error raised while the job closes counts too.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return WriteResult::failed("La impresión ha fallado.");
    return WriteResult::written();
}

} // namespace trenquil
