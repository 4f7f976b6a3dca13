#include "output/full_size.h"
#include "output/safe_file.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <dl_dxf.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace trenquil {

QString writeDxf(const QString& path, const SketchRecord& record)
{
    const FullSizeDesign design = fullSizeDesign(record);
    if (design.parts.empty())
        return saveError(path, design.missing);
    // The library prints every coordinate into a fixed buffer: it is handed none beyond
    // ±largestCoordinate, where that buffer is ample.
    if (const QString problem = tooLargeToWrite(design, "guardarlo en DXF"); !problem.isEmpty())
        return saveError(path, problem);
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
            {"0", 7}, {"ALA", 1}, {"ESTABILIZADOR", 5}, {"EJES", 8}, {"CG", 30}};
        dw->tableLayers(static_cast<int>(std::size(layers)));
        for (const auto& [name, colour] : layers)
            dxf.writeLayer(*dw, DL_LayerData(name, 0),
                           DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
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
        // DXF's y points up: a part's leading edge is its upper side. The stabiliser goes
        // under the wing, centred on the same axis, 100 mm clear of it.
        double top = 0;
        const double axis = design.parts.front().outline.width() / 2;
        for (const FullSizePart& part : design.parts) {
            const QRectF o = part.outline;
            const double left = axis - o.width() / 2;
            const auto at = [&](double x, double yDown) { return QPointF(left + x, top - yDown); };
            const QByteArray layer = part.layer.toUtf8();
            dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), on(layer.constData()));
            for (const QPointF corner :
                 {at(0, 0), at(o.width(), 0), at(o.width(), o.height()), at(0, o.height())})
                dxf.writeVertex(*dw, DL_VertexData(corner.x(), corner.y(), 0.0, 0.0));
            dxf.writePolylineEnd(*dw);
            const QPointF axisTop = at(o.width() / 2, -10),
                          axisBottom = at(o.width() / 2, o.height() + 10);
            dxf.writeLine(
                *dw, DL_LineData(axisTop.x(), axisTop.y(), 0, axisBottom.x(), axisBottom.y(), 0),
                on("EJES"));
            for (const auto& edge : {part.bandForward, part.bandAft})
                if (edge) {
                    const QPointF from = at(0, *edge), to = at(o.width(), *edge);
                    dxf.writeLine(*dw, DL_LineData(from.x(), from.y(), 0, to.x(), to.y(), 0),
                                  on("CG"));
                }
            if (part.neutralPoint) {
                const QPointF np = at(o.width() / 2, *part.neutralPoint);
                dxf.writePoint(*dw, DL_PointData(np.x(), np.y(), 0), on("CG"));
                dxf.writeCircle(*dw, DL_CircleData(np.x(), np.y(), 0, 2), on("CG"));
            }
            top -= o.height() + 100;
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
