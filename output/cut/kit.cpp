/*
 * Turns a model's nested sheets into what is needed to cut them: a DXF and an SVG for each sheet,
 * a CSV bill and a PDF of paper templates. cutKit builds the first three in memory and gives up at
 * the first problem; templateParts redraws the same layout for paper; writeCutFolder holds the
 * folder, calls both and writes everything into a stage folder. A sheet's index gives the name its
 * files, bill row and template share. Placed pieces refer by index to the kit's own vector of
 * pieces, so layout and pieces must stay together.
 */
#include "output/cut/kit.h"

#include "calc/lengths.h"
#include "document/safe_file.h"
#include "output/common/plan_text.h"
#include "output/cut/folder.h"
#include "output/dxf/writer.h"
#include "output/full_size/pdf.h"
#include "plan/bill.h"

#include <QDir>

#include <cmath>
#include <map>
#include <numbers>

namespace trenquil {
namespace {

// A number as the cut files write it: a point, no more decimals than it has, to the hundredth.
QString number(double x)
{
    // Twelve significant digits hide the binary remainder of the rounding, and 'g' drops trailing
    // zeros: 2.456 gives 2.46 and 3.0 gives 3.
    return QString::number(std::round(x * 100) / 100, 'g', 12);
}

QString sheetName(std::size_t index, const CutSheet& sheet)
{
    // Counted from one and padded to two digits: index 0 in 3 mm balsa is hoja-01-balsa-3mm. The
    // count keeps names apart where sheets share material and thickness. CutFolder knows kits
    // without a list by names of this form, so the two must change together.
    return QString("hoja-%1-%2-%3mm")
        .arg(index + 1, 2, 10, QChar('0'))
        .arg(fromUtf8(sheet.material), number(sheet.thickness));
}

// What the sheet is, as its HOJA layer and the bill say it.
QString sheetText(const CutSheet& sheet)
{
    // Any material but contrachapado is called Balsa here, so a third one needs its own case.
    QString text = QString("%1 de %2 mm, hoja de %3 × %4 mm")
                       .arg(fromUtf8(sheet.material == "contrachapado" ? "Contrachapado" : "Balsa"),
                            number(sheet.thickness), number(sheet.width), number(sheet.length));
    if (sheet.widths > 1)
        text += QString(", %1 anchos encolados").arg(sheet.widths);
    if (sheet.lengths > 1)
        text += QString(", %1 largos a tope").arg(sheet.lengths);
    // The share used is a fraction: 0.834 reads 83.4. The last percent sign has no digit after it,
    // so arg leaves it as text.
    return text + QString("; usada al %1 %").arg(number(sheet.used * 100));
}

QByteArray dxfOf(const CutSheet& sheet, const std::vector<CutPiece>& pieces)
{
    DL_Dxf dxf;
    DxfTextWriter dw(DL_Codes::AC1015);
    beginDxf(dxf, dw, {{"CORTE", 1}, {"GRABADO", 5}, {"HOJA", 7}});
    // Colour and line type are left to the layer, so the table given to beginDxf decides how
    // everything on it looks.
    const auto on = [](const char* layer) { return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0); };
    // DXF's y points up: the sheet's far end is its top.
    const auto y = [&](double along) { return sheet.length - along; };
    const auto polygon = [&](const std::vector<PartPoint>& points, const char* layer) {
        // The vertex count is stated ahead of the vertices, so it must match those written next.
        // Flag 1 closes the polyline: the first point is not repeated at the end.
        dxf.writePolyline(dw, DL_PolylineData(int(points.size()), 0, 0, 1), on(layer));
        for (const PartPoint& p : points)
            dxf.writeVertex(dw, DL_VertexData(p.x, y(p.y), 0.0, 0.0));
        dxf.writePolylineEnd(dw);
    };
    polygon({{0, 0}, {sheet.width, 0}, {sheet.width, sheet.length}, {0, sheet.length}}, "HOJA");
    // The text is centred on its point both ways, which is why the point is given twice, as
    // insertion and as alignment.
    const auto text = [&](double x, double along, double height, const QString& s,
                          const char* layer, bool turned = false) {
        // The library takes the angle in radians.
        dxf.writeText(dw,
                      DL_TextData(x, y(along), 0, x, y(along), 0, height, 1, 0, 1, 2, dxfText(s),
                                  "Standard", turned ? std::numbers::pi / 2 : 0),
                      on(layer));
    };
    // Past the sheet's end, so off the wood: with the flip, length + 4 lands at y = -4, under the
    // sheet's drawing.
    text(0, sheet.length + 4, 3, sheetText(sheet), "HOJA");
    for (const PlacedPiece& piece : sheet.pieces) {
        // The holes first: cut after, the outline would free the piece before them.
        for (const std::vector<PartPoint>& hole : piece.holeCuts)
            polygon(hole, "CORTE");
        // The cut files take cut and holeCuts; the paper template takes outline and holes, the
        // piece's own line.
        polygon(piece.cut, "CORTE");
        for (const PartPath& mark : piece.marks)
            for (std::size_t i = 1; i < mark.points.size(); ++i) {
                // Each pair of neighbouring points is a line of its own: four points give three
                // lines, and a single point gives none.
                const PartPoint& a = mark.points[i - 1];
                const PartPoint& b = mark.points[i];
                dxf.writeLine(dw, DL_LineData(a.x, y(a.y), 0, b.x, y(b.y), 0), on("GRABADO"));
            }
        text(piece.nameAt.x, piece.nameAt.y, piece.nameHeight, fromUtf8(pieces[piece.piece].name),
             "GRABADO", piece.nameTurned);
    }
    endDxf(dxf, dw);
    // Taken only after endDxf, so that the text holds the file's ending too.
    return QByteArray::fromStdString(dw.text());
}

QString escaped(const QString& s)
{
    // Piece names and sheet texts go inside XML, where a bare ampersand or angle bracket would
    // break the file.
    return QString(s).toHtmlEscaped();
}

QByteArray svgOf(const CutSheet& sheet, const std::vector<CutPiece>& pieces)
{
    const QString w = number(sheet.width), h = number(sheet.length);
    QString svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the size in millimetres, so one unit is one millimetre and coordinates
    // go in unconverted. SVG's y points down as the sheet's does, so nothing is flipped as in
    // dxfOf.
    svg += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                   "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                   "width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
               .arg(w, h);
    svg += QString("<title>%1</title>\n").arg(escaped(sheetText(sheet)));
    // A closed square of side 10 gives "M0,0 L10,0 L10,10 L0,10 Z"; an open path leaves out the Z.
    const auto path = [](const std::vector<PartPoint>& points, bool closed) {
        QString d;
        for (std::size_t i = 0; i < points.size(); ++i)
            d += QString("%1%2,%3 ")
                     .arg(i == 0 ? "M" : "L", number(points[i].x), number(points[i].y));
        return d + (closed ? "Z" : "");
    };
    // Only opens the group: whoever calls it must write the closing tag.
    const auto layer = [&](const char* name) {
        return QString("<g id=\"%1\" inkscape:groupmode=\"layer\" inkscape:label=\"%1\">\n")
            .arg(name);
    };
    svg += layer("HOJA");
    svg += QString("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"none\" "
                   "stroke=\"#000000\" stroke-width=\"0.1\"/>\n</g>\n")
               .arg(w, h);
    svg += layer("CORTE");
    const auto cut = [&](const std::vector<PartPoint>& points) {
        return QString("<path d=\"%1\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.1\"/>\n")
            .arg(path(points, true));
    };
    for (const PlacedPiece& piece : sheet.pieces) {
        // Holes before the outline, for the same reason as in the DXF.
        for (const std::vector<PartPoint>& hole : piece.holeCuts)
            svg += cut(hole);
        svg += cut(piece.cut);
    }
    svg += "</g>\n";
    svg += layer("GRABADO");
    // The pieces are gone through a second time because each layer is one group, and marks cannot
    // go inside CORTE.
    for (const PlacedPiece& piece : sheet.pieces) {
        for (const PartPath& mark : piece.marks)
            svg += QString("<path d=\"%1\" fill=\"none\" stroke=\"#0000ff\" "
                           "stroke-width=\"0.1\"/>\n")
                       .arg(path(mark.points, false));
        const QString x = number(piece.nameAt.x), y = number(piece.nameAt.y);
        // Minus 90 with y down turns the name the same way as the DXF's positive quarter turn,
        // about its own point and not the sheet's corner. All five values go in with one arg call,
        // so a percent sign and digit in a piece's name stay as they are.
        svg += QString("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" "
                       "dominant-baseline=\"middle\" fill=\"#0000ff\" "
                       "font-family=\"sans-serif\"%4>%5</text>\n")
                   .arg(x, y, number(piece.nameHeight),
                        piece.nameTurned ? QString(" transform=\"rotate(-90 %1 %2)\"").arg(x, y)
                                         : QString(),
                        escaped(fromUtf8(pieces[piece.piece].name)));
    }
    svg += "</g>\n</svg>\n";
    return svg.toUtf8();
}

// A field of the bill, quoted where it holds the separator or a quote.
QString field(const QString& s)
{
    if (!s.contains(',') && !s.contains('"'))
        return s;
    // Quotes inside are doubled: 3" rib becomes "3"" rib". The copy is needed because replace
    // changes the string it is called on.
    return '"' + QString(s).replace("\"", "\"\"") + '"';
}

QByteArray csvOf(const CutLayout& layout, const std::vector<CutPiece>& pieces,
                 const std::vector<QString>& sheetNames, const PartsList& list)
{
    // Seven columns: every row below must give seven fields, blank where one does not apply, or
    // its values slide under the wrong heading.
    QString csv = "tipo,material,espesor_mm,pieza,cantidad,medida_mm,uso_%\n";
    const auto row = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << field(f);
        csv += quoted.join(',') + '\n';
    };
    // sheetNames runs parallel to layout.sheets, one name for each sheet in the same order.
    for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
        const CutSheet& s = layout.sheets[i];
        QString what = sheetNames[i];
        if (s.widths > 1)
            what += QString(" (%1 anchos encolados)").arg(s.widths);
        if (s.lengths > 1)
            what += QString(" (%1 largos a tope)").arg(s.lengths);
        row({"hoja", fromUtf8(s.material), number(s.thickness), what, "1",
             number(s.width) + " x " + number(s.length), number(s.used * 100)});
    }
    const Bill bill = billOf(layout, pieces, list);
    // A strip has two measures for its section, so both share the thickness column: "3 x 5".
    for (const Bill::Strips& strip : bill.strips)
        row({"liston", "balsa", number(strip.width) + " x " + number(strip.depth),
             fromUtf8(strip.name), QString::number(strip.count), number(strip.length), ""});
    for (const Bill::Pieces& piece : bill.pieces)
        row({"pieza", fromUtf8(piece.material), number(piece.thickness), fromUtf8(piece.name),
             QString::number(piece.count), "", ""});
    // The wire's diameter goes in the thickness column.
    for (const Bill::Wire& wire : bill.wires)
        row({"alambre", fromUtf8(wire.material), number(wire.diameter), fromUtf8(wire.name),
             QString::number(wire.count), number(wire.length), ""});
    return csv.toUtf8();
}

} // namespace

