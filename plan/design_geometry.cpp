/*
 * Converts the record's fields, in cm and dm², into full-size geometry in millimetres. Both public
 * functions go through geometryOf and differ only in the planform rules they pass. The surfaces
 * are built first, since the balance and the fuselage positions depend on them. Each result is
 * optional and stays empty when its inputs are missing, so callers must test before using it.
 */
#include "plan/design_geometry.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "plan/construction.h"

namespace trenquil {

namespace {

constexpr double squareMillimetresPerCm2 = 100;

// Drawn means both strict reads of its box succeeded. Shaped by `rules`, a surface keeps the
// area field's value and the span the results show; a rectangle keeps span × chord, as ever.
std::optional<Surface> surfaceOf(const SketchRecord& record, PlanElement element, Field span,
                                 Field chord, Field area, const PlanformRules& rules)
{
    if (!record.drew(element))
        return std::nullopt;
    Surface s{*record.number(span), *record.number(chord), span, chord};
    const std::optional<double> dm2 = record.number(area);
    // A missing or non-positive area falls back to the rectangle, whatever shape the rules ask
    // for.
    if (rules.shape == PlanformShape::Rectangular || !dm2 || !(*dm2 > 0))
        s.planform = Planform::rectangle(s.spanMm(), s.chordMm());
    else
        s.planform = Planform::of(rules, *dm2 * squareMillimetresPerDm2, s.spanMm());
    return s;
}

// A surface's mean chord as the balance takes it, cm; none for a rectangle.
std::optional<SurfaceMean> meanOf(const Surface& s)
{
    if (s.isRectangle())
        return std::nullopt;
    const MeanChord mac = s.planform.meanAerodynamicChord();
    return SurfaceMean{s.planform.area() / squareMillimetresPerCm2,
                       mac.length / millimetresPerCentimetre,
                       mac.quarterChord() / millimetresPerCentimetre};
}

DesignGeometry geometryOf(const SketchRecord& record, const PlanformRules& wing,
                          const PlanformRules& stabiliser)
{
    DesignGeometry g;
    g.wing = surfaceOf(record, PlanElement::Wing, Field::EnvergaduraAla, Field::CuerdaAla,
                       Field::AreaAla, wing);
    g.stabiliser = surfaceOf(record, PlanElement::Stabiliser, Field::EnvergaduraEst,
                             Field::CuerdaEst, Field::AreaEst, stabiliser);
    const auto tail = record.number(Field::Cola);
    const auto tailSpan = record.number(Field::EnvergaduraEst);
    const auto tailChord = record.number(Field::CuerdaEst);
    // The stabiliser's fields need only read as numbers here; it need not have been drawn. Its
    // mean chord is passed only if it was.
    if (g.wing && tail && tailSpan && tailChord)
        g.balance =
            EstimateBalance({g.wing->spanCm, g.wing->chordCm, *tailSpan, *tailChord, *tail},
                            meanOf(*g.wing), g.stabiliser ? meanOf(*g.stabiliser) : std::nullopt);
    const auto nose = record.number(Field::Morro);
    if (g.wing && g.stabiliser && tail && nose && record.drew(PlanElement::NoseMoment)) {
        try {
            // Only the quarter chord is rounded, not the nose moment: nose 30 and chord 21 give 30
            // − 5 = 25 cm, or 250 mm. The chord is the field's value even for a shaped wing.
            g.firewallAhead =
                (*nose - RoundToInteger(g.wing->chordCm / 4)) * millimetresPerCentimetre;
            // Here the tail moment itself is rounded to whole centimetres. If this conversion
            // failed, firewallAhead would already be set, so test both values before placing a
            // fuselage.
            g.stabiliserBehind = RoundToInteger(*tail) * millimetresPerCentimetre;
        } catch (const ConversionFailure&) {
            // The sketch rounds them too: drawn, they fit.
        }
    }
    const auto engine = record.number(Field::MotorIntro);
    // A displacement counts only while the engine option is selected; a number left in the field
    // is otherwise ignored.
    if (record.isSelected(Option::OpcionMotor) && engine && *engine > 0)
        g.engine = engine;
    return g;
}

} // namespace

DesignGeometry designGeometry(const SketchRecord& record)
{
    return geometryOf(record, {}, {});
}

DesignGeometry designGeometry(const SketchRecord& record, const Construction& construction)
{
    return geometryOf(record, construction.wingPlanform(), construction.stabiliserPlanform());
}

} // namespace trenquil
