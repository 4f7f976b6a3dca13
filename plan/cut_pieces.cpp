// Every piece the parts list cuts from sheet, as the nester and the kit's files take them.
#include "plan/nesting.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trenquil {
namespace {

// A name without what the piece is cut from, which its sheet says.
std::string shortName(const std::string& name)
{
    for (const char* material : {" en balsa de ", " de contrachapado de "})
        if (const auto at = name.find(material); at != std::string::npos)
            return name.substr(0, at);
    return name;
}

// The piece seen from its other face: across its box, its outline turned back the other way
// round so that it keeps its sense.
void mirror(CutPiece& piece)
{
    const PartBox box = boxOf(PartPath{piece.outline, true});
    const auto across = [&](PartPoint& p) { p.x = box.left + box.right - p.x; };
    for (PartPoint& p : piece.outline)
        across(p);
    std::reverse(piece.outline.begin(), piece.outline.end());
    for (PartPath& mark : piece.marks)
        for (PartPoint& p : mark.points)
            across(p);
    for (std::vector<PartPoint>& hole : piece.holes) {
        for (PartPoint& p : hole)
            across(p);
        std::reverse(hole.begin(), hole.end());
    }
}

// A copy's name where its part has several outlines: the outline's number before the copy's
// side ("Lateral 2 izq.").
std::string numbered(const std::string& copy, std::size_t outline)
{
    const auto space = copy.rfind(' ');
    const std::string number = std::to_string(outline + 1);
    return space == std::string::npos ? copy + " " + number
                                      : copy.substr(0, space) + " " + number + copy.substr(space);
}

} // namespace

std::vector<CutPiece> cutPieces(const PartsList& list)
{
    std::vector<CutPiece> pieces;
    for (const Part& whole : list.parts) {
        if (whole.material.empty() || !(whole.thickness > 0))
            continue;
        // A part longer than its stock is cut in its lengths.
        Part lengths;
        if (!whole.cutLengths.empty()) {
            lengths = whole;
            lengths.outlines = whole.cutLengths;
            lengths.marks = whole.cutMarks;
        }
        const Part& part = whole.cutLengths.empty() ? whole : lengths;
        for (int copy = 0; copy < part.count; ++copy)
            for (std::size_t i = 0; i < part.outlines.size(); ++i) {
                const PartOutline& outline = part.outlines[i];
                if (!outline.path.closed || outline.path.points.size() < 3)
                    continue;
                CutPiece piece;
                // A copy of several pieces numbers them ("Refuerzo 2 izq."); a rib cut in two
                // by the joiner names each ("Costilla 1 izq., delante de…").
                piece.name =
                    part.copyNames.size() != std::size_t(part.count) ? shortName(outline.name)
                    : part.outlines.size() == 1 ? part.copyNames[std::size_t(copy)]
                    : part.kind == Kind::SlottedRib
                        ? part.copyNames[std::size_t(copy)] + ", " + shortName(outline.name)
                        : numbered(part.copyNames[std::size_t(copy)], i);
                piece.material = part.material;
                piece.thickness = part.thickness;
                piece.kind = outline.kind.value_or(part.kind);
                piece.outline = outline.path.points;
                piece.grainUpright = part.grainUpright;
                for (const PartMark& mark : part.marks)
                    if (mark.kind == Kind::Hole && mark.outline == i && mark.path.closed)
                        piece.holes.push_back(mark.path.points);
                    else if (styleOf(mark.kind).engraved && (!mark.outline || *mark.outline == i)) {
                        piece.marks.push_back(mark.path);
                        piece.markKinds.push_back(mark.kind);
                    }
                if (part.mirroredPair && copy % 2 == 1)
                    mirror(piece);
                pieces.push_back(std::move(piece));
            }
    }
    return pieces;
}

} // namespace trenquil
