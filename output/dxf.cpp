#include "output/full_size.h"
#include "output/safe_file.h"
#include "plan/construction.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cmath>
#include <dl_dxf.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace trenquil {
namespace {

// Whether every coordinate of the parts is fit to hand to the library.
bool partsFitToWrite(const BuildParts& b)
{
    const auto fits = [](double v) { return std::isfinite(v) && std::abs(v) <= largestCoordinate; };
    bool all = fits(b.finHeight) && fits(b.rudder.left) && fits(b.rudder.right);
    for (const SectionPoint& q : b.fin)
        all = all && fits(q.x) && fits(q.y);
    for (const SectionPoint& q : b.rib)
        all = all && fits(q.x) && fits(q.y);
    return all;
}

} // namespace

Construction constructionOf(const SketchRecord& record)
{
    return Construction::defaultsFor(record.aircraftType());
}

BuildRead partsToCut(const SketchRecord& record, const std::optional<Construction>& chosen)
{
    BuildRead parts =
        buildParts(designGeometry(record), record.number(Field::AreaDer),
                   record.number(Field::Timon), chosen.value_or(constructionOf(record)));
    if (parts.parts && !partsFitToWrite(*parts.parts))
        return {std::nullopt, "«Area» o «Area Timon» de la deriva dan una deriva demasiado "
                              "grande para dibujarla."};
    return parts;
}

