/*
 * Describes the construction rules in one constant table and reads, writes and checks a
 * Construction through it. A row holds a pointer to the member that stores the value, so one
 * visitor serves numbers, optional sizes, switches and choices alike. Values come in two scales:
 * keptValue and setKeptValue use the stored one, with percentages as fractions, while shownValue,
 * setShownValue and the table's bounds use the one the user sees. The setters report nothing about
 * a number out of bounds; boundsProblem is the separate check and answers with a message in
 * Spanish. Nothing here is mutable, so results depend on the arguments and the table alone.
 */
#include "plan/construction_rules.h"

#include "calc/lengths.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace trenquil {
namespace {

constexpr const char* sheetingNames[] = {"ninguno", "hasta_larguero", "todo"};
// Runs parallel to sheetingNames: entry i here is the text for the same choice as entry i there,
// so both arrays must be reordered or extended together.
constexpr const char* sheetingItems[] = {"Sin forrado", "Del borde de ataque al larguero",
                                         "En toda el ala"};
// Four names, so the WingShape row is bounded 0 to 3. A fifth shape needs that bound raised too,
// because setKeptValue clamps to it and would turn index 4 back into 3.
constexpr const char* wingShapeNames[] = {"rectangular", "trapezoidal", "dos_tramos", "eliptica"};
// Same order and length as wingShapeNames. The texts can be reworded freely, whereas the names
// above are what design files contain.
constexpr const char* wingShapeItems[] = {"Rectangular", "Trapezoidal",
                                          "Tramo central recto y puntas trapezoidales", "Elíptica"};
// Index 0 is the high wing and 1 the low one, which is the whole range the WingPosition row
// allows.
constexpr const char* wingPositionNames[] = {"alta", "baja"};
constexpr const char* wingPositionItems[] = {"Ala alta", "Ala baja"};

// Kept apart from the rules table because the airfoil has no Rule of its own. The order is part of
// the interface: callers ask airfoilRule for 0 to get the four-digit code's names and for 1 to get
// the file section's. The array's size comes from the header, so an extra entry does not compile
// until airfoilRules is raised.
constexpr AirfoilRuleName airfoilNames[airfoilRules] = {
    {"perfil", "Perfil NACA (cuatro cifras)"},
    {"perfil_fichero", "Perfil de un fichero .dat"},
};

using enum Rule;
using enum RuleUnit;
using enum RuleGroup;
using C = Construction;

// The bounds: sizes under 10 m, as no wing or fuselage built here is longer; sheet no thicker
// than the thickest sold; angles a builder sets by eye; stock sheets as sold; shares within the
// part they belong to; densities from the lightest balsa sold to the heaviest plywood, no film
// heavier than a glass cloth. Those that follow from the aeroplane (a spacing within the half
// span, a sheeting under a third of the section, formers closer than the fuselage is long) are
// checked as the parts are built.
// clang-format off
constexpr RuleFacts rules[] = {
    {RibSpacing,          "Separacion",              "separacion_costillas",     "Separación de costillas (mm)",         Millimetre, Wing,         &C::ribSpacing,          1,   10'000, nullptr,                true},
    {SparWidth,           "AnchoLarguero",           "ancho_larguero",           "Ancho del larguero (mm)",              Millimetre, Wing,         &C::sparWidth,           0.5, 100,    "envergadura / 250",    false},
    {SparHeight,          "AltoLarguero",            "alto_larguero",            "Alto del larguero (mm)",               Millimetre, Wing,         &C::sparHeight,          0.5, 100,    "alto / 10",            false},
    {SparPosition,        "PosicionLarguero",        "posicion_larguero",        "Larguero, % de la cuerda",             Percent,    Wing,         &C::sparPosition,        1,   99,     nullptr,                true},
    {SparWeb,             "AlmaMinima",              "alma_minima",              "Alma mínima entre muescas (mm)",       Millimetre, Wing,         &C::sparWeb,             0,   100,    nullptr,                false},
    {LeadingEdge,         "BordeAtaque",             "borde_ataque",             "Borde de ataque (mm)",                 Millimetre, Wing,         &C::leadingEdge,         1,   200,    "cuerda / 40",          false},
    {TrailingEdge,        "BordeSalida",             "borde_salida",             "Ancho del borde de salida (mm)",       Millimetre, Wing,         &C::trailingEdge,        1,   1000,   "cuerda / 10",          false},
    {RibFace,             "CaraCostilla",            "cara_costilla",            "Cara mínima de la costilla (mm)",      Millimetre, Wing,         &C::ribFace,             0.5, 20,     nullptr,                false},
    {Sheeting,            "Forrado",                 "forrado",                  "Forrado",                              Plain,      Wing,         &C::sheeting,            0,   2,      nullptr,                false, sheetingNames, sheetingItems},
    {SheetThickness,      "EspesorForrado",          "espesor_forrado",          "Espesor del forrado (mm)",             Millimetre, Wing,         &C::sheetThickness,      0,   25,     "1.5 mm hasta 2 m, 2 hasta 4 m, 3 más", false},
    {CapWidth,            "AnchoTapas",              "ancho_tapas",              "Ancho de las tapas de costilla (mm)",  Millimetre, Wing,         &C::capWidth,            1,   100,    nullptr,                false},
    {CentreBays,          "VanosCentrales",          "vanos_centrales",          "Vanos forrados en el centro, a cada lado", Plain,  Wing,         &C::centreBays,          0,   mostRibs / 2, nullptr,          false},
    {StockLength,         "LargoListones",           "largo_listones",           "Largo de los listones (mm)",           Millimetre, Wing,         &C::stockLength,         100, 10'000, nullptr,                false},
    {WingShape,           "FormaAla",                "forma_ala",                "Forma del ala en planta",              Plain,      Wing,         &C::wingShape,           0,   3,      nullptr,                false, wingShapeNames, wingShapeItems},
    {WingTaper,           "EstrechamientoAla",       "estrechamiento_ala",       "Estrechamiento del ala (punta / raíz)", Plain,     Wing,         &C::wingTaper,           0.2, 1,      nullptr,                false},
    {WingSweep,           "FlechaAla",               "flecha_ala",               "Flecha del borde de ataque (°)",       Degree,     Wing,         &C::wingSweep,           -10, 45,     nullptr,                false},
    {CentrePanel,         "TramoCentral",            "tramo_central",            "Tramo central, % de la media ala",     Percent,    Wing,         &C::centrePanel,         5,   95,     nullptr,                false},
    {OuterDihedral,       "DiedroExterior",          "diedro_exterior",          "Diedro añadido de las puntas (°)",     Degree,     Wing,         &C::outerDihedral,       0,   steepestDihedral, nullptr,      false},
    {TipWashout,          "TorsionPunta",            "torsion_punta",            "Torsión en la punta (°)",              Degree,     Wing,         &C::tipWashout,          0,   5,      nullptr,                false},
    {Dihedral,            "Diedro",                  "diedro",                   "Diedro por media ala (°)",             Degree,     JointAndTail, &C::dihedral,            0,   steepestDihedral, nullptr,      false},
    {JoinerBays,          "VanosUnion",              "vanos_union",              "Vanos de la unión a cada lado",        Plain,      JointAndTail, &C::joinerBays,          1,   mostRibs / 2, nullptr,          false},
    {Ailerons,            "Alerones",                "alerones",                 "Alerones",                             Plain,      JointAndTail, &C::ailerons,            0,   1,      nullptr,                true},
    {AileronChord,        "CuerdaAleron",            "cuerda_alerones",          "Alerones, % de la cuerda",             Percent,    JointAndTail, &C::aileronChord,        1,   49,     nullptr,                true},
    {AileronFrom,         "AleronDesde",             "alerones_desde",           "Alerones desde, % de la media ala",    Percent,    JointAndTail, &C::aileronFrom,         0,   99,     nullptr,                true},
    {AileronTo,           "AleronHasta",             "alerones_hasta",           "Alerones hasta, % de la media ala",    Percent,    JointAndTail, &C::aileronTo,           1,   100,    nullptr,                true},
    {FinAspectRatio,      "AlargamientoDeriva",      "alargamiento_deriva",      "Alargamiento de la deriva",            Plain,      JointAndTail, &C::finAspectRatio,      0.2, 10,     nullptr,                true},
    {FinTaper,            "EstrechamientoDeriva",    "estrechamiento_deriva",    "Estrechamiento de la deriva",          Plain,      JointAndTail, &C::finTaper,            0.1, 1,      nullptr,                true},
    {StabiliserTaper,     "EstrechamientoEstabilizador", "estrechamiento_estabilizador", "Estrechamiento del estabilizador", Plain, JointAndTail, &C::stabiliserTaper,  0.2, 1,      nullptr,                false},
    {TailSheet,           "EspesorCola",             "espesor_cola",             "Balsa de la cola (mm)",                Millimetre, JointAndTail, &C::tailSheet,           0.5, mostTailSheet, "cuerda / 25",   false},
    {ElevatorShare,       "ParteProfundidad",        "parte_profundidad",        "Timón de profundidad, % del estabilizador", Percent, Hidden,     &C::elevatorShare,       1,   99,     nullptr,                true},
    {RudderTravel,        "RecorridoDireccion",      "recorrido_direccion",      "Recorrido del timón de dirección (°)", Degree,     JointAndTail, &C::rudderTravel,        5,   45,     nullptr,                false},
    {ControlClearance,    "HolguraTimones",          "holgura_timones",          "Holgura entre timones (mm)",           Millimetre, JointAndTail, &C::controlClearance,    0.5, 20,     nullptr,                false},
    {Fuselage,            "Fuselaje",                "fuselaje",                 "Fuselaje de caja",                     Plain,      Body, &C::fuselage,     0,   1,      nullptr,                false},
    {WingPosition,        "PosicionAla",             "posicion_ala",             "Posición del ala",                     Plain,      Body, &C::wingPosition, 0,   1,      nullptr,                false, wingPositionNames, wingPositionItems},
    {WingIncidence,       "IncidenciaAla",           "incidencia_ala",           "Incidencia del ala (°)",               Degree,     Body, &C::wingIncidence,        -10, 10, nullptr,          false},
    {StabiliserIncidence, "IncidenciaEstabilizador", "incidencia_estabilizador", "Incidencia del estabilizador (°)",     Degree,     Body, &C::stabiliserIncidence,  -10, 10, nullptr,          false},
    {DownThrust,          "EmpujeAbajo",             "empuje_abajo",             "Motor hacia abajo (°)",                Degree,     Body, &C::downThrust,           -10, 10, nullptr,          false},
    {SideThrust,          "EmpujeDerecha",           "empuje_derecha",           "Motor a la derecha (°)",               Degree,     Body, &C::sideThrust,           -10, 10, nullptr,          false},
    {FuselageWidth,       "AnchoFuselaje",           "ancho_fuselaje",           "Ancho del fuselaje (mm)",              Millimetre, Body, &C::fuselageWidth,  1,   10'000, "cuerda / 3 o motor + 20 mm", false},
    {FuselageDepth,       "AltoFuselaje",            "alto_fuselaje",            "Alto del fuselaje (mm)",               Millimetre, Body, &C::fuselageDepth,  1,   10'000, "1.25 × ancho",       false},
    {FuselageSheet,       "EspesorFuselaje",         "espesor_fuselaje",         "Balsa del fuselaje (mm)",              Millimetre, Body, &C::fuselageSheet,  0.5, 25,     "alto / 40",          false},
    {FormerSpacing,       "SeparacionCuadernas",     "separacion_cuadernas",     "Separación de cuadernas (mm)",         Millimetre, Body, &C::formerSpacing,  1,   10'000, "2 × ancho",          false},
    {Doublers,            "Refuerzos",               "refuerzos",                "Refuerzos de contrachapado",           Plain,      Body, &C::doublers,       0,   1,      nullptr,              false},
    {WingBands,           "AlaConGomas",             "ala_con_gomas",            "Ala sujeta con gomas",                 Plain,      Body, &C::wingBands,      0,   1,      nullptr,              false},
    {WingDowel,           "EspigasAla",              "espigas_ala",              "Espigas del ala (mm)",                 Millimetre, Body, &C::wingDowel,      1,   50,     "5 mm hasta 1.5 m de envergadura, 6 más", false},
    {WingBolt,            "TornillosAla",            "tornillos_ala",            "Tornillos de nailon del ala (mm)",     Millimetre, Body, &C::wingBolt,       1,   50,     "5 mm hasta 1.5 m de envergadura, 6 más", false},
    {LandingGear,         "PlacaTren",               "placa_tren",               "Placa del tren de aterrizaje",         Plain,      Body, &C::landingGear,    0,   1,      nullptr,              false},
    {GearAhead,           "TrenDelante",             "tren_delante",             "Tren delante del centrado, % de la cuerda", Percent, Body, &C::gearAhead,   0,   100,    nullptr,              false},
    {GearBolt,            "TornillosTren",           "tornillos_tren",           "Tornillos del tren (mm)",              Millimetre, Body, &C::gearBolt,       1,   50,     "3 mm hasta 1.5 m de envergadura, 4 más", false},
    {MotorCircle,         "CirculoMotor",            "circulo_motor",            "Círculo de los tornillos del motor (mm)", Millimetre, Body, &C::motorCircle, 1, 1000,  "0.8 × ancho del motor; eléctrico 16 mm hasta 1 m de envergadura, 25 hasta 2 m, 32 más", false},
    {MotorBolts,          "TornillosMotor",          "tornillos_motor",          "Tornillos del motor",                  Plain,      Body, &C::motorBolts,     3,   12,     nullptr,              false},
    {MotorHole,           "AgujeroMotor",            "agujero_motor",            "Agujero de los tornillos del motor (mm)", Millimetre, Body, &C::motorHole,   0.5, 50,   "2.5 mm hasta 20 mm de círculo, 3.5 hasta 40, 4.5 más", false},
    {FittingPlywood,      "ContrachapadoPlacas",     "contrachapado_placas",     "Contrachapado de las placas (mm)",     Millimetre, Body, &C::fittingPlywood, 0.4, 25,     "el del cortafuegos", false},
    {HatchLip,            "PestanaEscotilla",        "pestana_escotilla",        "Pestaña del marco de la escotilla (mm)", Millimetre, Body, &C::hatchLip,     1,   100,    nullptr,              false},
    {ServoWidth,          "AnchoServo",              "ancho_servo",              "Ancho de los servos (mm)",             Millimetre, Body, &C::servoWidth,     5,   200,    "41 mm (estándar) desde 1 m de envergadura donde cabe de través, 23 (micro) si no", false},
    {SpliceCover,         "Cubrejunta",              "cubrejunta",               "Cubrejuntas de los laterales (mm)",    Millimetre, Body, &C::spliceCover,    5,   1000,   "12 × balsa del fuselaje", false},
    {BalsaWidth,          "AnchoBalsa",              "ancho_balsa",              "Ancho de la balsa (mm)",               Millimetre, Stock,        &StockRules::balsaWidth,    10, largestStock, nullptr,      false},
    {BalsaLength,         "LargoBalsa",              "largo_balsa",              "Largo de la balsa (mm)",               Millimetre, Stock,        &StockRules::balsaLength,   10, largestStock, nullptr,      false},
    {PlywoodWidth,        "AnchoContrachapado",      "ancho_contrachapado",      "Ancho del contrachapado (mm)",         Millimetre, Stock,        &StockRules::plywoodWidth,  10, largestStock, nullptr,      false},
    {PlywoodLength,       "LargoContrachapado",      "largo_contrachapado",      "Largo del contrachapado (mm)",         Millimetre, Stock,        &StockRules::plywoodLength, 10, largestStock, nullptr,      false},
    {PieceGap,            "SeparacionPiezas",        "separacion_piezas",        "Separación entre piezas (mm)",         Millimetre, Stock,        &StockRules::gap,           0,  50,     nullptr,              false},
    {Kerf,                "Corte",                   "corte",                    "Corte del láser (mm)",                 Millimetre, Stock,        &StockRules::kerf,          0,  2,      nullptr,              false},
    {BalsaDensity,        "DensidadBalsa",           "densidad_balsa",           "Densidad de la balsa (kg/m³)",         Plain,      Stock,        &C::balsaDensity,           40, 400,    nullptr,              false},
    {PlywoodDensity,      "DensidadContrachapado",   "densidad_contrachapado",   "Densidad del contrachapado (kg/m³)",   Plain,      Stock,        &C::plywoodDensity,         300, 1200,  nullptr,              false},
    {CoveringWeight,      "PesoEntelado",            "peso_entelado",            "Entelado (g/m² de superficie mojada)", Plain,      Stock,        &C::coveringWeight,         0,  500,    nullptr,              false},
    {GlueShare,           "Pegamento",               "pegamento",                "Pegamento, % del peso de la madera",   Percent,    Stock,        &C::glueShare,              0,  100,    nullptr,              false},
};
// clang-format on

constexpr bool inEnumOrder()
{
    // Each row must sit at the index equal to its enumerator's number, because facts() indexes the
    // table instead of searching it. Two swapped rows would otherwise give one rule the bounds,
    // label and member of another.
    for (std::size_t i = 0; i < std::size(rules); ++i)
        if (rules[i].rule != Rule(i))
            return false;
    // The loop only proves that the rows present are in place; a table lacking its last rows would
    // pass it. Comparing the sizes catches that. ruleCount is worked out from GlueShare, so a rule
    // added after it in the enum must also replace it in ruleCount.
    return std::size(rules) == ruleCount;
}
// Checked while compiling, so a row out of place stops the build instead of showing up as a wrong
// value in a design.
static_assert(inEnumOrder(), "one row per rule, in the enum's order");

// The factor from a value as kept to the value as shown. Only percentages differ: a kept 0.25 is
// shown as 25, while millimetres, degrees and plain numbers pass through with a factor of 1.
double scaleOf(RuleUnit unit)
{
    return unit == Percent ? 100 : 1;
}

// Writes a number for a message. It does no scaling, so `value` must already be in the shown unit:
// pass 25 for a quarter of the chord, not 0.25. The table's bounds can be passed as they stand.
std::string withUnit(double value, RuleUnit unit, const NumberFormat& format)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a unit is added to RuleUnit.
    switch (unit) {
    case Millimetre:
        // The only case handed to lengthText; nothing is appended to its result here, unlike for
        // percentages and degrees.
        return lengthText(value, LengthUnit::Millimetre, -1, format);
    case Percent:
        return numberText(value, format) + " %";
    case Degree:
        return numberText(value, format) + "°";
    case Plain:
        // Counts, ratios, switches and choices, and also the densities and the covering weight,
        // whose units stand in their labels. They leave the switch and are written as a bare
        // number.
        break;
    }
    return numberText(value, format);
}

} // namespace

// The span covers the static table, so it and references to its rows stay valid for the whole run.
// Walking it gives the rows in enum order, which is also the order in which boundsProblem looks
// for the first fault.
std::span<const RuleFacts> allRules()
{
    return rules;
}

// A direct index with no range check, which relies on the order asserted above. `rule` must be a
// real enumerator; a number cast to Rule has to be below ruleCount. The reference points into the
// static table and can be held.
const RuleFacts& facts(Rule rule)
{
    return rules[std::size_t(rule)];
}

// `which` must be below airfoilRules, as it is not checked here.
const AirfoilRuleName& airfoilRule(std::size_t which)
{
    return airfoilNames[which];
}

// Reads through the member pointer in the rule's row. Only a size that can follow its own rule may
// come back empty; the other kinds yield a number: a switch gives 0 or 1 and a choice its index,
// so a wing sheeted all over reads as 2.
std::optional<double> keptValue(const Construction& c, Rule rule)
{
    // The visitor's return type is written out because its branches return a double in some cases
    // and an optional in another, and std::visit needs one type for every alternative.
    return std::visit(
        [&](auto member) -> std::optional<double> {
            using Member = decltype(member);
            // Stock sizes live in the nested `stock` object, so their pointers cannot be applied
            // to the construction itself. The choice has to be made with `if constexpr`: an
            // ordinary `if` would compile each branch for every member type and fail. The last
            // branch takes plain numbers, switches and enums, all of which convert to double.
            if constexpr (std::is_same_v<Member, double StockRules::*>)
                return c.stock.*member;
            else if constexpr (std::is_same_v<Member, std::optional<double> Construction::*>)
                return c.*member;
            else
                return double(c.*member);
        },
        facts(rule).member);
}

// Writes `value` in the stored scale, so a percentage must arrive as a fraction. Numbers are
// stored as given, without a check against the row's bounds; only choices are forced into range,
// since an index past the enum would name nothing.
void setKeptValue(Construction& c, Rule rule, std::optional<double> value)
{
    // The row is held because the visitor needs its bounds as well as its member. Those bounds are
    // in the shown unit, which is no obstacle for the choices that use them here: their rows are
    // Plain, so both scales agree.
    const RuleFacts& row = facts(rule);
    // The last branch takes whatever the earlier ones leave, today the three enums. It clamps and
    // then drops the fraction: for the sheeting, bounded 0 to 2, a 7 becomes 2, -1 becomes 0 and
    // 1.8 becomes 1. A new member type added to RuleMember would land there too unless it gets its
    // own branch. For switches, any value other than 0 means on.
    std::visit(
        [&](auto member) {
            using Member = decltype(member);
            // Optional sizes must come before the test for an empty value, because for them empty
            // is meaningful: it clears the chosen size so that it follows its rule again. For the
            // other kinds that test returns early and leaves the member alone, which also makes it
            // sound to dereference `value` in the branches below it.
            if constexpr (std::is_same_v<Member, std::optional<double> Construction::*>)
                c.*member = value;
            else if (!value)
                return;
            else if constexpr (std::is_same_v<Member, double StockRules::*>)
                c.stock.*member = *value;
            else if constexpr (std::is_same_v<Member, double Construction::*>)
                c.*member = *value;
            else if constexpr (std::is_same_v<Member, bool Construction::*>)
                c.*member = *value != 0;
            else
                c.*member = std::remove_reference_t<decltype(c.*member)>(
                    int(std::clamp(*value, row.least, row.most)));
        },
        row.member);
}

// The inverse of setShownValue: a spar kept at 0.3 of the chord is shown as 30. Its result is on
// the same scale as the table's bounds, so it can go straight to boundsProblem.
std::optional<double> shownValue(const Construction& c, Rule rule)
{
    // An empty value is passed on as empty and not scaled, so a caller can tell a size that
    // follows its rule from one chosen as 0.
    const std::optional<double> kept = keptValue(c, rule);
    return kept ? std::optional(*kept * scaleOf(facts(rule).unit)) : std::nullopt;
}

// Takes the number as the user types it and leaves the storing to setKeptValue, including what an
// empty value does to each kind of member. Out-of-range numbers are not refused here.
void setShownValue(Construction& c, Rule rule, std::optional<double> value)
{
    // Divided, not multiplied by 0.01: 95 % is then the 0.95 typed, not 0.9500000000000001.
    const double scale = scaleOf(facts(rule).unit);
    // The scale is applied only where there is a value. An aileron chord typed as 25 is stored as
    // 0.25, and an empty field reaches setKeptValue as empty.
    setKeptValue(c, rule, value ? std::optional(*value / scale) : std::nullopt);
}

// An empty string means the value is within bounds, so callers test the text itself. `value` is in
// the shown unit: an aileron chord of 0.25 of the chord must be passed as 25, or it would fail the
// lower bound of 1.
std::string boundsProblem(Rule rule, double value, const NumberFormat& format)
{
    const RuleFacts& row = facts(rule);
    // Both ends are allowed, so a kerf of exactly 0 or 2 mm passes. The test asks whether the
    // value is inside, not whether it is outside, because every comparison with NaN is false: this
    // way NaN falls through to the message below, where the opposite test would let it pass.
    if (value >= row.least && value <= row.most)
        return {};
    // A value that is no number is named by its rule alone: "nan" reaches no output.
    if (!std::isfinite(value))
        return std::string("El valor de «") + row.label +
               "» no es un número y no se puede construir: debe estar entre " +
               withUnit(row.least, row.unit, format) + " y " +
               withUnit(row.most, row.unit, format) + ".";
    // Reached only by finite numbers, so the value can be quoted. An aileron chord of 60 is
    // reported with its label, the 60 % given and the limits 1 % and 49 %.
    return std::string("El valor de «") + row.label + "», " + withUnit(value, row.unit, format) +
           ", no se puede construir: debe estar entre " + withUnit(row.least, row.unit, format) +
           " y " + withUnit(row.most, row.unit, format) + ".";
}

// Checks a whole construction but reports one problem at a time, the first in table order whatever
// the order of `groups`. Rules outside `groups` are ignored, so the Hidden one is checked only if
// the caller lists that group.
std::string boundsProblem(const Construction& c, std::span<const RuleGroup> groups,
                          const NumberFormat& format)
{
    // Values are read with shownValue because the bounds are in that scale; a kept 0.3 would
    // otherwise be compared with limits such as 1 to 99. A size with no value follows its rule and
    // has no number to check, so it is skipped.
    for (const RuleFacts& row : rules)
        if (const std::optional<double> value = shownValue(c, row.rule);
            value && std::find(groups.begin(), groups.end(), row.group) != groups.end())
            if (std::string why = boundsProblem(row.rule, *value, format); !why.empty())
                return why;
    // Also the answer when `groups` is empty, since no row can then match.
    return {};
}

// Gives the text for a size left to its rule, with its decimal points replaced by the format's
// separator: with a comma, "1.25 × ancho" becomes "1,25 × ancho". A rule without such a text gives
// an empty string.
std::string ruleText(Rule rule, const NumberFormat& format)
{
    // byRule is null for rules that are not derived from anything, and a std::string must not be
    // built from a null pointer.
    std::string text = facts(rule).byRule ? facts(rule).byRule : "";
    // Only the numbers in a rule's text have a point.
    std::string written;
    // Every point is replaced, wherever it stands, so a text added to the table must not end in a
    // full stop or contain an abbreviation with one. The result is built in a second string, so
    // the separator need not be a single byte. Other characters, including the bytes of "×", are
    // copied unchanged.
    for (const char ch : text)
        written += ch == '.' ? format.decimalSeparator : std::string(1, ch);
    return written;
}

// The choice is all or nothing: chosen rules are returned whole, and no field of theirs is filled
// in from the aircraft type. The caller gets its own copy and can change it without touching
// `chosen`.
Construction chosenOrTypeRules(const std::optional<Construction>& chosen,
                               std::optional<Option> aircraftType)
{
    // value_or evaluates its argument first, so the type's defaults are built even when `chosen`
    // has a value. An empty `aircraftType` is handed on as it is, which leaves defaultsFor to
    // decide what a design without a type gets.
    return chosen.value_or(Construction::defaultsFor(aircraftType));
}

} // namespace trenquil
