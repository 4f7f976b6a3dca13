// The table of construction rules: one row a rule, each key and control its own, every type's
// default within its bounds, and a value read back as it was set.
#include "plan/construction_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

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
