#pragma once

#include "plan/construction.h"
#include "plan/design_geometry.h"
#include "plan/part_kinds.h"
#include "plan/plan_view.h"

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// A point of a part, mm in the part's own axes: x to the right, y down (back from the leading
/// edge on a planform, down from the top in a side view or a section).
struct PartPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PartPoint&, const PartPoint&) = default;
};

/// A line of a part's drawing, closed where it goes round something.
struct PartPath {
    std::vector<PartPoint> points;
    bool closed = false;
    friend bool operator==(const PartPath&, const PartPath&) = default;
};

/// One outline to cut, with the name the builder gives it where a part has more than one, and
/// its own kind where it is a piece of another (the elevator of the stabiliser).
struct PartOutline {
    std::string name;
    PartPath path;
    std::optional<Kind> kind{};
};

/// A mark on a part: what it shows and where; on the outline `outline` only, or across the
/// whole part where that is empty (each outline then carries the piece that lies on it).
struct PartMark {
    Kind kind = Kind::Hinge;
    PartPath path;
    std::optional<std::size_t> outline{};
};

enum class TextSide { Left, Centre, Right };
enum class TextLevel { Top, Middle, Bottom };

/// A text on a full-size drawing of an outline: `text`, with `length` (mm, written as lengths
/// are) in the place of its %1 where given, standing at `at` on the given sides of it.
struct PartLabel {
    std::string text;
    std::optional<double> length;
    PartPoint at;
    std::size_t outline = 0;
    TextSide side = TextSide::Left;
    TextLevel level = TextLevel::Middle;
};

/// A part of the model as the builder sees it: what it is, its outlines and marks, its texts,
/// and how many to cut.
struct Part {
    Kind kind = Kind::Wing;
    std::string name;
    std::vector<PartOutline> outlines;
    std::vector<PartMark> marks;
    std::vector<PartLabel> labels;
    /// Its caption on a small-scale plan, where it stands beside the planform.
    std::string caption;
    /// Whether a small-scale plan draws it there: of ribs each at its own chord, the root's
    /// alone stands for them.
    bool besidePlan = true;
    /// The balance range, mm behind the leading edge, and the neutral point, on the wing.
    std::optional<std::pair<double, double>> band;
    std::optional<PartPoint> neutralPoint;
    int count = 1;
    /// What it is cut from ("balsa", "contrachapado") and how thick, mm; empty where it is
    /// built up of other parts (a wing half) or drawn to work with (the dihedral gauge).
    std::string material;
    double thickness = 0;
    /// Its outlines printed together at full size, as they fit (the fin with its rudder); else
    /// each on its own sheets (each wing half).
    bool printedWhole = false;
    /// Each copy's own name, where the copies are told apart ("Costilla 3 izq."): as many as
    /// `count`, or none.
    std::vector<std::string> copyNames;
    /// A pair whose second copy is cut as the mirror image of the first (the right side of the
    /// left), so that each carries its marks on the face that goes inside.
    bool mirroredPair = false;
    /// Where the part is longer than its stock: the lengths its kit cuts in the place of its
    /// outlines, and their marks, each on its length.
    std::vector<PartOutline> cutLengths;
    std::vector<PartMark> cutMarks;
    /// Its grain across its long side, along its y as drawn (a shear web's, vertical): laid on
    /// the sheet as drawn or half turned, never a quarter.
    bool grainUpright = false;
    /// Before its copies in a drawing of every piece: "Costillas: 28, una por contorno".
    std::string countNote;
    /// The sketch's element that draws its planform (the wing, the stabiliser); a part beside
    /// the planform (a side view, a section) has none.
    std::optional<PlanElement> drawnAs;
    /// A part beside the planform that stands level with it (a side view): its y that lies
    /// level with the wing's leading edge.
    std::optional<double> level;
};

/// What an outline of `part` is: its own kind, or its part's.
inline Kind kindOf(const Part& part, const PartOutline& outline)
{
    return outline.kind.value_or(part.kind);
}

/// The box round a part's outlines.
struct PartBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};
PartBox boxOf(const PartPath& path);
/// An outline's box with the marks that belong to it alone, which are drawn whole with it.
PartBox boxOf(const Part& part, std::size_t outline);
PartBox boxOf(const Part& part);
/// The box round both.
PartBox united(const PartBox& a, const PartBox& b);

/// Every part the outputs draw, worked out once: the wing and the stabiliser as drawn, and
/// where the construction allows, the parts to cut on and beside them; `problem` says, in
/// Spanish, why the construction allows none.
struct PartsList {
    std::vector<Part> parts;
    std::optional<BuildParts> build;
    std::string problem;
    /// The part of `kind`, if the list has one.
    const Part* find(Kind kind) const;
};

/// Why `list` cannot be written: the first part with a measure that is not a finite number,
/// named in Spanish; empty where every measure is one.
std::string notFiniteProblem(const PartsList& list);

/// The list for `design`, with the construction's parts where `build` has them.
PartsList partsList(const DesignGeometry& design, const BuildRead& build,
                    const Construction& construction);

} // namespace trenquil