// The cheap checks come before the nesting, which is the slow step. A kit returned early has no
// files.
CutKit cutKit(const DesignModel& model, const NestProgress& progress)
{
    CutKit kit;
    const PartsList& list = model.parts();
    if (!list.build) {
        kit.problem = "Sin piezas de construcción: " + fromUtf8(list.problem);
        return kit;
    }
    if (const std::string problem = notFiniteProblem(list); !problem.empty()) {
        kit.problem = fromUtf8(problem);
        return kit;
    }
    // The sheets' indices point into this vector, so it must not be reordered or filtered once the
    // layout is made.
    kit.pieces = model.pieces();
    const std::vector<CutPiece>& pieces = kit.pieces;
    // Kept for templateParts, which needs the gap between pieces.
    kit.stock = model.stock();
    kit.layout = *model.kit(progress);
    // The layout's problem may be blank here, so a caller must look at layout.stopped as well as
    // at problem.
    if (kit.layout.sheets.empty() || !kit.layout.problem.empty()) {
        kit.problem = fromUtf8(kit.layout.problem);
        return kit;
    }
    std::vector<QString> names;
    for (std::size_t i = 0; i < kit.layout.sheets.size(); ++i) {
        names.push_back(sheetName(i, kit.layout.sheets[i]));
        kit.files.push_back({names.back() + ".dxf", dxfOf(kit.layout.sheets[i], pieces)});
        kit.files.push_back({names.back() + ".svg", svgOf(kit.layout.sheets[i], pieces)});
    }
    kit.files.push_back({"materiales.csv", csvOf(kit.layout, pieces, names, list)});
    return kit;
}

