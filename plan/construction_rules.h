#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"
#include "plan/construction.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace trenquil {

/// A construction rule the user sets: a number, a size that may follow its rule, a switch or
/// a choice from a list. Each is one row of the rules table.
enum class Rule {
    RibSpacing,
    SparWidth,
    SparHeight,
    SparPosition,
    SparWeb,
    LeadingEdge,
    TrailingEdge,
    RibFace,
    Sheeting,
    SheetThickness,
    CapWidth,
    CentreBays,
    StockLength,
    WingShape,
    WingTaper,
    WingSweep,
    CentrePanel,
    OuterDihedral,
    TipWashout,
    Dihedral,
    JoinerBays,
    Ailerons,
    AileronChord,
    AileronFrom,
    AileronTo,
    FinAspectRatio,
    FinTaper,
    StabiliserTaper,
    TailSheet,
    ElevatorShare,
    RudderTravel,
    ControlClearance,
    Fuselage,
    WingPosition,
    WingIncidence,
    StabiliserIncidence,
    DownThrust,
    SideThrust,
    FuselageWidth,
    FuselageDepth,
    FuselageSheet,
    FormerSpacing,
    Doublers,
    WingBands,
    WingDowel,
    WingBolt,
    LandingGear,
    GearAhead,
    GearBolt,
    MotorCircle,
    MotorBolts,
    MotorHole,
    FittingPlywood,
    HatchLip,
    ServoWidth,
    SpliceCover,
    BalsaWidth,
    BalsaLength,
    PlywoodWidth,
    PlywoodLength,
    PieceGap,
    Kerf,
    BalsaDensity,
    PlywoodDensity,
    CoveringWeight,
    GlueShare,
};

/// How many rules there are.
inline constexpr std::size_t ruleCount = std::size_t(Rule::GlueShare) + 1;

/// The unit a number is shown and bounded in. A percentage is kept as a fraction.
enum class RuleUnit { Millimetre, Percent, Degree, Plain };

/// The box of "Construcción…" a rule is shown in; Hidden for one a file alone sets.
enum class RuleGroup { Wing, JointAndTail, Body, Stock, Hidden };

/// Where a rule's value is kept in the construction.
using RuleMember =
    std::variant<double Construction::*, std::optional<double> Construction::*,
                 double StockRules::*, bool Construction::*, Sheeting Construction::*,
                 WingPosition Construction::*, PlanformShape Construction::*>;

/// One row of the rules table.
struct RuleFacts {
    Rule rule;
    /// The name of its control in "Construcción…".
    const char* control;
    /// Its name in the design file.
    const char* key;
    /// Its name for the user, in Spanish, with its unit: the dialog's label and the messages'.
    const char* label;
    RuleUnit unit;
    RuleGroup group;
    RuleMember member;
    /// The least and most a builder can build with, in the unit shown; a rule that depends on
    /// the aeroplane is checked as the parts are built.
    double least, most;
    /// For a size: the rule it follows where none is chosen, as the outputs state it.
    const char* byRule;
    /// Whether every file with rules has it; a file from before the rule takes the type's.
    bool inEveryFile;
    /// For a choice: its values' names in the file and in the dialog, in the enum's order.
    std::span<const char* const> names = {};
    std::span<const char* const> items = {};
};

/// The rules table, in the dialog's order.
std::span<const RuleFacts> allRules();
/// The row of `rule`.
const RuleFacts& facts(Rule rule);

/// The airfoil: its code's key and label, and those of a section from a coordinate file.
inline constexpr std::size_t airfoilRules = 2;
struct AirfoilRuleName {
    const char* key;
    const char* label;
};
/// The code's ([0]) and the file section's ([1]) names.
const AirfoilRuleName& airfoilRule(std::size_t which);

/// A rule's value as the construction keeps it (a percentage as a fraction, a switch 0 or 1, a
/// choice its index), or none for a size that follows its rule.
std::optional<double> keptValue(const Construction& construction, Rule rule);
/// Sets a rule from its value as kept; none makes a size follow its rule and leaves any other
/// rule as it is.
void setKeptValue(Construction& construction, Rule rule, std::optional<double> value);
/// A rule's value as shown (a percentage as such, a switch 0 or 1, a choice its index), or
/// none for a size that follows its rule.
std::optional<double> shownValue(const Construction& construction, Rule rule);
/// Sets a rule from its value as shown; none makes a size follow its rule and leaves any
/// other rule as it is.
void setShownValue(Construction& construction, Rule rule, std::optional<double> value);

/// Why `value` (as shown) is not within the bounds of `rule`, naming the rule, the value and
/// its bounds in Spanish, the numbers with `format`; empty where it is.
std::string boundsProblem(Rule rule, double value,
                          const NumberFormat& format = NumberFormat::decimalPoint());
/// The first rule of `construction` shown in one of `groups` that is out of its bounds, as
/// boundsProblem says it; empty where all hold.
std::string boundsProblem(const Construction& construction, std::span<const RuleGroup> groups,
                          const NumberFormat& format = NumberFormat::decimalPoint());

/// The rule a size follows, as the outputs state it, its numbers with `format`.
std::string ruleText(Rule rule, const NumberFormat& format = NumberFormat::decimalPoint());

/// The rules a design is built with: those chosen, else the aircraft type's defaults.
Construction chosenOrTypeRules(const std::optional<Construction>& chosen,
                               std::optional<Option> aircraftType);

} // namespace trenquil
