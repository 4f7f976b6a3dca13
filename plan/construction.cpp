#include "plan/construction.h"

#include "calc/lengths.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace trenquil {
namespace {

// mm² in a dm².
constexpr double squareMillimetresPerSquareDecimetre = 1e4;

std::string number(double x)
{
    std::ostringstream out;
    out << x;
    return out.str();
}

} // namespace

Construction Construction::defaultsFor(std::optional<Option> aircraftType)
{
    Construction c;
    if (aircraftType == Option::OpcionAcrobatico)
        c.airfoil = "0012";
    if (aircraftType == Option::OpcionVelero) {
        c.airfoil = "4412";
        c.ailerons = false;
    }
    return c;
}

std::vector<std::string> assumptions(const Construction& c, const BuildParts& p,
                                     const std::string& decimalSeparator)
{
    const auto number = [&](double x) {
        std::string s = trenquil::number(x);
        if (const auto point = s.find('.'); point != std::string::npos)
            s.replace(point, 1, decimalSeparator);
        return s;
    };
    const auto percent = [&](double f) { return number(std::round(f * 1000) / 10) + " %"; };
    const NumberFormat format{decimalSeparator, ""};
    const auto mm = [&](double x) { return lengthText(x, LengthUnit::Millimetre, -1, format); };
    std::vector<std::string> lines{
        "Supuestos de construcción:",
        "Costillas de perfil NACA " + c.airfoil + ", a " + mm(c.ribSpacing) +
            " como mucho, una en cada extremo de cada media ala: " +
            number(double(p.ribStations.size())) + ".",
        "Larguero principal de " + number(c.sparWidth) + " × " + mm(c.sparHeight) + " al " +
            percent(c.sparPosition) + " de la cuerda, arriba y abajo.",
        c.ailerons
            ? "Alerones del " + percent(c.aileronChord) + " de la cuerda, del " +
                  percent(c.aileronFrom) + " al " + percent(c.aileronTo) + " de cada media ala."
            : std::string("Sin alerones."),
        "Timón de profundidad: el " + percent(c.elevatorShare) +
            " del área del estabilizador, en toda su envergadura.",
        "Deriva trapezoidal de alargamiento " + number(c.finAspectRatio) +
            " (altura² / área) y estrechamiento " + number(c.finTaper) +
            "; timón de dirección de cuerda constante en el borde de salida.",
    };
    return lines;
}

