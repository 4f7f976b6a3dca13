#include "plan/wing_sheeting.h"

#include "calc/exact_math.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace trenquil {
namespace {

// Steps along a stretch of surface: a section's curvature is well within them.
constexpr int lengthSteps = 400;

// What one rib's section gives the covering, mm.
struct Measures {
    double front[2] = {0, 0}, rear[2] = {0, 0}, centre[2] = {0, 0}, cap[2] = {0, 0};
    double web = 0;
};

// A width along the span through the stations' own, straight between them.
double between(const std::vector<double>& at, const std::vector<double>& widths, double x)
{
    if (x <= at.front())
        return widths.front();
    for (std::size_t i = 1; i < at.size(); ++i)
        if (x <= at[i])
            return widths[i - 1] +
                   (widths[i] - widths[i - 1]) * (x - at[i - 1]) / (at[i] - at[i - 1]);
    return widths.back();
}

} // namespace

double surfaceLength(const std::vector<SectionPoint>& outline, double from, double to, bool top)
{
    double length = 0;
    double lastX = from, lastY = surfaceAt(outline, from, top);
    for (int k = 1; k <= lengthSteps; ++k) {
        const double x = from + (to - from) * k / lengthSteps;
        const double y = surfaceAt(outline, x, top);
        if (!std::isnan(y) && !std::isnan(lastY))
            length += exact::hypot(x - lastX, y - lastY);
        lastX = x;
        lastY = y;
    }
    return length;
}

WingCovering coverWing(const CoveringRules& r)
{
    WingCovering covering;
    covering.longestPiece = r.longestPiece;
    if (r.stations.size() < 2)
        return covering;
    // Each chord measured once: a wing of one chord has a thousand ribs alike.
    std::map<double, Measures> measured;
    const auto measuresAt = [&](double station) -> const Measures& {
        const RibSection section = r.sectionAt(station);
        if (const auto found = measured.find(section.chord); found != measured.end())
            return found->second;
        Measures m;
        const double c = section.chord;
        const double sparX = r.sparPosition * c;
        const double x1 = sparX - r.sparWidth / 2, x2 = sparX + r.sparWidth / 2;
        const double back = c - r.trailingEdge;
        // The sheet as wide as the face it is glued to: round the rib, inside the section.
        const auto round = [&](double from, double to, bool top) {
            return surfaceLength(*section.inner, from, to, top);
        };
        const double capFrom = r.sheeting == 0 ? r.leadingEdge : x2;
        for (int side = 0; side < 2; ++side) {
            const bool top = side == 0;
            m.front[side] = round(r.leadingEdge, x2, top);
            m.rear[side] = round(x2, back, top);
            m.centre[side] = round(capFrom, back, top);
            m.cap[side] = round(capFrom, back, top);
        }
        const auto between = [&](double x) {
            return surfaceAt(*section.inner, x, true) - surfaceAt(*section.inner, x, false) -
                   2 * r.sparHeight;
        };
        m.web = std::min(between(x1), between(x2));
        return measured.emplace(c, m).first->second;
    };

    const std::vector<double>& at = r.stations;
    const double half = at.back();
    const int bays = int(at.size()) - 1;
    const int centreBays = std::clamp(r.centreBays, 0, bays);
    const double centreEnd =
        centreBays > 0 ? std::min(half, at[std::size_t(centreBays)] + r.capWidth / 2) : 0;

    // A skin over [from, to] of the span, spliced in equal pieces no longer than the longest.
    const auto skin = [&](SheetPiece::Of of, bool top, double from, double to,
                          double(Measures::*widths)[2]) {
        std::vector<double> width;
        for (const double x : at)
            width.push_back((measuresAt(x).*widths)[top ? 0 : 1]);
        const int pieces = std::max(1, int(std::ceil((to - from) / r.longestPiece - 1e-9)));
        for (int h = 0; h < 2; ++h)
            for (int k = 0; k < pieces; ++k) {
                const double p = from + (to - from) * k / pieces;
                const double q = from + (to - from) * (k + 1) / pieces;
                SheetPiece piece{of, top, h, k + 1, {}};
                piece.outline = {{0, 0}, {q - p, 0}, {q - p, between(at, width, q)}};
                for (std::size_t i = at.size(); i-- > 0;)
                    if (at[i] > p && at[i] < q)
                        piece.outline.push_back({at[i] - p, width[i]});
                piece.outline.push_back({0, between(at, width, p)});
                if (h == 0)
                    for (SectionPoint& point : piece.outline)
                        point.x = (q - p) - point.x;
                covering.sheeting.push_back(std::move(piece));
            }
    };
    for (const bool top : {true, false})
        if (r.sheeting > 0)
            skin(SheetPiece::Of::Front, top, 0, half, &Measures::front);
    for (const bool top : {true, false})
        if (r.sheeting == 2)
            skin(SheetPiece::Of::Rear, top, 0, half, &Measures::rear);
        else if (centreBays > 0)
            skin(SheetPiece::Of::Centre, top, 0, centreEnd, &Measures::centre);

    // A cap top and bottom on every rib the sheeting leaves bare, on both halves.
    if (r.sheeting != 2)
        for (int h = 0; h < 2; ++h)
            for (std::size_t i = 0; i < at.size(); ++i)
                if (centreBays == 0 || at[i] > at[std::size_t(centreBays)])
                    for (int side = 0; side < 2; ++side)
                        covering.caps.push_back({measuresAt(at[i]).cap[side]});

    // A web in each bay beyond the joiner's, from one rib's face to the next.
    if (r.web > 0)
        for (int h = 0; h < 2; ++h)
            for (int bay = std::max(1, r.joinerBays + 1); bay <= bays; ++bay) {
                const double a = at[std::size_t(bay - 1)], b = at[std::size_t(bay)];
                const double width = b - a - r.ribThickness;
                const double h1 = measuresAt(a).web, h2 = measuresAt(b).web;
                if (!(width > 0) || !(h1 > 0) || !(h2 > 0))
                    continue;
                WebPiece web{h, bay, {{0, 0}, {width, 0}, {width, h2}, {0, h1}}};
                if (h == 0)
                    for (SectionPoint& point : web.outline)
                        point.x = width - point.x;
                covering.webs.push_back(std::move(web));
            }
    return covering;
}

} // namespace trenquil
