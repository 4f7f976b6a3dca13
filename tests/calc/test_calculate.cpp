/*
 * Checks the design calculation on an in-memory sheet: the texts it writes, the messages and focus
 * moves it ends with, and the failures it throws. Most tests fill a sheet with a complete design,
 * change one thing, run `Calculate` and compare texts and events. The result fields are often
 * filled with a marker first, so that a field left alone can be told from one written.
 * `SizeSurfaces` is also run by itself, with the wing area and the design values set directly.
 * Expected numbers are written with a decimal point and converted by `inFormat` where the sheet
 * uses another format.
 */
#include "calc/calculate.h"
#include "calc/conversion_failure.h"
#include "calc/memory_sheet.h"
#include "calc/number_conventions.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace trenquil {
// Declared in the namespace of NumberFormat, because GoogleTest finds a PrintTo through its
// argument's namespace; failing parameters then print as their two separators.
void PrintTo(const NumberFormat& format, std::ostream* os)
{
    *os << '"' << format.decimalSeparator << "\" / \"" << format.groupSeparator << '"';
}
} // namespace trenquil

using namespace trenquil;
using Message = MemorySheet::Message;
using FocusMove = MemorySheet::FocusMove;

namespace {

// Expected texts are written with a decimal point; this gives them in the sheet's format.
std::string inFormat(std::string text, const NumberFormat& format)
{
    // Built up piece by piece, since a separator is a string and may be longer than one byte. Each
    // point is replaced, so "6.3" becomes "6,3" for a decimal comma; no group separators are
    // added.
    std::string out;
    for (const char c : text)
        out += c == '.' ? format.decimalSeparator : std::string(1, c);
    return out;
}

// The order is that of `resultFields`, and the expected lists below rely on it: the wing's span
// and chord come first and the nose moment last.
std::vector<std::string> resultTexts(const MemorySheet& sheet)
{
    std::vector<std::string> texts;
    for (const Field field : resultFields)
        texts.push_back(sheet.text(field));
    return texts;
}

// Takes the list by value, so the caller's expected texts stay in decimal-point form for the next
// format.
std::vector<std::string> inFormat(std::vector<std::string> texts, const NumberFormat& format)
{
    for (auto& text : texts)
        text = inFormat(text, format);
    return texts;
}

// Runs `call` and gives the failure it ended with, if any.
std::optional<ConversionFailure> failureOf(const std::function<void()>& call)
{
    // Only a ConversionFailure is caught; another exception passes through and fails the test. The
    // failure is returned as a copy, so it can be examined after the handler has ended.
    try {
        call();
    } catch (const ConversionFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

// Puts the same text in each result field. With a marker such as "old", a later comparison shows
// exactly which results a run wrote.
void fillResults(MemorySheet& sheet, const std::string& text)
{
    for (const Field field : resultFields)
        sheet.setText(field, text);
}

// Runs each test once per number format: the sheet is created in that format, and `f` converts an
// expected text to match.
class CalculateInFormat : public testing::TestWithParam<NumberFormat> {
protected:
    MemorySheet workedExample() { return trenquil::examples::workedExampleInputs(GetParam()); }
    std::string f(const std::string& text) { return inFormat(text, GetParam()); }
};

// The last format shares the decimal comma with the second but groups digits with a narrow
// no-break space, a character of several bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(Formats, CalculateInFormat,
                         testing::Values(NumberFormat::decimalPoint(), NumberFormat::decimalComma(),
                                         NumberFormat{",", "\u202F"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each has to be unique within the suite, so the
                             // separators themselves can't be used.
                             return info.index == 0   ? std::string("DecimalPoint")
                                    : info.index == 1 ? std::string("DecimalComma")
                                                      : std::string("NarrowSpaceGroups");
                         });

// The span is the root of 30 × 8 × 100, 154.9, cut to 154; the chord is 3000 / 154, 19.5, cut to
// 19. The tail area is 0.21 × 30 = 6.3. The last two texts are the chord times its coefficients:
// 2.5 × 19 = 47.5, and 1.4 × 19 = 26.6, cut to 26.
TEST_P(CalculateInFormat, WorkedExampleInAreaMode)
{
    MemorySheet sheet = workedExample();
    Calculate(sheet);
    EXPECT_TRUE(sheet.events().empty());
    EXPECT_EQ(sheet.text(Field::AreaAla), "30");
    EXPECT_EQ(sheet.text(Field::MotorIntro), f("4.58770223685452"));
    EXPECT_EQ(resultTexts(sheet), inFormat({"154", "19", "6.3", "43", "14.6511627906977", "1.26",
                                            "2.205", "0.77175", "47.5", "26"},
                                           GetParam()));
    EXPECT_EQ(sheet.values().AlargamientoEst, 3);
    EXPECT_EQ(sheet.values().CoefCola, 2.5f);
}

// A second run starts from the texts the first one wrote, the engine size among them, so this
// shows that nothing drifts from press to press.
TEST_P(CalculateInFormat, TwoPressesAndTypedOverResultsGiveTheSameTexts)
{
    MemorySheet sheet = workedExample();
    Calculate(sheet);
    const auto first = resultTexts(sheet);
    // This text is not a number: a calculation that read a result field before writing it would
    // fail or give different texts.
    fillResults(sheet, "999 typed");
    Calculate(sheet);
    EXPECT_EQ(resultTexts(sheet), first);
    Calculate(sheet);
    EXPECT_EQ(resultTexts(sheet), first);
}

// The derived area is written in full to AreaIntro, but the sizes are worked out from the copy in
// AreaAla. With a decimal comma that copy is 41, not 41.29.
TEST_P(CalculateInFormat, EngineModeDerivesTheArea)
{
    MemorySheet sheet = workedExample();
    sheet.select(Option::OpcionMotor);
    sheet.setText(Field::MotorIntro, "10");
    Calculate(sheet);
    EXPECT_TRUE(sheet.events().empty());
    EXPECT_EQ(sheet.text(Field::AreaIntro), f("41.2921230522904"));
    // The copy into AreaAla is a lenient read, which stops at a decimal comma.
    const bool point = GetParam().decimalSeparator == ".";
    EXPECT_EQ(sheet.text(Field::AreaAla), point ? "41.2921230522904" : "41");
    // Both copies give the same whole numbers: the span is 181.7 or 181.1 before it is cut, and
    // the chord 22.8 or 22.7. The tail area below keeps its decimals and shows the difference,
    // 0.21 × 41 being 8.61.
    EXPECT_EQ(sheet.text(Field::EnvergaduraAla), "181");
    EXPECT_EQ(sheet.text(Field::CuerdaAla), "22");
    EXPECT_EQ(sheet.text(Field::AreaEst), point ? f("8.67134584098098") : f("8.61"));
}

TEST_P(CalculateInFormat, AreaWithAFractionIsCopiedLeniently)
{
    MemorySheet sheet = workedExample();
    sheet.setText(Field::AreaIntro, f("30.5"));
    Calculate(sheet);
    const bool point = GetParam().decimalSeparator == ".";
    EXPECT_EQ(sheet.text(Field::AreaAla), point ? "30.5" : "30");
    // The engine size equals that of a plain 30, which shows that it is derived from the copy in
    // AreaAla and not from the text typed in AreaIntro.
    if (!point) {
        EXPECT_EQ(sheet.text(Field::MotorIntro), f("4.58770223685452"));
    }
}

// An aspect ratio of 0 stops the calculation, yet the engine text is already the new one. Moving
// the check ahead of that write would change what the user sees after the message.
TEST_P(CalculateInFormat, AreaModeRewritesTheEngineBeforeTheAspectCheck)
{
    MemorySheet sheet = workedExample();
    sheet.values().AlargamientoAla = 0;
    Calculate(sheet);
    EXPECT_EQ(sheet.text(Field::MotorIntro), f("4.58770223685452"));
    EXPECT_EQ(sheet.events(),
              (std::vector<MemorySheet::Event>{Message{"Falta Alargamiento", "¡Atencion!"},
                                               FocusMove{List::AlargamientoIntro}}));
}

// One way to spoil a complete design. `change` is applied last, `message` is the expected text and
// title, and `focus` names the control that should get the focus, be it an option, a field or a
// list.
struct StopCase {
    const char* name;
    std::function<void(MemorySheet&)> change;
    Message message;
    Control focus;
};

// Without this GoogleTest would print the raw bytes of the row, which say nothing about the case.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class Stops : public testing::TestWithParam<StopCase> {};

// Each row turns the worked example into a design that stops at one check.
INSTANTIATE_TEST_SUITE_P(
    Checks, Stops,
    testing::Values(StopCase{"M1_NoInputMode",
                             [](MemorySheet& s) { s.setState(Option::OpcionArea, false); },
                             {"Seleccione Area o Motor", "¡Atencion!"},
                             Option::OpcionArea},
                    StopCase{"M2_AreaFive",
                             [](MemorySheet& s) { s.setText(Field::AreaIntro, "5"); },
                             {"Falta Area", "¡Atencion!"},
                             Field::AreaIntro},
                    StopCase{"M3_EngineZeroPointFour",
                             [](MemorySheet& s) {
                                 // An engine of 0.4 still counts as missing; the threshold test
                                 // further down shows 0.41 getting past this check.
                                 s.select(Option::OpcionMotor);
                                 s.setText(Field::MotorIntro, "0.4");
                             },
                             {"Falta Motor", "¡Atencion!"},
                             Field::MotorIntro},
                    StopCase{"M4_NoAspectRatio",
                             [](MemorySheet& s) { s.values().AlargamientoAla = 0; },
                             {"Falta Alargamiento", "¡Atencion!"},
                             List::AlargamientoIntro},
                    StopCase{"M5_NoType",
                             [](MemorySheet& s) { s.setState(Option::OpcionNormal, false); },
                             {"Seleccione Tipo de avion", " Atencion"},
                             Option::OpcionNormal},
                    StopCase{"M6_NoMoment",
                             [](MemorySheet& s) { s.setState(Option::MomentoNormal, false); },
                             {"Seleccione Momento", " Atencion"},
                             Option::MomentoNormal},
                    StopCase{"M7_AcrobaticSeven",
                             [](MemorySheet& s) {
                                 // Seven is the first whole ratio refused for this type: six
                                 // passes in the boundary table below. The ratio has to be changed
                                 // along with the type, because the starting design's 8 would be
                                 // refused too and would not show the limit.
                                 s.select(Option::OpcionAcrobatico);
                                 s.values().AlargamientoAla = 7;
                             },
                             {"Alargamiento demasiado elevado para un Acrobatico", "Atencion"},
                             List::AlargamientoIntro},
                    StopCase{"M8_NormalNine",
                             [](MemorySheet& s) { s.values().AlargamientoAla = 9; },
                             {"Alargamiento no adecuado para un Sport", "Atencion"},
                             List::AlargamientoIntro},
                    StopCase{"M9_GliderEight",
                             [](MemorySheet& s) { s.select(Option::OpcionVelero); },
                             {"Alargamiento demasiado corto para un Velero", "Atencion"},
                             List::AlargamientoIntro}),
    [](const auto& info) { return std::string(info.param.name); });

// The message has to come before the focus move, and there must be no third event: comparing the
// whole event list checks the order and the count together.
TEST_P(Stops, ShowTheMessageThenMoveTheFocusAndWriteNoResult)
{
    MemorySheet sheet;
    sheet.setText(Field::AreaIntro, "30");
    sheet.select(Option::OpcionArea);
    sheet.values().AlargamientoAla = 8;
    sheet.select(Option::OpcionNormal);
    sheet.select(Option::MomentoNormal);
    fillResults(sheet, "old");
    // Applied after the design is complete, so the stop comes from this one change.
    GetParam().change(sheet);

    Calculate(sheet);

    EXPECT_EQ(sheet.events(),
              (std::vector<MemorySheet::Event>{GetParam().message, FocusMove{GetParam().focus}}));
    // The marker is still in each result field, so no size was written before the stop.
    EXPECT_EQ(resultTexts(sheet), std::vector<std::string>(resultFields.size(), "old"));
}

// With no input mode chosen, the area is still copied: AreaAla becomes "0" although the
// calculation then stops.
TEST(Calculate, FreshSheetStopsAtTheInputModeAndOnlyCopiesTheArea)
{
    MemorySheet sheet;
    MemorySheet fresh;
    Calculate(sheet);
    EXPECT_EQ(sheet.events(),
              (std::vector<MemorySheet::Event>{Message{"Seleccione Area o Motor", "¡Atencion!"},
                                               FocusMove{Option::OpcionArea}}));
    // A second, untouched sheet supplies the starting texts, so the test holds whatever those are,
    // and a stray write to a field other than AreaAla shows up.
    for (const Field field : allFields)
        EXPECT_EQ(sheet.text(field), field == Field::AreaAla ? "0" : fresh.text(field));
    EXPECT_EQ(sheet.values().AlargamientoEst, 3);
    EXPECT_EQ(sheet.values().CoefCola, 0);
}

// Neither sheet has an aspect ratio, so the calculation still stops, but at the next check.
// Getting that message, and not the one for a missing area or engine, proves the input was
// accepted. The limits themselves, 5 and 0.4, are among the stop cases above.
TEST(Calculate, ThresholdsJustAboveTheLimitsPass)
{
    MemorySheet area;
    area.setText(Field::AreaIntro, "5.01");
    area.select(Option::OpcionArea);
    Calculate(area);
    EXPECT_EQ(area.events().front(),
              (MemorySheet::Event{Message{"Falta Alargamiento", "¡Atencion!"}}));

    MemorySheet engine;
    engine.setText(Field::MotorIntro, "0.41");
    engine.select(Option::OpcionMotor);
    Calculate(engine);
    EXPECT_EQ(engine.events().front(),
              (MemorySheet::Event{Message{"Falta Alargamiento", "¡Atencion!"}}));
}

TEST(Calculate, TypeAgainstAspectRatioBoundaries)
{
    // Pairs on both sides of each limit: acrobatic designs pass up to 6, normal ones up to 8, and
    // gliders from 9. The rows with 16 and 4 lie well inside their ranges.
    const std::tuple<Option, int, bool> cases[] = {
        {Option::OpcionAcrobatico, 6, true}, {Option::OpcionAcrobatico, 7, false},
        {Option::OpcionNormal, 8, true},     {Option::OpcionNormal, 9, false},
        {Option::OpcionVelero, 9, true},     {Option::OpcionVelero, 8, false},
        {Option::OpcionVelero, 16, true},    {Option::OpcionAcrobatico, 4, true},
    };
    for (const auto& [type, aspect, passes] : cases) {
        MemorySheet sheet;
        sheet.setText(Field::AreaIntro, "30");
        sheet.select(Option::OpcionArea);
        sheet.values().AlargamientoAla = static_cast<std::int16_t>(aspect);
        sheet.select(type);
        sheet.select(Option::MomentoNormal);
        Calculate(sheet);
        EXPECT_EQ(sheet.events().empty(), passes) << designName(type) << ' ' << aspect;
        // The nose moment is the last result, so it is filled in for a design that passes and
        // still empty for one that was stopped.
        EXPECT_EQ(sheet.text(Field::Morro).empty(), !passes);
    }
}

TEST(Calculate, CoefficientsAndStabiliserAspect)
{
    struct Case {
        int aspect;
        Option moment;
        int est;
        double cola;
        double morro;
    };
    // The stabiliser's ratio is 3 for a wing ratio of 8, 4 for 9 to 11, and 5 for 12 and 14. At 4,
    // the short, normal and long moments give 3, 3.5 and 4. The long decimals are the exact values
    // of 1.7, 1.15 and 1.4 in single precision, so a coefficient kept in double precision would
    // not match.
    const Case cases[] = {
        {10, Option::MomentoLargo, 4, 4, 1.7000000476837158203125},
        {14, Option::MomentoCorto, 5, 3.5, 1.14999997615814208984375},
        {8, Option::MomentoNormal, 3, 2.5, 1.39999997615814208984375},
        {12, Option::MomentoLargo, 5, 4.5, 1.7000000476837158203125},
        {9, Option::MomentoCorto, 4, 3, 1.14999997615814208984375},
        {11, Option::MomentoNormal, 4, 3.5, 1.39999997615814208984375},
    };
    for (const auto& c : cases) {
        MemorySheet sheet;
        sheet.setText(Field::AreaIntro, "30");
        sheet.select(Option::OpcionArea);
        sheet.values().AlargamientoAla = static_cast<std::int16_t>(c.aspect);
        // A glider with a ratio of 8 is refused, yet that row's values are still expected: they
        // are set before the type is checked against the ratio.
        sheet.select(Option::OpcionVelero);
        sheet.select(c.moment);
        Calculate(sheet);
        EXPECT_EQ(sheet.values().AlargamientoEst, c.est) << c.aspect;
        EXPECT_EQ(static_cast<double>(sheet.values().CoefCola), c.cola) << c.aspect;
        EXPECT_EQ(static_cast<double>(sheet.values().CoefMorro), c.morro) << c.aspect;
    }
}

// The three values are set even though the design is refused, while the result fields keep their
// marker. Code that uses the values can't take them as a sign that the calculation finished.
TEST(Calculate, AcrobaticTwelveSetsTheValuesBeforeStopping)
{
    MemorySheet sheet;
    sheet.setText(Field::AreaIntro, "30");
    sheet.select(Option::OpcionArea);
    sheet.values().AlargamientoAla = 12;
    sheet.select(Option::OpcionAcrobatico);
    sheet.select(Option::MomentoCorto);
    fillResults(sheet, "old");
    Calculate(sheet);
    EXPECT_EQ(sheet.values().AlargamientoEst, 5);
    EXPECT_EQ(sheet.values().CoefCola, 3.5f);
    EXPECT_EQ(sheet.values().CoefMorro, 1.15f);
    EXPECT_EQ(std::get<Message>(sheet.events().front()).text,
              "Alargamiento demasiado elevado para un Acrobatico");
    EXPECT_EQ(resultTexts(sheet), std::vector<std::string>(resultFields.size(), "old"));
}

// One input that ends the calculation with an exception instead of a message. `field` is the field
// the failure names, which may differ from the one changed.
struct FailureCase {
    const char* name;
    std::function<void(MemorySheet&)> change;
    FailureKind kind;
    Field field;
    // The texts written before the failure, which are expected to stay; an empty list means that
    // no field changed at all.
    std::vector<std::pair<Field, std::string>> written;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Failures : public testing::TestWithParam<FailureCase> {};

// The last two rows differ in where the number gets too large. 1E999 can't be held in a double, so
// reading it fails and nothing is written. 1e200 can be read and copied, and the failure comes
// later, while the engine size is worked out from it.
INSTANTIATE_TEST_SUITE_P(
    Calculate, Failures,
    testing::Values(FailureCase{"EmptyEngineInAreaMode",
                                [](MemorySheet& s) {
                                    s.setText(Field::AreaIntro, "12.5");
                                    // The engine text is read even in area mode, where it would be
                                    // overwritten, so leaving it empty ends the calculation. The
                                    // area has been copied by then.
                                    s.setText(Field::MotorIntro, "");
                                },
                                FailureKind::NotANumber,
                                Field::MotorIntro,
                                {{Field::AreaAla, "12.5"}}},
                    FailureCase{"LettersInAreaInEngineMode",
                                [](MemorySheet& s) {
                                    s.select(Option::OpcionMotor);
                                    s.setText(Field::MotorIntro, "10");
                                    // The lenient copy turns letters into "0" without complaint;
                                    // the strict read of the same field is what fails.
                                    s.setText(Field::AreaIntro, "abc");
                                },
                                FailureKind::NotANumber,
                                Field::AreaIntro,
                                {{Field::AreaAla, "0"}}},
                    FailureCase{"AreaBeyondTheDoubleRange",
                                [](MemorySheet& s) { s.setText(Field::AreaIntro, "1E999"); },
                                FailureKind::BeyondRange,
                                Field::AreaIntro,
                                {}},
                    FailureCase{"ExponentialBeyondTheDoubleRange",
                                [](MemorySheet& s) { s.setText(Field::AreaIntro, "1e200"); },
                                FailureKind::BeyondRange,
                                Field::MotorIntro,
                                {{Field::AreaAla, "1E+200"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(Failures, EndTheCalculationWithEarlierWritesInPlace)
{
    MemorySheet sheet;
    sheet.setText(Field::AreaIntro, "30");
    sheet.select(Option::OpcionArea);
    sheet.values().AlargamientoAla = 8;
    sheet.select(Option::OpcionNormal);
    sheet.select(Option::MomentoNormal);
    fillResults(sheet, "old");
    GetParam().change(sheet);
    // Copied after the change, so this holds the sheet just as the calculation finds it. The
    // expected writes are added to it below, and then all fields are compared.
    MemorySheet before = sheet;

    const auto failure = failureOf([&] { Calculate(sheet); });

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), GetParam().kind);
    EXPECT_EQ(failure->field(), GetParam().field);
    // A failure is left to the caller to report: the sheet itself shows no message and moves no
    // focus.
    EXPECT_TRUE(sheet.events().empty());
    for (const auto& [field, text] : GetParam().written)
        before.setText(field, text);
    for (const Field field : allFields)
        EXPECT_EQ(sheet.text(field), before.text(field)) << designName(field);
}

// With a decimal comma "0,6e3" is 600 to a strict read, but the lenient copy stops at the comma
// and gives 0. The logarithm of that 0 fails, and the failure names AreaAla, where the 0 stands,
// not the field typed in.
TEST(Calculate, LenientCopyOfZeroFailsAtTheLogarithm)
{
    MemorySheet sheet(NumberFormat::decimalComma());
    sheet.setText(Field::AreaIntro, "0,6e3");
    sheet.select(Option::OpcionArea);
    const auto failure = failureOf([&] { Calculate(sheet); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), FailureKind::InvalidLogarithm);
    EXPECT_EQ(failure->field(), Field::AreaAla);
    EXPECT_EQ(sheet.text(Field::AreaAla), "0");
    EXPECT_EQ(sheet.text(Field::MotorIntro), "0");
}

// The inputs of `SizeSurfaces` and the ten texts it should write, in the order of `resultFields`.
// `cola` and `morro` are floats, as the design values are, because their rounding shows in the
// results.
struct Sizing {
    const char* area;
    int aspect;
    int est;
    float cola;
    float morro;
    std::vector<std::string> texts;
};

void PrintTo(const Sizing& c, std::ostream* os)
{
    *os << "area " << c.area << ", aspect ratio " << c.aspect;
}

class SizeSurfacesCases : public testing::TestWithParam<Sizing> {};

// In the second row the span is the root of 50 × 14 × 100, 264.6, cut to 264, and the chord is
// 5000 / 264, cut to 18; the tail moment is then 4 × 18 = 72. The three rows with an area of 32
// differ in their coefficients alone, so just the last two texts change.
INSTANTIATE_TEST_SUITE_P(Designs, SizeSurfacesCases,
                         testing::Values(Sizing{"30",
                                                8,
                                                3,
                                                2.5f,
                                                1.4f,
                                                {"154", "19", "6.3", "43", "14.6511627906977",
                                                 "1.26", "2.205", "0.77175", "47.5", "26"}},
                                         Sizing{"50",
                                                14,
                                                5,
                                                4.0f,
                                                1.4f,
                                                {"264", "18", "10.5", "72", "14.5833333333333",
                                                 "2.1", "3.675", "1.28625", "72", "25"}},
                                         Sizing{"32",
                                                8,
                                                3,
                                                2.0f,
                                                1.15f,
                                                {"160", "20", "6.72", "44", "15.2727272727273",
                                                 "1.344", "2.352", "0.8232", "40", "22"}},
                                         Sizing{"32",
                                                8,
                                                3,
                                                2.5f,
                                                1.4f,
                                                {"160", "20", "6.72", "44", "15.2727272727273",
                                                 "1.344", "2.352", "0.8232", "50", "27"}},
                                         Sizing{"32",
                                                8,
                                                3,
                                                3.0f,
                                                1.7f,
                                                {"160", "20", "6.72", "44", "15.2727272727273",
                                                 "1.344", "2.352", "0.8232", "60", "34"}}),
                         [](const auto& info) {
                             // Area and aspect ratio repeat between rows, so the nose moment is
                             // added to keep the names unique.
                             return "Area" + std::string(info.param.area) + "Aspect" +
                                    std::to_string(info.param.aspect) + "Morro" +
                                    info.param.texts.back();
                         });

// `Calculate` is not involved: the area goes straight into AreaAla and the values are set by hand.
// The areas are whole numbers, so the same text can be read in both formats.
TEST_P(SizeSurfacesCases, WriteTheTenTexts)
{
    for (const auto& format : {NumberFormat::decimalPoint(), NumberFormat::decimalComma()}) {
        MemorySheet sheet(format);
        sheet.setText(Field::AreaAla, GetParam().area);
        sheet.values() = {static_cast<std::int16_t>(GetParam().aspect),
                          static_cast<std::int16_t>(GetParam().est), GetParam().cola,
                          GetParam().morro};
        SizeSurfaces(sheet);
        EXPECT_EQ(resultTexts(sheet), inFormat(GetParam().texts, format));
    }
}

// The order shows where the exact chord is a whole number. For 7.56 at ratio 4 the span is 54, and
// 756 / 54 is exactly 14; 7.56 / 54 × 100 ends just below 14 in floating point and is cut to 13.
// Rearranging the formula would change the texts.
TEST(SizeSurfaces, ChordDividesBeforeMultiplying)
{
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"7.56", 4, "54", "13"},
        {"8.7", 4, "58", "15"},
        {"16.9", 10, "130", "12"},
        {"1000000000000", 8, "28284271", "3535533"},
    };
    for (const auto& [area, aspect, span, chord] : cases) {
        MemorySheet sheet;
        sheet.setText(Field::AreaAla, area);
        sheet.values() = {static_cast<std::int16_t>(aspect), 3, 2.5f, 1.4f};
        SizeSurfaces(sheet);
        EXPECT_EQ(sheet.text(Field::EnvergaduraAla), span) << area;
        EXPECT_EQ(sheet.text(Field::CuerdaAla), chord) << area;
    }
}

// In single precision 1.15 and 1.4 lie slightly below their decimal values, so with a chord of 20
// they give just under 23 and 28 and are cut to 22 and 27. 1.7 lies slightly above, and its 34
// survives.
TEST(SizeSurfaces, NoseMomentShowsTheSinglePrecisionCoefficient)
{
    const std::tuple<float, const char*, const char*> cases[] = {
        {1.15f, "20", "22"}, {1.4f, "20", "27"}, {1.7f, "20", "34"}, {1.4f, "19", "26"}};
    for (const auto& [coefficient, chord, nose] : cases) {
        MemorySheet sheet;
        // An area of 4 × chord² at aspect ratio 4 gives exactly that chord.
        const double c = std::stod(chord);
        // For a chord of 20 this is an area of 16: the span is the root of 16 × 4 × 100, 80, and
        // 1600 / 80 gives back 20.
        sheet.setText(Field::AreaAla, NumberText(4 * c * c / 100, sheet.numberFormat()));
        sheet.values() = {4, 3, 2.5f, coefficient};
        SizeSurfaces(sheet);
        // Asserted, because the expected nose moment means nothing with another chord.
        ASSERT_EQ(sheet.text(Field::CuerdaAla), chord);
        EXPECT_EQ(sheet.text(Field::Morro), nose) << coefficient;
    }
}

// Results are written one at a time, so a failure leaves the earlier ones new and the later ones
// old.
TEST(SizeSurfaces, FailuresLeaveLaterFieldsAlone)
{
    struct Case {
        const char* area;
        int aspect;
        FailureKind kind;
        Field field;
        std::vector<std::string> texts;
    };
    // An area of 0 gives a span of 0, and the chord then divides by it. With 0.01 the wing still
    // works, at a span of 2, but the tail's span, 0.79, is cut to 0 and its chord fails. In both
    // rows the failure names the field that holds the zero. The last two rows fail at the first
    // root, one on a negative value and one on overflow, so nothing is written.
    const Case cases[] = {
        {"0",
         8,
         FailureKind::DivisionByZero,
         Field::EnvergaduraAla,
         {"0", "old", "old", "old", "old", "old", "old", "old", "old", "old"}},
        {"0.01",
         4,
         FailureKind::DivisionByZero,
         Field::EnvergaduraEst,
         {"2", "0", "0.0021", "0", "old", "old", "old", "old", "old", "old"}},
        {"-30", 8, FailureKind::InvalidRoot, Field::AreaAla, std::vector<std::string>(10, "old")},
        {"1.7E+308", 16, FailureKind::BeyondRange, Field::AreaAla,
         std::vector<std::string>(10, "old")},
    };
    for (const auto& c : cases) {
        MemorySheet sheet;
        fillResults(sheet, "old");
        sheet.setText(Field::AreaAla, c.area);
        sheet.values() = {static_cast<std::int16_t>(c.aspect), 3, 2.5f, 1.4f};
        const DesignValues before = sheet.values();
        const auto failure = failureOf([&] { SizeSurfaces(sheet); });
        ASSERT_TRUE(failure) << c.area;
        EXPECT_EQ(failure->kind(), c.kind) << c.area;
        EXPECT_EQ(failure->field(), c.field) << c.area;
        EXPECT_EQ(resultTexts(sheet), c.texts) << c.area;
        // Sizing reads the design values but must not change them, even when it fails.
        EXPECT_EQ(sheet.values().CoefCola, before.CoefCola);
    }
}

} // namespace

// A value derived from the other input mode's field names the field the user typed in.
TEST(DerivedValues, NameTheFieldTheyCameFrom)
{
    MemorySheet sheet = examples::workedExampleInputs();
    // This area can be read as a double, but the engine size derived from it is out of range. The
    // failure therefore names MotorIntro, a field the user did not touch, and `source` leads back
    // to the area.
    sheet.setText(Field::AreaIntro, "1e308");
    const std::optional<ConversionFailure> failure = failureOf([&] { Calculate(sheet); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), FailureKind::BeyondRange);
    EXPECT_EQ(failure->field(), Field::MotorIntro);
    EXPECT_EQ(failure->source(), Field::AreaIntro);

    // The counterpart: here the typed text itself can't be read, so the failing field is already
    // the right one and `source` stays empty.
    MemorySheet plain = examples::workedExampleInputs();
    plain.setText(Field::AreaIntro, "1E999");
    const std::optional<ConversionFailure> typed = failureOf([&] { Calculate(plain); });
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->field(), Field::AreaIntro);
    EXPECT_EQ(typed->source(), std::nullopt);
}