std::vector<SheetPart> templateParts(const CutKit& kit)
{
    std::vector<SheetPart> parts;
    for (std::size_t i = 0; i < kit.layout.sheets.size(); ++i) {
        const CutSheet& sheet = kit.layout.sheets[i];
        SheetPart part;
        part.name = sheetName(i, sheet);
        // On a sheet 100 wide, (30, 250) goes to (250, 70). It is a true turn, not a mirror image,
        // so pieces keep their hand.
        part.kind = Kind::Stock;
        // Its length across, as the pieces' names run: a quarter turn of the cut files' axes.
        const auto at = [&](const PartPoint& p) { return QPointF(p.y, sheet.width - p.x); };
        const auto add = [&](const std::vector<PartPoint>& points, bool closed, Kind kind) {
            // Closed, the loop runs one step further and the modulo brings it back to the start:
            // four points give four lines, the last from 3 to 0; open, they give three.
            for (std::size_t k = 1; k < points.size() + (closed ? 1 : 0); ++k)
                part.lines.push_back(
                    {QLineF(at(points[k - 1]), at(points[k % points.size()])), kind});
        };
        // The sheet as far as its pieces reach: the balsa beyond them needs no paper.
        double reach = 0;
        for (const PlacedPiece& placed : sheet.pieces)
            for (const PartPoint& p : placed.cut)
                reach = std::max(reach, p.y);
        // Half a gap is left past the furthest cut: a reach of 412 with a gap of 4 ends at 414,
        // but never beyond the sheet.
        const double end = std::min(sheet.length, reach + kit.stock.gap / 2);
        // A shortened sheet is drawn with its far side open, as it goes on past the paper; a whole
        // one is closed.
        if (end < sheet.length)
            add({{0, end}, {0, 0}, {sheet.width, 0}, {sheet.width, end}}, false, Kind::Stock);
        else
            add({{0, 0}, {sheet.width, 0}, {sheet.width, sheet.length}, {0, sheet.length}}, true,
                Kind::Stock);
        for (const PlacedPiece& placed : sheet.pieces) {
            const CutPiece& piece = kit.pieces[placed.piece];
            part.cut.push_back(piece.kind);
            // The line itself: a template is cut on it by hand.
            add(placed.outline, true, piece.kind);
            for (const std::vector<PartPoint>& hole : placed.holes)
                add(hole, true, piece.kind);
            // markKinds runs parallel to marks: the placed piece must keep its marks in the order
            // of the piece it came from.
            for (std::size_t m = 0; m < placed.marks.size(); ++m)
                add(placed.marks[m].points, placed.marks[m].closed, piece.markKinds[m]);
            part.labels.push_back(
                {fromUtf8(piece.name), std::nullopt, at(placed.nameAt), Qt::AlignCenter});
        }
        part.labels.push_back({sheetText(sheet), std::nullopt, QPointF(0, sheet.width + 2),
                               Qt::AlignLeft | Qt::AlignTop});
        // The extra room at the bottom is for the sheet's text, which starts 2 below its edge.
        part.extent = QRectF(0, 0, end, sheet.width)
                          .adjusted(-outlineAllowance, -outlineAllowance, outlineAllowance,
                                    outlineAllowance + labelRoom);
        parts.push_back(std::move(part));
    }
    return parts;
}

