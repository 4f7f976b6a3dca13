#include "output/dxf/outlines.h"

#include "document/safe_file.h"
#include "document/utf8.h"
#include "dxf/dxf_parts.h"
#include "output/common/full_size_design.h"
#include "output/dxf/writer.h"

#include <string>
#include <vector>

namespace trenquil {

WriteResult writeDxf(const QString& path, const DesignModel& model)
{
    const FullSizeDesign design = fullSizeDesign(model);
    if (design.parts.empty())
        return WriteResult::failed(saveError(path, design.missing));
    // The library prints every coordinate into a fixed buffer: it is handed none beyond
    // ±largestCoordinate, where that buffer is ample.
    if (const auto problem = tooLargeToWrite(design, "guardarlo en DXF"))
        return WriteResult::failed(saveError(path, *problem));
    if (const std::string problem = notFiniteProblem(model.parts()); !problem.empty())
        return WriteResult::failed(saveError(path, fromUtf8(problem)));
    // The parts a builder cuts, from the design rules of its aircraft type; where they cannot be
    // built or would be too large to write, the outlines go alone, with a note saying why.
    const std::vector<DxfLayer> layers = partLayers();
    // Straight into the safe writer's file, a buffer at a time: a drawing of a big wing's
    // hundreds of ribs runs to hundreds of megabytes, which are never all in memory. Nothing
    // touches the temporary folder, which may be full.
    return writeAtomically(path, [&](QIODevice& device) {
        DL_Dxf dxf;
        DxfTextWriter dw(DL_Codes::AC1015, &device);
        beginDxf(dxf, dw, layers);
        writePartEntities(dxf, dw, model.parts(), design.missing.toStdString(),
                          model.construction());
        endDxf(dxf, dw);
        dw.flush();
        return WriteResult::written();
    });
}

} // namespace trenquil
