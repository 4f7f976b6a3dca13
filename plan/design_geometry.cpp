/*
 * Turns a sketch record's fields into full-size geometry, leaving a part empty when its inputs
 * were not drawn or not read. The two surfaces are filled first, because the balance and the
 * fuselage's moments are worked out only once the wing is there.
 */
#include "plan/design_geometry.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

namespace trenquil {

DesignGeometry designGeometry(const SketchRecord& record)
{
    DesignGeometry g;
    // Drawn means both strict reads of its box succeeded.
    const auto surface = [&](PlanElement element, Field span,
                             Field chord) -> std::optional<Surface> {
        if (!record.drew(element))
            return std::nullopt;
        return Surface{*record.number(span), *record.number(chord), span, chord};
    };
    g.wing = surface(PlanElement::Wing, Field::EnvergaduraAla, Field::CuerdaAla);
    g.stabiliser = surface(PlanElement::Stabiliser, Field::EnvergaduraEst, Field::CuerdaEst);
    const auto tail = record.number(Field::Cola);
    const auto tailSpan = record.number(Field::EnvergaduraEst);
    const auto tailChord = record.number(Field::CuerdaEst);
    // Needs the stabiliser's numbers, not g.stabiliser, so it does not depend on the stabiliser
    // having been drawn.
    if (g.wing && tail && tailSpan && tailChord)
        g.balance =
            EstimateBalance({g.wing->spanCm, g.wing->chordCm, *tailSpan, *tailChord, *tail});
    const auto nose = record.number(Field::Morro);
    if (g.wing && g.stabiliser && tail && nose && record.drew(PlanElement::NoseMoment)) {
        try {
            // Only the quarter chord is rounded, not the nose: a 25 cm chord gives 6.25, so 6, and
            // a 30 cm nose puts the firewall 240 mm ahead.
            g.firewallAhead =
                (*nose - RoundToInteger(g.wing->chordCm / 4)) * millimetresPerCentimetre;
            g.stabiliserBehind = RoundToInteger(*tail) * millimetresPerCentimetre;
        } catch (const ConversionFailure&) {
            // The sketch rounds them too: drawn, they fit.
        }
    }
    const auto engine = record.number(Field::MotorIntro);
    if (record.isSelected(Option::OpcionMotor) && engine && *engine > 0)
        g.engine = engine;
    return g;
}

} // namespace trenquil