WriteResult writeCutFolder(const QString& path, const DesignModel& model,
                           const PaperSettings& settings, const NestProgress& progress)
{
    const auto failed = [&](const QString& why) {
        return WriteResult::failed(
            QString("No se han podido escribir las piezas en «%1»: %2").arg(path, why));
    };
    // The folder checked, and held, before the nesting: a folder that cannot take the kit is
    // refused at once, not after minutes.
    CutFolder folder(path);
    if (!folder.problem().isEmpty())
        return failed(folder.problem());
    const CutKit kit = cutKit(model, progress);
    // Asked before the problem, so that a nesting the user stopped is reported as cancelled and
    // not as a failure.
    if (kit.layout.stopped)
        return WriteResult::cancelled();
    if (!kit.problem.isEmpty())
        return failed(kit.problem);
    // The first file that fails ends the filling, and its result goes back through replace, which
    // then leaves the old kit in place.
    const WriteResult result = folder.replace([&](const QString& stage) {
        for (const CutFile& file : kit.files)
            if (const WriteResult written =
                    writeFileSafely(QDir(stage).filePath(file.name), file.bytes);
                !written.isWritten())
                return written;
        // The templates come from the kit already nested, not from the parts list offered, so
        // paper and cut files show the same sheets.
        const FullSizeLayout templates = layOutFullSize(
            model, settings.paper, [&](const PartsList&) { return templateParts(kit); });
        if (!templates.problem.isEmpty())
            return WriteResult::failed(templates.problem);
        return writeFullSizePdf(QDir(stage).filePath("plantillas.pdf"), model, settings, templates,
                                progress, FullSizeDocument::Templates);
    });
    // Only a failure gets the folder's path put before it; a written or cancelled result passes
    // through unchanged, with its note.
    return result.isFailed() ? failed(result.problem()) : result;
}

} // namespace trenquil
