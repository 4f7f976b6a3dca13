#include "plan/nesting.h"

// The nester's angle compares through its conversion to double, which C++20's rewritten
// comparisons make ambiguous: an exact match for each settles it.
#include <libnest2d/common.hpp>
namespace libnest2d {
inline bool operator==(const Radians& a, const Radians& b)
{
    return double(a) == double(b);
}
inline bool operator!=(const Radians& a, const Radians& b)
{
    return double(a) != double(b);
}
} // namespace libnest2d
#include <algorithm>
#include <cmath>
#include <libnest2d/libnest2d.hpp>
#include <map>
#include <numbers>

namespace trenquil {
namespace {

// Integer micrometres for the nester and its clipper.
constexpr double scale = 1000;

ClipperLib::IntPoint integer(const PartPoint& p)
{
    return {ClipperLib::cInt(std::llround(p.x * scale)),
            ClipperLib::cInt(std::llround(p.y * scale))};
}

PartPoint millimetres(const ClipperLib::IntPoint& p)
{
    return {double(p.X) / scale, double(p.Y) / scale};
}

// The outline grown by `by` mm all round, its corners rounded as a beam cuts them.
ClipperLib::Path grown(const std::vector<PartPoint>& outline, double by)
{
    ClipperLib::Path path;
    for (const PartPoint& p : outline)
        path.push_back(integer(p));
    if (by <= 0)
        return path;
    ClipperLib::ClipperOffset offset(2, 0.002 * scale);
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, by * scale);
    if (out.empty())
        return path;
    return *std::max_element(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::abs(ClipperLib::Area(a)) < std::abs(ClipperLib::Area(b));
    });
}

// The convex hull, clockwise and closed, as the nester takes its shapes: a hull nests as fast
// as a box and wastes little round a rib or a former.
ClipperLib::Path hullOf(ClipperLib::Path points)
{
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const auto cross = [](const auto& o, const auto& a, const auto& b) {
        return double(a.X - o.X) * double(b.Y - o.Y) - double(a.Y - o.Y) * double(b.X - o.X);
    };
    ClipperLib::Path hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k);
    if (ClipperLib::Orientation(hull))
        std::reverse(hull.begin(), hull.end());
    if (!hull.empty())
        hull.push_back(hull.front());
    return hull;
}

// The polygon of the lines tangent to the hull in `sides` directions evenly round: it holds
// the hull, and the nester's time grows with the vertices of what it nests.
ClipperLib::Path around(const ClipperLib::Path& hull, int sides)
{
    if (hull.size() <= std::size_t(sides) + 1)
        return hull;
    std::vector<std::pair<double, double>> normals;
    std::vector<double> reach;
    for (int j = 0; j < sides; ++j) {
        const double a = 2 * std::numbers::pi * j / sides;
        normals.emplace_back(std::cos(a), std::sin(a));
        double most = -HUGE_VAL;
        for (const auto& p : hull)
            most = std::max(most, double(p.X) * normals.back().first +
                                      double(p.Y) * normals.back().second);
        // Rounded outward, so that the integer vertices stay outside the hull.
        reach.push_back(most + 2);
    }
    ClipperLib::Path polygon;
    for (int j = 0; j < sides; ++j) {
        const int k = (j + 1) % sides;
        const auto [a1, b1] = normals[std::size_t(j)];
        const auto [a2, b2] = normals[std::size_t(k)];
        const double det = a1 * b2 - a2 * b1;
        const double x = (reach[std::size_t(j)] * b2 - reach[std::size_t(k)] * b1) / det;
        const double y = (a1 * reach[std::size_t(k)] - a2 * reach[std::size_t(j)]) / det;
        polygon.push_back({ClipperLib::cInt(std::llround(x)), ClipperLib::cInt(std::llround(y))});
    }
    if (ClipperLib::Orientation(polygon))
        std::reverse(polygon.begin(), polygon.end());
    polygon.push_back(polygon.front());
    return polygon;
}

