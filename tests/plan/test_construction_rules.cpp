// The table of construction rules: one row a rule, each key and control its own, every type's
// default within its bounds, and a value read back as it was set.
#include "plan/construction_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace trenquil;

namespace {

const std::optional<Option> aircraftTypes[] = {std::nullopt, Option::OpcionAcrobatico,
                                               Option::OpcionNormal, Option::OpcionVelero};

} // namespace

TEST(ConstructionRules, EachKeyLabelAndControlIsOneRulesAlone)
{
    std::set<std::string> keys{airfoilRule(0).key, airfoilRule(1).key}, labels, controls;
    for (const RuleFacts& rule : allRules()) {
        EXPECT_TRUE(keys.insert(rule.key).second) << rule.key;
        EXPECT_TRUE(labels.insert(rule.label).second) << rule.label;
        EXPECT_TRUE(controls.insert(rule.control).second) << rule.control;
        EXPECT_EQ(&facts(rule.rule), &rule) << rule.key;
        EXPECT_LE(rule.least, rule.most) << rule.key;
        EXPECT_EQ(rule.names.size(), rule.items.size()) << rule.key;
    }
}

// A type's own rules can be built with: no bound refuses what the program itself chooses.
TEST(ConstructionRules, EveryTypesDefaultsAreWithinTheBounds)
{
    const RuleGroup every[] = {RuleGroup::Wing, RuleGroup::JointAndTail, RuleGroup::Body,
                               RuleGroup::Stock, RuleGroup::Hidden};
    for (const std::optional<Option>& type : aircraftTypes)
        EXPECT_EQ(boundsProblem(Construction::defaultsFor(type), every), "");
}

// Set as shown and read back, each rule keeps its value; a percentage is kept as the fraction
// typed (95 % is 0.95 to the last bit); a size set to none follows its rule.
TEST(ConstructionRules, AValueSetIsTheValueRead)
{
    for (const RuleFacts& rule : allRules()) {
        Construction c;
        const double middle = rule.names.empty() ? (rule.least + rule.most) / 2 : 1;
        const double shown = std::holds_alternative<bool Construction::*>(rule.member)
                                 ? double(!*shownValue(c, rule.rule))
                                 : middle;
        setShownValue(c, rule.rule, shown);
        EXPECT_EQ(shownValue(c, rule.rule), shown) << rule.key;
        if (rule.byRule) {
            setShownValue(c, rule.rule, std::nullopt);
            EXPECT_EQ(shownValue(c, rule.rule), std::nullopt) << rule.key;
        }
    }
    Construction c;
    setShownValue(c, Rule::AileronTo, 95);
    EXPECT_EQ(c.aileronTo, 0.95);
    setShownValue(c, Rule::PieceGap, 2.5);
    EXPECT_EQ(c.stock.gap, 2.5);
    EXPECT_EQ(keptValue(c, Rule::AileronTo), 0.95);
}

// A value out of its bounds is refused naming the rule, the value and the bounds, in the
// numbers' format; one at a bound is taken.
TEST(ConstructionRules, AValueOutOfItsBoundsIsNamed)
{
    EXPECT_EQ(boundsProblem(Rule::SheetThickness, 1e15),
              "El valor de «Espesor del forrado (mm)», 1e+15 mm, no se puede construir: debe "
              "estar entre 0 mm y 25 mm.");
    EXPECT_EQ(boundsProblem(Rule::TailSheet, 30, NumberFormat::decimalComma()),
              "El valor de «Balsa de la cola (mm)», 30 mm, no se puede construir: debe estar "
              "entre 0,5 mm y 25 mm.");
    EXPECT_EQ(boundsProblem(Rule::AileronChord, 60),
              "El valor de «Alerones, % de la cuerda», 60 %, no se puede construir: debe estar "
              "entre 1 % y 49 %.");
    EXPECT_NE(boundsProblem(Rule::Dihedral, NAN), "");
    EXPECT_EQ(boundsProblem(Rule::Dihedral, 15), "");
    EXPECT_EQ(boundsProblem(Rule::Kerf, 0), "");
}

