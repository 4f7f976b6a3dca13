/*
 * Draws a plan view by reading the sheet's fields, keeping five whole-number values and sending
 * boxes, lines and a circle to the surface. The five values are set before the first shape, and
 * the shapes are then worked out from them, so the rounding in them shows in the drawing.
 * Centimetres are halved to give paper millimetres at 1:20. A number that does not fit is reported
 * against the field it came from.
 */
#include "plan/plan_view.h"

#include "calc/checked_math.h"
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

#include <cmath>
#include <limits>

namespace trenquil {
namespace {

// The nearest single-precision number; beyond the single range there is none to hand over.
float single(double x, Field field)
{
    // Written as a negated test so that NaN, which compares false with everything, is refused
    // along with infinity.
    if (!(std::abs(x) <= std::numeric_limits<float>::max()))
        throw ConversionFailure(FailureKind::BeyondRange, field);
    return static_cast<float>(x);
}

std::int16_t rounded(double x, Field field)
{
    try {
        // The rounding knows nothing of fields, so its failure is thrown again with the field
        // added.
        return RoundToInteger(x);
    } catch (const ConversionFailure& failure) {
        throw failure.inField(field);
    }
}

} // namespace

void DrawPlanView(const DesignSheet& sheet, DrawingSurface& surface, PlanValues& values)
{
    const auto L = [&](Field field) { return readFieldLenient(sheet, field); };
    const auto S = [&](Field field) { return readFieldStrict(sheet, field); };

    surface.clear();
    surface.setSolidLines();
    surface.setMillimetreUnits();

    values.OrigenX = 23;
    values.OrigenY = 50;
    {
        // Centres the stabiliser on the wing: spans of 160 and 50 give 80 - 25 = 55. A stabiliser
        // wider than the wing gives a negative offset, and a failure is then blamed on its span.
        const double half = L(Field::EnvergaduraAla) / 2 - S(Field::EnvergaduraEst) / 2;
        values.DesplazamientoEst =
            rounded(half, half < 0 ? Field::EnvergaduraEst : Field::EnvergaduraAla);
    }
    values.MomentoCola = rounded(L(Field::Cola), Field::Cola);
    values.CuartoCuerdaAla = rounded(S(Field::CuerdaAla) / 4, Field::CuerdaAla);

    const double X = values.OrigenX;
    const double Y = values.OrigenY;

    {
        const double span = S(Field::EnvergaduraAla);
        const double chord = S(Field::CuerdaAla);
        surface.box(single(X / 2, Field::EnvergaduraAla), single(Y / 2, Field::CuerdaAla),
                    single((X + span) / 2, Field::EnvergaduraAla),
                    single((Y + chord) / 2, Field::CuerdaAla), outlineColour);
    }
    {
        const double DX = add16(values.DesplazamientoEst, values.OrigenX, Field::EnvergaduraEst);
        const double MY = add16(values.MomentoCola, values.OrigenY, Field::Cola);
        const double span = S(Field::EnvergaduraEst);
        const double chord = S(Field::CuerdaEst);
        surface.box(single(DX / 2, Field::EnvergaduraEst), single(MY / 2, Field::Cola),
                    single((DX + span) / 2, Field::EnvergaduraEst),
                    single((MY + chord) / 2, Field::CuerdaEst), outlineColour);
    }

    // The quarter-chord point on the wing's centre line, where both moment lines start.
    const float c = single(X / 2 + S(Field::EnvergaduraAla) / 4, Field::EnvergaduraAla);
    const double YQ = add16(values.OrigenY, values.CuartoCuerdaAla, Field::CuerdaAla);
    const float quarterChord = single(YQ / 2, Field::CuerdaAla);
    {
        const double tail = S(Field::Cola);
        surface.line(c, quarterChord, c, single((YQ + tail) / 2, Field::Cola), tailMomentColour);
    }
    surface.circle(c, quarterChord, 0.5f, quarterChordColour);
    {
        const double nose = S(Field::Morro);
        // Subtracted because the nose lies ahead, up the paper: with YQ at 55, a nose of 25 ends
        // at 15 mm.
        surface.line(c, quarterChord, c, single((YQ - nose) / 2, Field::Morro), noseMomentColour);
    }
}

} // namespace trenquil
