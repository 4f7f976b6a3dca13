// Runs CALCULAR on each design of its input and writes everything the calculation left, so that
// the output of the desktop's build and of the web's can be compared byte for byte.
//
// Input: one design a line, tab-separated: the decimal mark ("." or ","), the input mode, the
// aircraft type and the moment class (a design name, or "-" for none), the aspect-ratio list's
// index (-1 for none chosen), the text of MotorIntro and that of AreaIntro.

#include "calc/calculate.h"
#include "calc/conversion_failure.h"
#include "calc/failure_report.h"
#include "calc/memory_sheet.h"
#include "calc/number_conventions.h"
#include "plan/construction.h"
#include "plan/design_flight.h"
#include "plan/sketch_record.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace trenquil;

namespace {

std::vector<std::string> columns(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (true) {
        const std::size_t tab = line.find('\t', begin);
        out.push_back(line.substr(begin, tab - begin));
        if (tab == std::string::npos)
            return out;
        begin = tab + 1;
    }
}

// A float's bits, which say its rounding exactly (the web's library has no std::bit_cast).
std::uint32_t bitsOf(float x)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

void select(MemorySheet& sheet, const std::string& name)
{
    for (const Option option : allOptions)
        if (designName(option) == name)
            sheet.select(option);
}

void run(const std::vector<std::string>& design, std::ostream& out)
{
    const NumberFormat format =
        design[0] == "," ? NumberFormat::decimalComma() : NumberFormat::decimalPoint();
    MemorySheet sheet(format);
    for (std::size_t i = 1; i <= 3; ++i)
        select(sheet, design[i]);
    const int index = std::stoi(design[4]);
    if (index >= 0)
        sheet.values().AlargamientoAla = static_cast<std::int16_t>(index + 4);
    sheet.setText(Field::MotorIntro, design[5]);
    sheet.setText(Field::AreaIntro, design[6]);
    try {
        Calculate(sheet);
    } catch (const ConversionFailure& failure) {
        out << "fallo: " << failureReport(failure, FailedAction::Calculation, sheet) << '\n';
    }
    for (const Field field : allFields)
        out << designName(field) << '=' << sheet.text(field) << '\n';
    const DesignValues& values = sheet.values();
    out << "AlargamientoEst=" << values.AlargamientoEst << " CoefCola=" << bitsOf(values.CoefCola)
        << " CoefMorro=" << bitsOf(values.CoefMorro) << '\n';
    for (const MemorySheet::Event& event : sheet.events()) {
        if (const auto* message = std::get_if<MemorySheet::Message>(&event))
            out << "mensaje: " << message->text << " | " << message->title << '\n';
        else
            out << "foco: " << designName(std::get<MemorySheet::FocusMove>(event).control) << '\n';
    }
    // The flight figures at the type's estimate: the calculation's alone, the same bits on every
    // processor (the parts' weight rests on the clipping library's own arcs, which the system's
    // C library computes).
    PlanValues planValues;
    const SketchRecord record = SketchRecord::drawn(sheet, planValues);
    const FlightRead flight =
        flightOf(record, Construction::defaultsFor(record.aircraftType()), std::nullopt);
    if (!flight.figures)
        out << "vuelo: " << flight.problem << '\n';
    else
        for (const std::string& line : flightLines(*flight.figures, format))
            out << "vuelo: " << line << '\n';
    // DIBUJAR's drawing, to the float's bits.
    for (const SurfaceOperation& operation : record.drawing.operations())
        out << "dibujo: " << int(operation.kind) << ' ' << bitsOf(operation.x1) << ' '
            << bitsOf(operation.y1) << ' ' << bitsOf(operation.x2) << ' ' << bitsOf(operation.y2)
            << ' ' << bitsOf(operation.radius) << '\n';
    if (record.stopped)
        out << "dibujo parado: " << failureReport(*record.stopped, FailedAction::Sketch, sheet)
            << '\n';
}

} // namespace

int main()
{
    std::string line;
    int count = 0;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> design = columns(line);
        if (design.size() != 7) {
            std::cerr << "line " << count + 1 << ": 7 columns expected\n";
            return 1;
        }
        std::ostringstream out;
        out << "# " << ++count << '\n';
        run(design, out);
        std::cout << out.str();
    }
    return 0;
}