double areaOf(const std::vector<PartPoint>& outline)
{
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PartPoint& a = outline[i];
        const PartPoint& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Whether `p` lies inside the closed outline.
bool inside(const std::vector<PartPoint>& outline, const PartPoint& p)
{
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const PartPoint& a = outline[i];
        const PartPoint& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// A name without what the piece is cut from, which its sheet says.
std::string shortName(const std::string& name)
{
    for (const char* material : {" en balsa de ", " de contrachapado de "})
        if (const auto at = name.find(material); at != std::string::npos)
            return name.substr(0, at);
    return name;
}

// The marks a laser engraves: where formers and ribs stand, the thrust line, the hinges.
bool engraved(Kind kind)
{
    return kind == Kind::FormerStation || kind == Kind::RibStation || kind == Kind::ThrustLine ||
           kind == Kind::Hinge;
}

} // namespace

std::vector<CutPiece> cutPieces(const PartsList& list)
{
    std::vector<CutPiece> pieces;
    for (const Part& part : list.parts) {
        if (part.material.empty() || !(part.thickness > 0))
            continue;
        for (int copy = 0; copy < part.count; ++copy)
            for (std::size_t i = 0; i < part.outlines.size(); ++i) {
                const PartOutline& outline = part.outlines[i];
                if (!outline.path.closed || outline.path.points.size() < 3)
                    continue;
                CutPiece piece;
                piece.name = part.copyNames.size() == std::size_t(part.count)
                                 ? part.copyNames[std::size_t(copy)]
                                 : shortName(outline.name);
                piece.material = part.material;
                piece.thickness = part.thickness;
                piece.outline = outline.path.points;
                for (const PartMark& mark : part.marks)
                    if (engraved(mark.kind) && (!mark.outline || *mark.outline == i))
                        piece.marks.push_back(mark.path);
                pieces.push_back(std::move(piece));
            }
    }
    return pieces;
}

CutLayout nestPieces(const std::vector<CutPiece>& pieces, const StockRules& rules,
                     const NestProgress& progress)
{
    CutLayout layout;
    if (pieces.empty()) {
        layout.problem = "No hay piezas que cortar de plancha.";
        return layout;
    }
    // By material and thickness, in the order the list first names them.
    std::vector<std::pair<std::string, double>> groups;
    for (const CutPiece& piece : pieces)
        if (std::find(groups.begin(), groups.end(), std::pair(piece.material, piece.thickness)) ==
            groups.end())
            groups.emplace_back(piece.material, piece.thickness);
    int done = 0;
    for (const auto& [material, thickness] : groups) {
        const bool plywood = material == "contrachapado";
        const double stockWidth = plywood ? rules.plywoodWidth : rules.balsaWidth;
        const double stockLength = plywood ? rules.plywoodLength : rules.balsaLength;
        std::vector<std::size_t> members;
        // Each piece with its long side along the stock's, as the nester first tries it.
        std::vector<CutPiece> turned;
        std::vector<ClipperLib::Path> cuts;
        std::vector<libnest2d::Item> items;
        // The sheet as many widths and lengths of stock as its largest piece needs, the piece's
        // long side along the stock's.
        int widths = 1, lengths = 1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].material != material || pieces[i].thickness != thickness)
                continue;
            members.push_back(i);
            CutPiece piece = pieces[i];
            const PartBox extent = boxOf(PartPath{piece.outline, true});
            if (extent.width() > extent.height()) {
                const auto quarter = [](PartPoint& p) { p = {-p.y, p.x}; };
                std::for_each(piece.outline.begin(), piece.outline.end(), quarter);
                for (PartPath& mark : piece.marks)
                    std::for_each(mark.points.begin(), mark.points.end(), quarter);
            }
            cuts.push_back(grown(piece.outline, rules.kerf / 2));
            turned.push_back(std::move(piece));
            const ClipperLib::Path hull = around(hullOf(cuts.back()), 24);
            items.emplace_back(hull);
            const auto box = libnest2d::sl::boundingBox(hull);
            const double a = double(box.width()) / scale + 2 * rules.gap;
            const double b = double(box.height()) / scale + 2 * rules.gap;
            widths = std::max(widths, int(std::ceil(std::min(a, b) / stockWidth - 1e-9)));
            lengths = std::max(lengths, int(std::ceil(std::max(a, b) / stockLength - 1e-9)));
        }
        const double width = widths * stockWidth, length = lengths * stockLength;
        const libnest2d::Box bin(
            {0, 0}, {libnest2d::Coord(width * scale), libnest2d::Coord(length * scale)});
        // On one thread: the nester's own threads cost more than they bring on pieces this few.
        libnest2d::NestConfig<libnest2d::NfpPlacer, libnest2d::FirstFitSelection> config;
        config.placer_config.parallel = false;
        // Asked between two pieces whether to go on, so that a stop does not wait for a group.
        bool stopped = false;
        const libnest2d::StopCondition stop = [&] {
            stopped = stopped || (progress && !progress(done, int(groups.size())));
            return stopped;
        };
        const std::size_t bins = libnest2d::nest(items, bin, libnest2d::Coord(rules.gap * scale),
                                                 config, libnest2d::NestControl(stop));
        if (stopped) {
            layout.sheets.clear();
            layout.problem = "Se ha parado antes de acabar.";
            layout.stopped = true;
            return layout;
        }
        std::vector<CutSheet> sheets(bins);
        for (CutSheet& sheet : sheets) {
            sheet.material = material;
            sheet.thickness = thickness;
            sheet.width = width;
            sheet.length = length;
            sheet.widths = widths;
            sheet.lengths = lengths;
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            const libnest2d::Item& item = items[k];
            if (item.binId() < 0 || std::size_t(item.binId()) >= sheets.size()) {
                layout.problem = "El nester no ha podido colocar «" + pieces[members[k]].name +
                                 "» en una hoja de " + std::to_string(int(width)) + " × " +
                                 std::to_string(int(length)) + " mm.";
                layout.sheets.clear();
                return layout;
            }
            const double angle = double(item.rotation());
            const double c = std::cos(angle), s = std::sin(angle);
            const auto t = item.translation();
            const auto place = [&](const PartPoint& p) {
                const double x = p.x * scale, y = p.y * scale;
                return PartPoint{(x * c - y * s + double(t.X)) / scale,
                                 (x * s + y * c + double(t.Y)) / scale};
            };
            const CutPiece& piece = turned[k];
            PlacedPiece placed;
            placed.piece = members[k];
            for (const auto& p : cuts[k])
                placed.cut.push_back(place(millimetres(p)));
            for (const PartPoint& p : piece.outline)
                placed.outline.push_back(place(p));
            for (const PartPath& mark : piece.marks) {
                PartPath path{{}, mark.closed};
                for (const PartPoint& p : mark.points)
                    path.points.push_back(place(p));
                placed.marks.push_back(std::move(path));
            }
            const PartBox box = boxOf(PartPath{placed.outline, true});
            placed.nameHeight = std::clamp(std::min(box.width(), box.height()) / 4, 1.0, 5.0);
            placed.nameAt = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            if (!inside(placed.outline, placed.nameAt)) {
                // Its centre of area, where the box's centre falls outside it.
                double x = 0, y = 0;
                for (const PartPoint& p : placed.outline) {
                    x += p.x;
                    y += p.y;
                }
                placed.nameAt = {x / double(placed.outline.size()),
                                 y / double(placed.outline.size())};
            }
            CutSheet& sheet = sheets[std::size_t(item.binId())];
            sheet.used += areaOf(placed.outline) / (width * length);
            sheet.pieces.push_back(std::move(placed));
        }
        for (CutSheet& sheet : sheets)
            layout.sheets.push_back(std::move(sheet));
        if (progress && !progress(++done, int(groups.size()))) {
            layout.sheets.clear();
            layout.problem = "Se ha parado antes de acabar.";
            layout.stopped = true;
            return layout;
        }
    }
    return layout;
}

} // namespace trenquil
