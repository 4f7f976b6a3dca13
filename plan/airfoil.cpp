#include "plan/airfoil.h"

#include "calc/exact_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {

NacaRead readNaca(std::string_view code)
{
    const auto refuse = [&](const std::string& why) {
        return NacaRead{std::nullopt, "El perfil «" + std::string(code) + "» " + why};
    };
    if (code.size() != 4)
        return refuse("no es un NACA de cuatro cifras: escriba cuatro cifras, como 2412.");
    for (const char c : code)
        if (c < '0' || c > '9')
            return refuse("no es un NACA de cuatro cifras: escriba cuatro cifras, como 2412.");
    const NacaSection s{(code[0] - '0') / 100.0, (code[1] - '0') / 10.0,
                        ((code[2] - '0') * 10 + (code[3] - '0')) / 100.0};
    if (s.thickness < 0.06 || s.thickness > 0.25)
        return refuse("tiene un espesor fuera del 6 % al 25 % que se construye en un modelo.");
    if ((s.camber > 0) != (s.camberPosition > 0))
        return refuse("tiene curvatura sin posición, o posición sin curvatura.");
    if (s.camber > 0.06 || (s.camber > 0 && (s.camberPosition < 0.2 || s.camberPosition > 0.6)))
        return refuse("tiene una curvatura fuera de lo usual (hasta el 6 %, del 20 % al 60 % de "
                      "la cuerda).");
    return {s, {}};
}

double nacaHalfThickness(const NacaSection& s, double x)
{
    return 5 * s.thickness *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            0.1036 * x * x * x * x);
}

double nacaCamber(const NacaSection& s, double x)
{
    if (s.camber == 0)
        return 0;
    const double m = s.camber, p = s.camberPosition;
    return x < p ? m / (p * p) * (2 * p * x - x * x)
                 : m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
}

namespace {

double camberSlope(const NacaSection& s, double x)
{
    if (s.camber == 0)
        return 0;
    const double m = s.camber, p = s.camberPosition;
    return x < p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
}

} // namespace

std::vector<SectionPoint> nacaOutline(const NacaSection& s, double chord, int points)
{
    std::vector<SectionPoint> upper, lower;
    for (int i = 0; i <= points; ++i) {
        // Cosine spacing: the leading edge's curve gets the points it needs.
        const double x = (1 - exact::cos(std::numbers::pi * i / points)) / 2;
        const double t = nacaHalfThickness(s, x);
        const double angle = exact::atan(camberSlope(s, x));
        const double yc = nacaCamber(s, x);
        upper.push_back(
            {(x - t * exact::sin(angle)) * chord, (yc + t * exact::cos(angle)) * chord});
        lower.push_back(
            {(x + t * exact::sin(angle)) * chord, (yc - t * exact::cos(angle)) * chord});
    }
    std::vector<SectionPoint> outline(upper.rbegin(), upper.rend());
    // The leading edge once, the trailing edge once.
    outline.insert(outline.end(), lower.begin() + 1, lower.end() - 1);
    return outline;
}

OutlineBounds boundsOf(const std::vector<SectionPoint>& points)
{
    OutlineBounds b;
    for (const SectionPoint& q : points) {
        b.right = std::max(b.right, q.x);
        b.lowest = std::min(b.lowest, q.y);
        b.highest = std::max(b.highest, q.y);
    }
    return b;
}

} // namespace trenquil