QString writeDxf(const QString& path, const SketchRecord& record,
                 const std::optional<Construction>& chosen)
{
    const FullSizeDesign design = fullSizeDesign(record);
    if (design.parts.empty())
        return saveError(path, design.missing);
    // The library prints every coordinate into a fixed buffer: it is handed none beyond
    // ±largestCoordinate, where that buffer is ample.
    if (const QString problem = tooLargeToWrite(design, "guardarlo en DXF"); !problem.isEmpty())
        return saveError(path, problem);
    // The parts a builder cuts, from the design rules of its aircraft type; where they cannot be
    // built or would be too large to write, the outlines go alone, with a note saying why.
    const Construction construction = chosen.value_or(constructionOf(record));
    const BuildRead parts = partsToCut(record, construction);
    // The library writes to a named file: an anonymous one in memory, then the bytes go the
    // safe way. Nothing touches the temporary folder, which may be full.
    const int scratch = ::memfd_create("contornos.dxf", MFD_CLOEXEC);
    if (scratch < 0)
        return saveError(path, "no se ha podido crear el DXF: " + systemErrorText(errno) + ".");
    const std::string file = "/proc/self/fd/" + std::to_string(scratch);
    const auto closeScratch = qScopeGuard([scratch] { ::close(scratch); });
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_Codes::AC1015));
        if (!dw || dw->openFailed())
            return saveError(path, "no se ha podido crear el DXF.");
        dxf.writeHeader(*dw);
        // Millimetres.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
        dw->tableEnd();
        const std::pair<const char*, int> layers[] = {
            {"0", 7},     {"ALA", 1},       {"ESTABILIZADOR", 5}, {"EJES", 8},
            {"CG", 30},   {"ALERONES", 3},  {"BISAGRAS", 6},      {"DERIVA", 4},
            {"TIMON", 2}, {"COSTILLAS", 1}, {"LARGUERO", 40},     {"NOTAS", 7}};
        dw->tableLayers(static_cast<int>(std::size(layers)));
        for (const auto& [name, colour] : layers)
            dxf.writeLayer(*dw, DL_LayerData(name, 0),
                           DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, block);
        }
        dw->sectionEnd();

        dw->sectionEntities();
        const auto on = [](const char* layer) {
            return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);
        };
        const auto polygon = [&](const std::vector<QPointF>& corners, const char* layer) {
            dxf.writePolyline(*dw, DL_PolylineData(int(corners.size()), 0, 0, 1), on(layer));
            for (const QPointF corner : corners)
                dxf.writeVertex(*dw, DL_VertexData(corner.x(), corner.y(), 0.0, 0.0));
            dxf.writePolylineEnd(*dw);
        };
        const auto line = [&](QPointF from, QPointF to, const char* layer) {
            dxf.writeLine(*dw, DL_LineData(from.x(), from.y(), 0, to.x(), to.y(), 0), on(layer));
        };
        const auto note = [&](QPointF at, const QString& text) {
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
            dxf.writeText(*dw,
                          DL_TextData(at.x(), at.y(), 0, at.x(), at.y(), 0, 5, 1, 0, 0, 0, escaped,
                                      "Standard", 0),
                          on("NOTAS"));
        };
        // DXF's y points up: a part's leading edge is its upper side. The stabiliser goes
        // under the wing, centred on the same axis, 100 mm clear of it; the fin and the ribs
        // below them.
        double top = 0;
        const double axis = design.parts.front().outline.width() / 2;
        for (const FullSizePart& part : design.parts) {
            const QRectF o = part.outline;
            const double left = axis - o.width() / 2;
            const auto at = [&](double x, double yDown) { return QPointF(left + x, top - yDown); };
            const auto rect = [&](const PlanRect& r) {
                return std::vector<QPointF>{at(r.left, r.top), at(r.right, r.top),
                                            at(r.right, r.bottom), at(r.left, r.bottom)};
            };
            const QByteArray layer = part.layer.toUtf8();
            const bool wing = &part == &design.parts.front();
            if (wing && parts.parts) {
                // The two halves, meeting at the joint on the centre line.
                for (const PlanRect& half : parts.parts->wingHalves)
                    polygon(rect(half), layer.constData());
                for (const PlanRect& aileron : parts.parts->ailerons)
                    polygon(rect(aileron), "ALERONES");
                for (const PlanLine& hinge : parts.parts->wingHinges)
                    line(at(hinge.x1, hinge.y1), at(hinge.x2, hinge.y2), "BISAGRAS");
                polygon(rect(parts.parts->spar), "LARGUERO");
                for (const double x : parts.parts->ribStations)
                    line(at(x, 0), at(x, o.height()), "EJES");
            } else {
                polygon(rect({0, 0, o.width(), o.height()}), layer.constData());
            }
            if (!wing && parts.parts && parts.parts->elevatorChord > 0) {
                const PlanLine& hinge = parts.parts->elevatorHinge;
                line(at(hinge.x1, hinge.y1), at(hinge.x2, hinge.y2), "BISAGRAS");
            }
            line(at(o.width() / 2, -10), at(o.width() / 2, o.height() + 10), "EJES");
            for (const auto& edge : {part.bandForward, part.bandAft})
                if (edge)
                    line(at(0, *edge), at(o.width(), *edge), "CG");
            if (part.neutralPoint) {
                const QPointF np = at(o.width() / 2, *part.neutralPoint);
                dxf.writePoint(*dw, DL_PointData(np.x(), np.y(), 0), on("CG"));
                dxf.writeCircle(*dw, DL_CircleData(np.x(), np.y(), 0, 2), on("CG"));
            }
            top -= o.height() + 100;
        }
        // A sketch that stopped part-way: the drawing says what it lacks.
        if (!design.missing.isEmpty()) {
            note(QPointF(0, top), design.missing);
            top -= 10;
        }
        if (!parts.parts) {
            note(QPointF(0, top), "Sin piezas de construcción: " + fromUtf8(parts.problem));
        } else {
            const BuildParts& b = *parts.parts;
            // The fin in side view, its root along the bottom, y up.
            if (!b.fin.empty()) {
                const QPointF origin(0, top - b.finHeight);
                std::vector<QPointF> outline;
                for (const SectionPoint& q : b.fin)
                    outline.push_back(origin + QPointF(q.x, q.y));
                polygon(outline, "DERIVA");
                if (b.rudder.right > b.rudder.left) {
                    const PlanRect& r = b.rudder;
                    polygon({origin + QPointF(r.left, r.top), origin + QPointF(r.right, r.top),
                             origin + QPointF(r.right, r.bottom),
                             origin + QPointF(r.left, r.bottom)},
                            "TIMON");
                    line(origin + QPointF(b.rudderHinge.x1, b.rudderHinge.y1),
                         origin + QPointF(b.rudderHinge.x2, b.rudderHinge.y2), "BISAGRAS");
                }
                top -= b.finHeight + 100;
            }
            // One closed outline a rib to cut, laid in rows without overlap.
            const auto [width, lowest, highest] = boundsOf(b.rib);
            constexpr double gap = 5;
            const double rowWidth = std::max(2 * axis, width);
            const int perRow = std::max(1, int((rowWidth + gap) / (width + gap)));
            const int count = int(b.ribStations.size());
            note(QPointF(0, top), QString("Costillas: %1, una por contorno").arg(count));
            top -= 10;
            for (const std::string& assumption : assumptions(construction, b)) {
                note(QPointF(0, top), fromUtf8(assumption));
                top -= 8;
            }
            for (int i = 0; i < count; ++i) {
                const QPointF origin((i % perRow) * (width + gap),
                                     top - highest - (i / perRow) * (highest - lowest + gap));
                std::vector<QPointF> outline;
                for (const SectionPoint& q : b.rib)
                    outline.push_back(origin + QPointF(q.x, q.y));
                polygon(outline, "COSTILLAS");
            }
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    QFile written;
    if (!written.open(scratch, QIODevice::ReadOnly) || !written.seek(0))
        return saveError(path, "no se ha podido leer el DXF hecho: " + written.errorString() + ".");
    const QByteArray bytes = written.readAll();
    // The library does not report a failed write: a whole file ends with its EOF marker.
    if (!bytes.trimmed().endsWith("EOF"))
        return saveError(path, "no se ha podido crear el DXF entero.");
    if (const QString problem = writeFileSafely(path, bytes); !problem.isEmpty())
        return saveError(path, problem);
    return {};
}

} // namespace trenquil
