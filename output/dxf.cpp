#include "output/dxf.h"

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
namespace {

// Every part of the list, each outline and mark on its kind's layer, and the notes.
void writeEntitiesSection(DL_Dxf& dxf, DL_WriterA& dw, const PartsList& list,
                          const FullSizeDesign& design, const Construction& construction)
{
    const auto on = [](Kind kind) {
        return DL_Attributes(std::string(styleOf(kind).layer), 256, -1, "BYLAYER", 1.0);
    };
    const auto polygon = [&](const std::vector<QPointF>& corners, Kind kind) {
        dxf.writePolyline(dw, DL_PolylineData(int(corners.size()), 0, 0, 1), on(kind));
        for (const QPointF corner : corners)
            dxf.writeVertex(dw, DL_VertexData(corner.x(), corner.y(), 0.0, 0.0));
        dxf.writePolylineEnd(dw);
    };
    const auto line = [&](QPointF from, QPointF to, Kind kind) {
        dxf.writeLine(dw, DL_LineData(from.x(), from.y(), 0, to.x(), to.y(), 0), on(kind));
    };
    const auto note = [&](QPointF at, const QString& text, double height = 5) {
        const std::string escaped = dxfText(text);
        dxf.writeText(dw,
                      DL_TextData(at.x(), at.y(), 0, at.x(), at.y(), 0, height, 1, 0, 0, 0, escaped,
                                  "Standard", 0),
                      on(Kind::Note));
    };
    // A part at `left`, `top` of the drawing: DXF's y points up, so a planform's leading
    // edge is its upper side; every outline and every mark the table puts on a layer.
    const auto draw = [&](const Part& part, double left, double top) {
        const PartBox box = boxOf(part);
        const auto at = [&](const PartPoint& p) {
            return QPointF(left + p.x - box.left, top - (p.y - box.top));
        };
        const auto path = [&](const PartPath& path, Kind kind) {
            if (styleOf(kind).layer.empty() || path.points.size() < 2)
                return;
            std::vector<QPointF> points;
            for (const PartPoint& p : path.points)
                points.push_back(at(p));
            if (path.closed) {
                polygon(points, kind);
                return;
            }
            for (std::size_t i = 1; i < points.size(); ++i)
                line(points[i - 1], points[i], kind);
        };
        for (const PartOutline& outline : part.outlines)
            path(outline.path, kindOf(part, outline));
        for (const PartMark& mark : part.marks)
            path(mark.path, mark.kind);
        if (part.neutralPoint) {
            const QPointF np = at(*part.neutralPoint);
            dxf.writePoint(dw, DL_PointData(np.x(), np.y(), 0), on(Kind::NeutralPoint));
            dxf.writeCircle(dw, DL_CircleData(np.x(), np.y(), 0, 2), on(Kind::NeutralPoint));
        }
    };
    // The planform's parts one under another, 100 mm apart, centred on the first one's
    // axis; the notes under them; then every other part, as many times as it is cut, in
    // rows as wide as the planform.
    constexpr double partGap = 100;
    constexpr double copyGap = 5;
    double top = 0, axis = 0;
    for (const Part& part : list.parts)
        if (part.drawnAs) {
            const PartBox box = boxOf(part);
            if (&part == &list.parts.front())
                axis = box.width() / 2;
            draw(part, axis - box.width() / 2, top);
            top -= box.height() + partGap;
        }
    // A sketch that stopped part-way: the drawing says what it lacks.
    if (!design.missing.isEmpty()) {
        note(QPointF(0, top), design.missing);
        top -= 10;
    }
    if (!list.build) {
        note(QPointF(0, top), "Sin piezas de construcción: " + fromUtf8(list.problem));
        top -= 10;
    } else {
        for (const std::string& assumption : assumptions(construction, *list.build)) {
            note(QPointF(0, top), fromUtf8(assumption));
            top -= 8;
        }
        top -= 10;
    }
    for (const Part& part : list.parts) {
        // A drawing to build to, with no layer, is not a part.
        if (part.drawnAs || styleOf(part.kind).layer.empty())
            continue;
        const PartBox box = boxOf(part);
        if (!part.countNote.empty()) {
            note(QPointF(0, top), fromUtf8(part.countNote));
            top -= 10;
        }
        const double rowWidth = std::max(2 * axis, box.width());
        const int perRow = std::max(1, int((rowWidth + copyGap) / (box.width() + copyGap)));
        for (int i = 0; i < part.count; ++i) {
            const double left = (i % perRow) * (box.width() + copyGap);
            const double copyTop = top - (i / perRow) * (box.height() + copyGap);
            draw(part, left, copyTop);
            // Its name inside it, where the copies are told apart.
            if (std::size_t(i) < part.copyNames.size()) {
                const double height = std::min(5.0, box.height() / 4);
                note(QPointF(left + box.width() * 0.35, copyTop - box.height() / 2 - height / 2),
                     fromUtf8(part.copyNames[std::size_t(i)]), height);
            }
        }
        const int rows = (part.count + perRow - 1) / perRow;
        top -= rows * box.height() + (rows - 1) * copyGap + partGap;
    }
}

} // namespace

WriteResult writeDxf(const QString& path, const SketchRecord& record,
                     const std::optional<Construction>& chosen)
{
    const Construction construction = constructionOf(record, chosen);
    const DesignGeometry geometry = designGeometry(record, construction);
    const FullSizeDesign design = fullSizeDesign(record, geometry);
    if (design.parts.empty())
        return WriteResult::failed(saveError(path, design.missing));
    // The library prints every coordinate into a fixed buffer: it is handed none beyond
    // ±largestCoordinate, where that buffer is ample.
    if (const QString problem = tooLargeToWrite(design, "guardarlo en DXF"); !problem.isEmpty())
        return WriteResult::failed(saveError(path, problem));
    // The parts a builder cuts, from the design rules of its aircraft type; where they cannot be
    // built or would be too large to write, the outlines go alone, with a note saying why.
    const PartsList list = partsOf(record, geometry, construction);
    // Layer 0 and one a layer of the kinds table.
    std::vector<DxfLayer> layers;
    for (const KindStyle& style : kindStyles)
        if (!style.layer.empty() &&
            std::none_of(layers.begin(), layers.end(),
                         [&](const DxfLayer& layer) { return layer.first == style.layer; }))
            layers.emplace_back(style.layer, style.layerColour);
    // Straight into the safe writer's file, a buffer at a time: a drawing of a big wing's
    // hundreds of ribs runs to hundreds of megabytes, which are never all in memory. Nothing
    // touches the temporary folder, which may be full.
    return writeAtomically(path, [&](QIODevice& device) {
        DL_Dxf dxf;
        DxfTextWriter dw(DL_Codes::AC1015, &device);
        beginDxf(dxf, dw, layers);
        writeEntitiesSection(dxf, dw, list, design, construction);
        endDxf(dxf, dw);
        dw.flush();
        return QString();
    });
}

} // namespace trenquil