// The rule texts the outputs state, with the numbers' decimal mark.
TEST(ConstructionRules, ARulesTextTakesTheDecimalMark)
{
    EXPECT_EQ(ruleText(Rule::FuselageDepth, NumberFormat::decimalComma()), "1,25 × ancho");
    EXPECT_EQ(ruleText(Rule::SheetThickness), "1.5 mm hasta 2 m, 2 hasta 4 m, 3 más");
    EXPECT_EQ(ruleText(Rule::RibSpacing), "");
}

// The rules chosen, else the type's.
TEST(ConstructionRules, TheChosenRulesOrTheTypes)
{
    Construction chosen;
    chosen.ribSpacing = 45;
    EXPECT_EQ(chosenOrTypeRules(chosen, Option::OpcionVelero), chosen);
    EXPECT_EQ(chosenOrTypeRules(std::nullopt, Option::OpcionVelero),
              Construction::defaultsFor(Option::OpcionVelero));
}

// The planform's rules: a taper of 0.2 to 1, a sweep of −10° to 45°, a washout of 0° to 5°; the
// shape one of four names; each refused outside its bounds by its own name.
TEST(ConstructionRules, ThePlanformRulesKeepToTheirBounds)
{
    struct Case {
        Rule rule;
        double value;
        const char* named; // empty where it is taken
    };
    // clang-format off
    const Case cases[] = {
        {Rule::WingTaper,       0.2,  ""},
        {Rule::WingTaper,       0.1,  "«Estrechamiento del ala (punta / raíz)», 0.1, no se puede construir: debe estar entre 0.2 y 1."},
        {Rule::WingTaper,       1.01, "«Estrechamiento del ala (punta / raíz)»"},
        {Rule::WingSweep,       -10,  ""},
        {Rule::WingSweep,       45,   ""},
        {Rule::WingSweep,       46,   "«Flecha del borde de ataque (°)», 46°, no se puede construir: debe estar entre -10° y 45°."},
        {Rule::WingSweep,       -11,  "«Flecha del borde de ataque (°)»"},
        {Rule::TipWashout,      5,    ""},
        {Rule::TipWashout,      -1,   "«Torsión en la punta (°)»"},
        {Rule::CentrePanel,     50,   ""},
        {Rule::CentrePanel,     99,   "«Tramo central, % de la media ala», 99 %"},
        {Rule::OuterDihedral,   16,   "«Diedro añadido de las puntas (°)»"},
        {Rule::StabiliserTaper, 0.19, "«Estrechamiento del estabilizador»"},
        {Rule::WingShape,       3,    ""},
        {Rule::WingShape,       4,    "«Forma del ala en planta»"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string why = boundsProblem(c.rule, c.value);
        if (*c.named == 0)
            EXPECT_EQ(why, "") << facts(c.rule).key << " " << c.value;
        else
            EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
    EXPECT_EQ(std::string(facts(Rule::WingShape).key), "forma_ala");
    const std::vector<std::string> shapes(facts(Rule::WingShape).names.begin(),
                                          facts(Rule::WingShape).names.end());
    EXPECT_EQ(shapes,
              (std::vector<std::string>{"rectangular", "trapezoidal", "dos_tramos", "eliptica"}));
    // Every type builds a rectangle by default, so that its outputs are today's.
    for (const std::optional<Option>& type : aircraftTypes)
        EXPECT_EQ(Construction::defaultsFor(type).wingPlanform().shape, PlanformShape::Rectangular);
    Construction c;
    setShownValue(c, Rule::WingShape, 2);
    setShownValue(c, Rule::CentrePanel, 30);
    EXPECT_EQ(c.wingPlanform(), (PlanformRules{PlanformShape::TwoPanel, 0.6, 0, 0.3}));
}
