#include "calc/calculate.h"
#include "calc/controls.h"
#include "calc/conversion_failure.h"
#include "calc/failure_report.h"
#include "calc/flight.h"
#include "calc/floating_chars.h"
#include "calc/number_conventions.h"
#include "dxf/dxf_parts.h"
#include "plan/construction.h"
#include "plan/construction_rules.h"
#include "plan/design_flight.h"
#include "plan/design_geometry.h"
#include "plan/design_model.h"
#include "plan/parts.h"
#include "plan/sketch_record.h"
#include "web/web_sheet.h"

#include <algorithm>
#include <cmath>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trenquil {
namespace {

using emscripten::val;

// Names from the page are the controls' ids: one that no control has is the page's mistake.
Field fieldNamed(const std::string& name)
{
    for (const Field field : allFields)
        if (designName(field) == name)
            return field;
    throw std::invalid_argument("no field " + name);
}

Option optionNamed(const std::string& name)
{
    for (const Option option : allOptions)
        if (designName(option) == name)
            return option;
    throw std::invalid_argument("no option " + name);
}

// Why the page writes no DXF of `list`: a coordinate that is not finite or lies beyond
// ±10 km, which the DXF library's fixed buffers were never meant for, or a planform of no
// size, a design not calculated; empty where it writes one.
std::string notWritable(const PartsList& list)
{
    constexpr double largest = 1e7;
    const auto fits = [&](double v) { return std::isfinite(v) && std::abs(v) <= largest; };
    const auto pathFits = [&](const PartPath& path) {
        for (const PartPoint& p : path.points)
            if (!fits(p.x) || !fits(p.y))
                return false;
        return true;
    };
    for (const Part& part : list.parts) {
        if (part.drawnAs && (boxOf(part).width() == 0 || boxOf(part).height() == 0))
            return "No se guarda el DXF: el ala o el estabilizador no tienen tamaño. Calcule el "
                   "diseño antes (CALCULAR).";
        bool all = !part.neutralPoint || (fits(part.neutralPoint->x) && fits(part.neutralPoint->y));
        for (const PartOutline& outline : part.outlines)
            all = all && pathFits(outline.path);
        for (const PartMark& mark : part.marks)
            all = all && pathFits(mark.path);
        if (!all)
            return "No se guarda el DXF: «" + part.name +
                   "» tendría una medida de más de 10 km, que el DXF no admite.";
    }
    return {};
}

// Where the sketch drew a surface's outline, mm at 1:20, as the desktop's plan takes it to draw
// the surface's parts in; none where the sketch stopped before it.
struct DrawnBox {
    double left = 0, top = 0, width = 0, height = 0;
};

std::optional<DrawnBox> drawnBox(const std::vector<SurfaceOperation>& elements, PlanElement element)
{
    const auto i = static_cast<std::size_t>(element);
    if (i >= elements.size())
        return std::nullopt;
    const SurfaceOperation& op = elements[i];
    const double x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
    return DrawnBox{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

// Whether the rib stations stand too close at 1:20 to draw apart: the desktop's plan leaves
// them out where its widest bay is under 0.75 mm on paper.
bool ribsTooCloseAtSketchScale(const BuildParts& parts)
{
    const std::vector<double>& x = parts.ribStations;
    double widest = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        widest = std::max(widest, x[i] - x[i - 1]);
    return widest / sketchScale < 0.75;
}

val rgbOf(const Rgb& colour)
{
    return val::array(std::vector<int>{colour.red, colour.green, colour.blue});
}

// What a file of `list` leaves out, said as the desktop's command line says it when it writes
// one: the parts where the rules allow none, the fuselage where it cannot be built; empty when
// nothing is left out.
std::string partsNotice(const PartsList& list, const std::string& output)
{
    if (!list.build)
        return "Sin piezas de construcción: " + list.problem + " " + output +
               " lleva los contornos, sin las piezas.";
    if (!list.build->fuselageProblem.empty())
        return "Sin fuselaje: " + list.build->fuselageProblem + " " + output +
               " lleva el ala y la cola, sin el fuselaje.";
    return {};
}

// The main window's design as the page holds it, and its CALCULAR.
class WebDesign {
public:
    WebDesign(const std::string& decimal, const std::string& group) : m_sheet({decimal, group}) {}

    void setText(const std::string& field, const std::string& text)
    {
        m_sheet.setText(fieldNamed(field), text);
    }
    std::string text(const std::string& field) const { return m_sheet.text(fieldNamed(field)); }
    void setSelected(const std::string& option, bool selected)
    {
        m_sheet.setSelected(optionNamed(option), selected);
    }
    /// AlargamientoIntro_Click: the chosen item's index.
    void chooseAspectRatio(int index)
    {
        m_sheet.values().AlargamientoAla = static_cast<std::int16_t>(index + 4);
    }

    /// Command1_Click: Calculate, then what the page shows in order (messages, focus moves),
    /// the report of a conversion failure, and the note of a read stopped at a comma.
    val calculate()
    {
        // The field the input mode reads leniently, as it was read.
        const std::optional<Field> input =
            m_sheet.state(Option::OpcionMotor) == Selected  ? std::optional(Field::MotorIntro)
            : m_sheet.state(Option::OpcionArea) == Selected ? std::optional(Field::AreaIntro)
                                                            : std::nullopt;
        const std::string read = input ? m_sheet.text(*input) : std::string();
        val result = val::object();
        try {
            Calculate(m_sheet);
        } catch (const ConversionFailure& failure) {
            result.set("failure", failureReport(failure, FailedAction::Calculation, m_sheet));
        }
        val events = val::array();
        for (const WebSheet::Event& event : m_sheet.takeEvents()) {
            val shown = val::object();
            if (event.focus) {
                shown.set("focus", std::string(designName(*event.focus)));
            } else {
                shown.set("text", event.text);
                shown.set("title", event.title);
            }
            events.call<void>("push", shown);
        }
        result.set("events", events);
        if (input && m_sheet.text(*input) == read)
            if (const auto number = LenientReadStopsAtComma(read)) {
                val hint = val::object();
                hint.set("field", std::string(designName(*input)));
                hint.set("text", "Se ha leído " + std::string(*number) +
                                     ": escriba los decimales con punto");
                result.set("hint", hint);
            }
        return result;
    }

    /// The flight figures below the results, as the command line gives them: at the weight of
    /// the parts the type's rules build, or the type's estimate, with their weight and balance;
    /// or why there are none.
    val flight() const
    {
        PlanValues values;
        const DesignModel model = DesignModel::of(SketchRecord::drawn(m_sheet, values));
        val lines = val::array();
        for (const std::string& line :
             designFlightLines(model.designFlight(), m_sheet.numberFormat()))
            lines.call<void>("push", line);
        return lines;
    }

    /// DIBUJAR's drawing, the one the desktop's sketch records: its operations in millimetres
    /// and, where a field stopped it, the report of the failure.
    val drawing() const
    {
        PlanValues values;
        const SketchRecord record = SketchRecord::drawn(m_sheet, values);
        val operations = val::array();
        for (const SurfaceOperation& operation : record.drawing.elements()) {
            val shown = val::object();
            shown.set("kind", operation.kind == SurfaceOperation::Line  ? "line"
                              : operation.kind == SurfaceOperation::Box ? "box"
                                                                        : "circle");
            shown.set("x1", operation.x1);
            shown.set("y1", operation.y1);
            shown.set("x2", operation.x2);
            shown.set("y2", operation.y2);
            shown.set("radius", operation.radius);
            shown.set("colour",
                      val::array(std::vector<int>{operation.colour.red, operation.colour.green,
                                                  operation.colour.blue}));
            operations.call<void>("push", shown);
        }
        val result = val::object();
        result.set("operations", operations);
        if (record.stopped)
            result.set("failure", failureReport(*record.stopped, FailedAction::Sketch, m_sheet));
        return result;
    }

    /// The parts the 1:20 plan draws on the planform, with the aircraft type's rules, in the
    /// sketch's millimetres: each line in its kind's pen (colour, width in mm, style 0 to 3 for
    /// solid, dash, dash-dot and dot, `square` ends or not) and the plan's order, the balance
    /// band and the neutral point, placed in the outlines the sketch drew as the desktop's plan
    /// places them; none where the sketch stopped. With what it leaves out, where the rules
    /// allow no parts.
    val planParts() const
    {
        PlanValues values;
        const SketchRecord record = SketchRecord::drawn(m_sheet, values);
        val result = val::object();
        val lines = val::array();
        val bands = val::array();
        val points = val::array();
        result.set("lines", lines);
        result.set("bands", bands);
        result.set("points", points);
        if (record.stopped)
            return result;
        const std::vector<SurfaceOperation> elements = record.drawing.elements();
        const PartsList list = partsOf(record);
        std::vector<const KindStyle*> order;
        for (const KindStyle& style : kindStyles)
            if (style.onPlan.drawn)
                order.push_back(&style);
        std::stable_sort(order.begin(), order.end(), [](const KindStyle* a, const KindStyle* b) {
            return a->onPlan.over < b->onPlan.over;
        });
        if (!list.build)
            result.set("notice", partsNotice(list, "El plano"));
        const bool ribsApart = !list.build || !ribsTooCloseAtSketchScale(*list.build);
        for (const Part& part : list.parts) {
            if (!part.drawnAs)
                continue;
            const std::optional<DrawnBox> r = drawnBox(elements, *part.drawnAs);
            if (!r)
                continue;
            const PartBox box = boxOf(part);
            const auto place = [&](const PartPoint& p) {
                return std::pair(r->left + (p.x - box.left) * r->width / box.width(),
                                 r->top + (p.y - box.top) * r->height / box.height());
            };
            if (part.band) {
                PartBox across = boxOf(part.outlines.front().path);
                for (const PartOutline& outline : part.outlines)
                    across = united(across, boxOf(outline.path));
                const auto [x1, y1] = place({across.left, part.band->first});
                const auto [x2, y2] = place({across.right, part.band->second});
                val band = val::object();
                band.set("x1", x1);
                band.set("y1", y1);
                band.set("x2", x2);
                band.set("y2", y2);
                band.set("colour", rgbOf(styleOf(Kind::BalanceBand).onPlan.colour));
                bands.call<void>("push", band);
            }
            std::vector<std::pair<Kind, const PartPath*>> paths;
            for (const PartOutline& outline : part.outlines)
                paths.emplace_back(kindOf(part, outline), &outline.path);
            for (const PartMark& mark : part.marks)
                if (mark.kind != Kind::RibStation || ribsApart)
                    paths.emplace_back(mark.kind, &mark.path);
            for (const KindStyle* style : order)
                for (const auto& [kind, path] : paths) {
                    if (kind != style->kind)
                        continue;
                    std::vector<double> xy;
                    for (const PartPoint& p : path->points) {
                        const auto [x, y] = place(p);
                        xy.push_back(x);
                        xy.push_back(y);
                    }
                    val line = val::object();
                    line.set("points", val::array(xy));
                    line.set("closed", path->closed);
                    line.set("colour", rgbOf(style->onPlan.colour));
                    line.set("width", style->onPlan.width);
                    line.set("style", static_cast<int>(style->onPlan.style));
                    line.set("square", style->onPlan.end == LineEnd::Square);
                    lines.call<void>("push", line);
                }
            if (part.neutralPoint) {
                const auto [x, y] = place(*part.neutralPoint);
                val point = val::object();
                point.set("x", x);
                point.set("y", y);
                point.set("colour", rgbOf(styleOf(Kind::NeutralPoint).onPlan.colour));
                points.call<void>("push", point);
            }
        }
        return result;
    }

    /// "Guardar contornos DXF (1:1)" of the fields as they stand, with the aircraft type's
    /// rules: the text the desktop's DXF writer writes, from the same entities' writer, as the
    /// bytes of its code page (valid until the next call), with what it leaves out; or, where
    /// the sketch stopped or the parts cannot be written, why not.
    val dxf()
    {
        PlanValues values;
        const SketchRecord record = SketchRecord::drawn(m_sheet, values);
        val result = val::object();
        if (record.stopped) {
            result.set("failure", failureReport(*record.stopped, FailedAction::Sketch, m_sheet));
            return result;
        }
        const Construction construction = chosenOrTypeRules(std::nullopt, record.aircraftType());
        const PartsList list = partsOf(record);
        if (const std::string problem = notWritable(list); !problem.empty()) {
            result.set("failure", problem);
            return result;
        }
        DL_Dxf dxf;
        DxfTextStream dw(DL_Codes::AC1015);
        beginDxf(dxf, dw, partLayers());
        writePartEntities(dxf, dw, list, {}, construction);
        endDxf(dxf, dw);
        m_dxf = dw.text();
        if (const std::string notice = partsNotice(list, "El DXF"); !notice.empty())
            result.set("notice", notice);
        result.set("bytes",
                   val(emscripten::typed_memory_view(
                       m_dxf.size(), reinterpret_cast<const unsigned char*>(m_dxf.data()))));
        return result;
    }

    /// The results as the 1:20 plan lists them: each field's name and unit on paper, and its
    /// value to two decimals with the page's decimal mark, or its text where it is no number.
    val results() const
    {
        const SketchRecord record = SketchRecord::of(m_sheet);
        val lines = val::array();
        for (const Field field : resultFields) {
            val line = val::object();
            line.set("name", std::string(facts(field).paperName));
            std::string text = m_sheet.text(field);
            if (const std::optional<double> x = record.number(field)) {
                char digits[400];
                const auto written =
                    toChars(digits, digits + sizeof digits, *x, std::chars_format::fixed, 2);
                text.assign(digits, written.ptr);
                if (const std::size_t point = text.find('.'); point != std::string::npos)
                    text.replace(point, 1, m_sheet.numberFormat().decimalSeparator);
            }
            line.set("text", text);
            line.set("unit", std::string(facts(field).paperUnit));
            lines.call<void>("push", line);
        }
        return lines;
    }

    /// The design values as opening a design file leaves them: all 0 but the aspect ratio
    /// chosen (0 for none).
    void putValues(int aspectRatio)
    {
        m_sheet.values() = DesignValues{};
        m_sheet.values().AlargamientoAla = static_cast<std::int16_t>(aspectRatio);
    }

    /// How the page writes numbers, for the design file it saves.
    val numberFormat() const
    {
        val format = val::object();
        format.set("decimal", m_sheet.numberFormat().decimalSeparator);
        format.set("group", m_sheet.numberFormat().groupSeparator);
        return format;
    }

    /// A text of a design file written with `decimal` and `group`, as the page writes numbers,
    /// the same conversion the desktop makes when it opens a design.
    std::string textFromFile(const std::string& text, const std::string& decimal,
                             const std::string& group) const
    {
        return textInFormat(text, {decimal, group}, m_sheet.numberFormat());
    }

private:
    /// Every part the outputs draw, with the aircraft type's rules, from the design's model.
    static PartsList partsOf(const SketchRecord& record) { return DesignModel::of(record).parts(); }

    WebSheet m_sheet;
    std::string m_dxf;
};

} // namespace
} // namespace trenquil

EMSCRIPTEN_BINDINGS(trenquil)
{
    emscripten::class_<trenquil::WebDesign>("WebDesign")
        .constructor<std::string, std::string>()
        .function("setText", &trenquil::WebDesign::setText)
        .function("text", &trenquil::WebDesign::text)
        .function("setSelected", &trenquil::WebDesign::setSelected)
        .function("chooseAspectRatio", &trenquil::WebDesign::chooseAspectRatio)
        .function("calculate", &trenquil::WebDesign::calculate)
        .function("flight", &trenquil::WebDesign::flight)
        .function("drawing", &trenquil::WebDesign::drawing)
        .function("results", &trenquil::WebDesign::results)
        .function("dxf", &trenquil::WebDesign::dxf)
        .function("planParts", &trenquil::WebDesign::planParts)
        .function("putValues", &trenquil::WebDesign::putValues)
        .function("numberFormat", &trenquil::WebDesign::numberFormat)
        .function("textFromFile", &trenquil::WebDesign::textFromFile);
}