BuildRead buildParts(const DesignGeometry& design, std::optional<double> finArea,
                     std::optional<double> rudderArea, const Construction& c)
{
    const auto mm = [](double x) { return lengthText(x, LengthUnit::Millimetre, -1); };
    const auto refuse = [](const std::string& why) { return BuildRead{std::nullopt, why}; };
    if (!design.wing)
        return refuse("El ala no se ha dibujado: no hay costillas ni alerones que cortar.");
    const NacaRead airfoil = readNaca(c.airfoil);
    if (!airfoil.section)
        return refuse(airfoil.problem);
    const double span = design.wing->spanMm(), chord = design.wing->chordMm();
    const double half = span / 2;
    if (!(span > 0) || !(chord > 0))
        return refuse("El ala no tiene envergadura o cuerda: no hay costillas que cortar.");
    if (!(c.ribSpacing > 0) || c.ribSpacing > half)
        return refuse("La separación entre costillas de " + mm(c.ribSpacing) +
                      " no es válida: debe ser mayor que 0 y no mayor que la media ala (" +
                      mm(half) + ").");
    if (!(c.sparPosition > 0 && c.sparPosition < 1))
        return refuse("La posición del larguero (" + number(c.sparPosition * 100) +
                      " % de la cuerda) debe estar dentro de la cuerda.");
    const double sparX = c.sparPosition * chord;
    const double depth = 2 * nacaHalfThickness(*airfoil.section, c.sparPosition) * chord;
    if (!(c.sparWidth > 0) || !(c.sparHeight > 0) || c.sparWidth >= chord / 4 ||
        2 * c.sparHeight >= depth)
        return refuse("El larguero de " + number(c.sparWidth) + " × " + mm(c.sparHeight) +
                      " no cabe en la costilla: a " + number(c.sparPosition * 100) +
                      " % de la cuerda mide " + mm(std::round(depth * 10) / 10) + " de alto.");
    if (c.ailerons && !(c.aileronChord > 0 && c.aileronChord < 0.5 && c.aileronFrom >= 0 &&
                        c.aileronFrom < c.aileronTo && c.aileronTo <= 1))
        return refuse("Los alerones deben caber en la media ala y tener una cuerda de menos de "
                      "la mitad de la del ala.");
    if (!(c.finAspectRatio > 0 && std::isfinite(c.finAspectRatio)) ||
        !(c.finTaper > 0 && c.finTaper <= 1))
        return refuse("La deriva necesita un alargamiento mayor que 0 y un estrechamiento "
                      "entre 0 y 1.");
    // A rule a file can set that the dialog does not show: the elevator is a part of the tail.
    if (!(c.elevatorShare > 0 && c.elevatorShare < 1))
        return refuse("El timón de profundidad debe ser una parte del estabilizador: más del 0 % "
                      "y menos del 100 % de su área.");

    // Ribs a half at a time, root and tip included, no further apart than the spacing; counted
    // in doubles first, so that a huge wing is refused, never wrapped.
    const double halfGaps = std::ceil(half / c.ribSpacing - 1e-9);
    if (!(2 * (halfGaps + 1) <= mostRibs))
        return refuse("El ala necesitaría " + number(2 * (halfGaps + 1)) + " costillas a " +
                      mm(c.ribSpacing) + "; se admiten hasta " + number(mostRibs) + ".");
    const int gaps = int(halfGaps);
    BuildParts p;
    p.wingHalves = {{0, 0, half, chord}, {half, 0, span, chord}};
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i <= gaps; ++i)
            p.ribStations.push_back(h * half + half * i / gaps);
    p.spar = {0, sparX - c.sparWidth / 2, span, sparX + c.sparWidth / 2};
    if (c.ailerons) {
        const double hinge = chord * (1 - c.aileronChord);
        // Each half from its root: the left half's root is at the joint.
        p.ailerons = {{half - c.aileronTo * half, hinge, half - c.aileronFrom * half, chord},
                      {half + c.aileronFrom * half, hinge, half + c.aileronTo * half, chord}};
        for (const PlanRect& a : p.ailerons)
            p.wingHinges.push_back({a.left, a.top, a.right, a.top});
    }

    // The rib, its spar notches cut top and bottom, each the spar's width wide.
    const std::vector<SectionPoint> section = nacaOutline(*airfoil.section, chord, 80);
    const double x1 = sparX - c.sparWidth / 2, x2 = sparX + c.sparWidth / 2;
    const auto surfaceAt = [&](double x, bool top) {
        const double xc = x / chord;
        const double yc = nacaCamber(*airfoil.section, xc) * chord;
        const double t = nacaHalfThickness(*airfoil.section, xc) * chord;
        return top ? yc + t : yc - t;
    };
    // The upper surface runs from the trailing edge forward, the lower back.
    const std::size_t leading = std::size_t(
        std::min_element(section.begin(), section.end(),
                         [](const SectionPoint& a, const SectionPoint& b) { return a.x < b.x; }) -
        section.begin());
    for (std::size_t i = 0; i < section.size(); ++i) {
        const bool top = i < leading;
        const SectionPoint& q = section[i];
        if (q.x > x1 && q.x < x2)
            continue;
        p.rib.push_back(q);
        const SectionPoint& next = section[(i + 1) % section.size()];
        const bool entering = top ? (q.x >= x2 && next.x < x2) : (q.x <= x1 && next.x > x1);
        if (!entering)
            continue;
        const double sign = top ? -1 : 1;
        const double a = top ? x2 : x1, b = top ? x1 : x2;
        p.rib.push_back({a, surfaceAt(a, top)});
        p.rib.push_back({a, surfaceAt(a, top) + sign * c.sparHeight});
        p.rib.push_back({b, surfaceAt(b, top) + sign * c.sparHeight});
        p.rib.push_back({b, surfaceAt(b, top)});
    }

    if (design.stabiliser) {
        const double tailChord = design.stabiliser->chordMm();
        p.elevatorChord = c.elevatorShare * tailChord;
        const double hinge = tailChord - p.elevatorChord;
        p.elevatorHinge = {0, hinge, design.stabiliser->spanMm(), hinge};
    }
    if (finArea && *finArea > 0) {
        const double area = *finArea * squareMillimetresPerSquareDecimetre;
        const double height = std::sqrt(c.finAspectRatio * area);
        const double root = 2 * area / (height * (1 + c.finTaper));
        const double tip = c.finTaper * root;
        p.finHeight = height;
        p.fin = {{0, 0}, {root, 0}, {root, height}, {root - tip, height}};
        if (rudderArea && *rudderArea > 0) {
            const double rudderChord = *rudderArea * squareMillimetresPerSquareDecimetre / height;
            if (rudderChord >= tip)
                return refuse("El timón de dirección, de " + mm(std::round(rudderChord)) +
                              " de cuerda, no cabe en la punta de la deriva (" +
                              mm(std::round(tip)) + ").");
            p.rudder = {root - rudderChord, 0, root, height};
            p.rudderHinge = {root - rudderChord, 0, root - rudderChord, height};
        }
    }
    return {p, {}};
}

} // namespace trenquil
