#include "output/dxf.h"

#include "dxf/dxf_parts.h"
#include "output/dxf_writer.h"
#include "output/full_size.h"
#include "output/safe_file.h"
#include "plan/construction.h"
#include "plan/design_geometry.h"
#include "plan/parts.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace trenquil {
WriteResult writeDxf(const QString& path, const SketchRecord& record,
                     const std::optional<Construction>& chosen)
{
    const DesignGeometry geometry = designGeometry(record);
    const FullSizeDesign design = fullSizeDesign(record, geometry);
    if (design.parts.empty())
        return WriteResult::failed(saveError(path, design.missing));
    // The library prints every coordinate into a fixed buffer: it is handed none beyond
    // ±largestCoordinate, where that buffer is ample.
    if (const QString problem = tooLargeToWrite(design, "guardarlo en DXF"); !problem.isEmpty())
        return WriteResult::failed(saveError(path, problem));
    // The parts a builder cuts, from the design rules of its aircraft type; where they cannot be
    // built or would be too large to write, the outlines go alone, with a note saying why.
    const Construction construction = constructionOf(record, chosen);
    const PartsList list = partsOf(record, geometry, construction);
    const std::vector<DxfLayer> layers = partLayers();
    // Straight into the safe writer's file, a buffer at a time: a drawing of a big wing's
    // hundreds of ribs runs to hundreds of megabytes, which are never all in memory. Nothing
    // touches the temporary folder, which may be full.
    return writeAtomically(path, [&](QIODevice& device) {
        DL_Dxf dxf;
        DxfTextWriter dw(DL_Codes::AC1015, &device);
        beginDxf(dxf, dw, layers);
        writePartEntities(dxf, dw, list, design.missing.toStdString(), construction);
        endDxf(dxf, dw);
        dw.flush();
        return QString();
    });
}

} // namespace trenquil
