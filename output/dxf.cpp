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
#include <dl_dxf.h>
#include <memory>
#include <string>
#include <vector>

namespace trenquil {
namespace {

// Millimetres, in a 2000 drawing.
void writeHeaderSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dxf.writeHeader(dw);
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1);
    dw.sectionEnd();
}

// The line types, layer 0 and one a layer of the kinds table, the text style the notes use.
void writeTablesSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    std::vector<std::pair<std::string, int>> layers{{"0", 7}};
    for (const KindStyle& style : kindStyles)
        if (!style.layer.empty() &&
            std::none_of(layers.begin(), layers.end(),
                         [&](const auto& layer) { return layer.first == style.layer; }))
            layers.emplace_back(style.layer, style.layerColour);
    dw.tableLayers(static_cast<int>(layers.size()));
    for (const auto& [name, colour] : layers)
        dxf.writeLayer(dw, DL_LayerData(name, 0),
                       DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();
    // "Standard": the one name under which the library records the style's handle for the
    // dimension style that refers to it.
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

void writeBlocksSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dw.sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.sectionEnd();
}

// Every part of the list, each outline and mark on its kind's layer, and the notes.
void writeEntitiesSection(DL_Dxf& dxf, DL_WriterA& dw, const PartsList& list,
                          const FullSizeDesign& design, const Construction& construction)
{
    dw.sectionEntities();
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
        // A 2000 drawing's texts are in its code page, Windows-1252: Latin-1 goes as it is,
        // anything beyond as DXF's \\U+XXXX escape.
        std::string escaped;
        // A control character, which a line break among them would make the end of the
        // value, goes as U+FFFD: a reason may quote an airfoil code read from a file.
        for (char32_t c : text.toUcs4()) {
            if (c < 0x20 || (c >= 0x7F && c < 0xA0))
                c = 0xFFFD;
            escaped += c <= 0xFF ? std::string(1, char(c))
                                 : "\\U+" + QString::number(uint(c), 16)
                                                .toUpper()
                                                .rightJustified(4, '0')
                                                .toStdString();
        }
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
    dw.sectionEnd();
}

} // namespace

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
    const Construction construction = chosen.value_or(constructionOf(record));
    const PartsList list = partsOf(record, geometry, construction);
    // Made in memory, then put on disk the safe way: nothing touches the temporary folder,
    // which may be full.
    DL_Dxf dxf;
    MemoryDxfWriter dw(DL_Codes::AC1015);
    writeHeaderSection(dxf, dw);
    writeTablesSection(dxf, dw);
    writeBlocksSection(dxf, dw);
    writeEntitiesSection(dxf, dw, list, design, construction);
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    const QByteArray bytes = QByteArray::fromStdString(dw.text());
    if (const QString problem = writeFileSafely(path, bytes); !problem.isEmpty())
        return WriteResult::failed(saveError(path, problem));
    return WriteResult::written();
}

} // namespace trenquil
