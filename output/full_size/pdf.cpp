// The full-size plan in PDF: the plan, the map, then the sheets, page by page into the file.
#include "output/full_size/pdf.h"

#include "document/safe_file.h"
#include "output/common/output_time.h"
#include "output/common/plan_text.h"
#include "output/full_size/painter.h"
#include "output/scale_plan/scale_plan.h"

#include <QPdfWriter>

namespace trenquil {

using sheets::Label;
using sheets::SheetPainter;

// Writes the plan, the map and the sheets of the parts as one PDF, in that order. The short form
// makes the layout and hands it to the long one, which does the writing. The first page of each
// part is worked out beforehand, because the map prints the sheets' numbers before the sheets
// exist. From then on, map and sheets must go through parts, rows and columns in the same order.
WriteResult writeFullSizePdf(const QString& path, const DesignModel& model,
                             const PaperSettings& settings, const SheetProgress& progress)
{
    return writeFullSizePdf(path, model, settings, layOutFullSize(model, settings.paper), progress);
}

WriteResult writeFullSizePdf(const QString& path, const DesignModel& model,
                             const PaperSettings& settings, const FullSizeLayout& layout,
                             const SheetProgress& progress, FullSizeDocument document)
{
    const MapLayout& map = layout.map;
    // A layout that could not be made ends here, before any writing starts.
    if (!layout.problem.isEmpty())
        return WriteResult::failed(saveError(path, layout.problem));
    const QSizeF portrait = settings.paper.size(QPageSize::Millimeter);
    std::vector<int> firstPages;
    // With the first sheet on page 3 and parts of 4 and 2 sheets, this gives 3 and 7.
    for (int page = layout.firstSheetPage(); const Tiling& t : layout.tilings) {
        firstPages.push_back(page);
        page += t.sheets();
    }
    return writeAtomically(path, [&](QIODevice& device) {
        // Declared before the writer, which writes through it, and so destroyed after it.
        PdfDateDevice dated(device);
        QPdfWriter pdf(&dated);
        pdf.setTitle(documentTitle(settings.designName, document == FullSizeDocument::Templates
                                                            ? "plantillas de corte a tamaño real"
                                                            : "plano a tamaño real"));
        pdf.setCreator("Trenquil");
        const PaperPlan plan = overviewPaper(model, settings.paper);
        // Set before the painter begins, since that opens the first page. With no margins,
        // positions count from the paper's corner.
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return WriteResult::failed(saveError(path, "no se ha podido crear el PDF."));
        // Dots per millimetre: 1200 dots per inch give about 47.2.
        const double dpm = pdf.resolution() / millimetresPerInch;
        SheetPainter sheets(painter, dpm, model.record().format);

        // First the plan with the inputs and results, at 1:20 or a stated smaller scale.
        paintPaper(painter, dpm, plan, model, settings);
        for (int page = 0; page < map.pages; ++page) {
            // The orientation applies to the page opened next, so it goes before the new page.
            pdf.setPageOrientation(QPageLayout::Portrait);
            pdf.newPage();
            sheets.mapPage(map, page, layout, firstPages, portrait);
        }
        int sheet = 0;
        for (std::size_t i = 0; i < layout.tilings.size(); ++i) {
            const Tiling& t = layout.tilings[i];
            const SheetPart& part = layout.parts[i];
            const std::vector<Label> labels = sheets.labels(part, t);
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    if (!t.isPrinted(row, column))
                        continue;
                    // Counts on through all the parts, from 1, as the progress callback expects.
                    ++sheet;
                    if (progress && !progress(sheet, layout.sheets)) {
                        // The half-made file is dropped, the old one kept: the user's choice.
                        return WriteResult::cancelled();
                    }
                    pdf.setPageOrientation(t.orientation);
                    pdf.newPage();
                    // The disk is full or failing: say so now, not after every sheet.
                    if (writeFailed(device))
                        return WriteResult::written();
                    // Continuing the example above, the fifth sheet is page 3 + 5 - 1 = 7, the
                    // second part's first, as the map says.
                    sheets.sheet(part, labels, t, row, column, layout.firstSheetPage() + sheet - 1,
                                 layout.pages());
                }
        }
        if (!painter.end())
            return WriteResult::failed(saveError(path, "no se ha podido crear el PDF."));
        // Only after the painter's end, which makes the writer put out the last of the document.
        dated.finish();
        return WriteResult::written();
    });
}

} // namespace trenquil
