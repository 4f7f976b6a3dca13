#include "ui/main_window/form1_layout.h"

#include <QStringList>

namespace trenquil {
namespace {

using enum ControlKind;

constexpr FontSpec defaultFont{};
constexpr FontSpec bold825{"MS Sans Serif", 8.25, true, false};
constexpr FontSpec bold975{"MS Sans Serif", 9.75, true, false};
constexpr FontSpec bold12{"MS Sans Serif", 12, true, false};
constexpr FontSpec italic825{"MS Sans Serif", 8.25, false, true};
constexpr FontSpec boldItalic825{"MS Sans Serif", 8.25, true, true};
constexpr FontSpec boldItalic975{"MS Sans Serif", 9.75, true, true};
constexpr FontSpec arialItalic825{"Arial", 8.25, false, true};
constexpr FontSpec arialBoldItalic825{"Arial", 8.25, true, true};

constexpr Qt::Alignment centred = Qt::AlignHCenter;
constexpr std::nullopt_t onWindow = std::nullopt;
constexpr Qt::Alignment right = Qt::AlignRight;

// A result block: a header across it, then rows of name label, field and unit label.
struct ResultRow {
    int y;
    const char* label;
    const char* labelText;
    Field field;
    const char* unit;
    const char* unitText;
    int tabPosition;
};

struct ResultBlock {
    const char* header;
    const char* headerText;
    int x;
    int y;
    QColor colour;
    Qt::Alignment fieldAlignment;
    std::vector<ResultRow> rows;
};

const std::vector<ResultBlock>& resultBlocks()
{
    // The tables keep one row a control, as designed.
    // clang-format off
    static const std::vector<ResultBlock> blocks{
        {"Label1_0", "A L A", 240, 3960, QColor(192, 255, 255), right,
         {{4320, "Label4", "Area", Field::AreaAla, "L", "Dm2", 9},
          {4560, "Label2", "Envergadura", Field::EnvergaduraAla, "Label14", "Cm.", 10},
          {4800, "Label3", "Cuerda", Field::CuerdaAla, "Label15_0", "Cm.", 11}}},
        {"Label1_1", "ESTABILIZADOR", 3000, 3960, QColor(128, 255, 255), Qt::AlignLeft,
         {{4320, "Label7", "Area", Field::AreaEst, "Label19", "Dm2", 16},
          {4560, "Label5", "Envergadura", Field::EnvergaduraEst, "Label18", "Cm.", 17},
          {4800, "Label6", "Cuerda", Field::CuerdaEst, "Label15_1", "Cm.", 18},
          {5040, "Label8", "Profundidad", Field::ProfundidadEst, "Label15_3", "Cm.", 20}}},
        {"Label1_2", "DERIVA", 240, 5400, QColor(0, 255, 255), Qt::AlignLeft,
         {{5760, "Label11", "Area", Field::AreaDer, "Label21", "Dm2", 23},
          {6000, "Label9", "Area Timon", Field::Timon, "Label23", "Dm2", 24}}},
        {"Label1_3", "Momentos", 3000, 5400, QColor(0, 192, 192), Qt::AlignLeft,
         {{5760, "Label12", "Cola", Field::Cola, "Label20", "Cm.", 27},
          {6000, "Label10", "Morro", Field::Morro, "Label15_2", "Cm.", 26}}},
    };
    // clang-format on
    return blocks;
}

std::vector<ControlSpec> buildLayout()
{
    const QColor headerText(0, 0, 192);
    // clang-format off
    std::vector<ControlSpec> controls{
        {"Image1", Picture, {}, 360, 120, 2250, 390},
        {"Label29", Label, "Trenquil", 2880, 120, 1935, 495, onWindow, boldItalic825,
         {}, QColor(0, 0, 192), centred},
        {"Image2", Picture, {}, 4920, 120, 480, 480},
        {"Label30", Label, "Versión 1.0", 4440, 720, 975, 255, onWindow, italic825,
         QColor(192, 192, 192), QColor(0, 0, 128)},
        // A line has a place and a length; the height is its width of 2 pixels.
        {"Line1", Line, {}, 360, 840, 4320 - 360, 0, onWindow, defaultFont, {}, QColor(0, 0, 255)},

        {Option::OpcionMotor, RadioButton, {}, 240, 1440, 255, 375, onWindow, defaultFont, {}, {},
         Qt::AlignLeft, false, 34},
        {"eti1", Label, "Motor", 600, 1440, 855, 255, onWindow, bold12},
        {Field::MotorIntro, TextField, "0", 1560, 1440, 855, 360, onWindow, boldItalic975, {}, {},
         right, false, 3},
        {"Label17", Label, "C.C.", 2400, 1560, 495, 255, onWindow, italic825, {}, {}, centred},
        {Option::OpcionArea, RadioButton, {}, 240, 1800, 255, 375, onWindow, defaultFont, {}, {},
         Qt::AlignLeft, false, 40},
        {"eti2", Label, "Area Total", 600, 1800, 735, 255, onWindow, bold12},
        {Field::AreaIntro, TextField, "0", 1560, 1800, 855, 360, onWindow, boldItalic975, {}, {},
         right, false, 1},
        {"Label16", Label, "Dm2", 2400, 1920, 495, 255, onWindow, italic825, {}, {}, centred},
        {"Label13", Label, "Alargamiento", 840, 2280, 1455, 255, onWindow, bold975, {}, {},
         centred},
        {List::AlargamientoIntro, ComboBox, {}, 840, 2520, 1455, 315, onWindow,
         arialBoldItalic825, {}, {}, Qt::AlignLeft, false, 2},

        {Frame::Frame1, GroupBox, "Tipo de Avion", 3000, 1320, 1335, 1575, onWindow, bold825},
        {Option::OpcionAcrobatico, RadioButton, {}, 120, 360, 255, 255, Frame::Frame1,
         defaultFont, {}, {}, Qt::AlignLeft, false, 50},
        {"Label22", Label, "Acrobatico", 360, 360, 855, 255, Frame::Frame1},
        {Option::OpcionNormal, RadioButton, {}, 120, 720, 255, 255, Frame::Frame1, defaultFont,
         {}, {}, Qt::AlignLeft, false, 51},
        {"Label24", Label, "Normal", 360, 720, 735, 255, Frame::Frame1},
        {Option::OpcionVelero, RadioButton, {}, 120, 1080, 255, 255, Frame::Frame1, defaultFont,
         {}, {}, Qt::AlignLeft, false, 52},
        {"Label25", Label, "Velero", 360, 1080, 735, 255, Frame::Frame1},

        {Frame::Frame2, GroupBox, "Momentos", 4440, 1320, 975, 1575, onWindow, bold825},
        {Option::MomentoCorto, RadioButton, {}, 120, 360, 255, 255, Frame::Frame2, defaultFont,
         {}, {}, Qt::AlignLeft, false, 57},
        {"Label26", Label, "Corto", 360, 360, 495, 255, Frame::Frame2},
        {Option::MomentoNormal, RadioButton, {}, 120, 720, 255, 255, Frame::Frame2, defaultFont,
         {}, {}, Qt::AlignLeft, false, 58},
        {"Label27", Label, "Normal", 360, 720, 495, 255, Frame::Frame2},
        {Option::MomentoLargo, RadioButton, {}, 120, 1080, 255, 255, Frame::Frame2, defaultFont,
         {}, {}, Qt::AlignLeft, false, 59},
        {"Label28", Label, "Largo", 360, 1080, 495, 255, Frame::Frame2},

        {Command::Command1, PushButton, "CALCULAR", 240, 3240, 2415, 495, onWindow, bold975, {}, {},
         Qt::AlignLeft, false, 4},
        {Command::Command2, PushButton, "DIBUJAR", 3000, 3240, 2415, 495, onWindow, bold975, {}, {},
         Qt::AlignLeft, false, 5},
    };
    // clang-format on

    for (const ResultBlock& block : resultBlocks()) {
        controls.push_back({block.header, Label, block.headerText, block.x, block.y, 2415, 375,
                            std::nullopt, bold12, block.colour, headerText, centred, true});
        for (const ResultRow& row : block.rows) {
            controls.push_back({row.label,
                                Label,
                                row.labelText,
                                block.x,
                                row.y,
                                1215,
                                255,
                                std::nullopt,
                                bold825,
                                block.colour,
                                {},
                                Qt::AlignLeft,
                                true});
            controls.push_back({row.field,
                                TextField,
                                {},
                                block.x + 1320,
                                row.y,
                                615,
                                285,
                                std::nullopt,
                                boldItalic825,
                                {},
                                {},
                                block.fieldAlignment,
                                false,
                                row.tabPosition});
            controls.push_back({row.unit,
                                Label,
                                row.unitText,
                                block.x + 1920,
                                row.y,
                                495,
                                255,
                                std::nullopt,
                                arialItalic825,
                                {},
                                {},
                                Qt::AlignLeft,
                                true});
        }
    }
    return controls;
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

std::string_view designName(const ControlKey& key)
{
    return std::visit(
        Overloaded{
            [](const char* name) { return std::string_view(name); },
            [](Command c) {
                return std::string_view(c == Command::Command1 ? "Command1" : "Command2");
            },
            [](Frame f) { return std::string_view(f == Frame::Frame1 ? "Frame1" : "Frame2"); },
            [](auto control) { return trenquil::designName(control); }},
        key);
}

QString accessibleName(const ControlSpec& control)
{
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    if (const auto* field = std::get_if<Field>(&control.key))
        return text(facts(*field).spokenName) + ", " + text(facts(*field).unit);
    if (const auto* option = std::get_if<Option>(&control.key))
        return text(facts(*option).spokenName);
    if (std::holds_alternative<List>(control.key))
        return text(aspectRatioSpokenName);
    if (std::holds_alternative<Command>(control.key))
        return control.text;
    return {};
}

const std::vector<ControlSpec>& form1Layout()
{
    static const std::vector<ControlSpec> layout = buildLayout();
    return layout;
}

const QStringList& aspectRatioItems()
{
    // The number, then the kind of model, aligned as designed: "8   Entrenador", "10 MotoVelero".
    static const QStringList items = [] {
        QStringList list;
        for (int ratio = lowestAspectRatio; ratio <= highestAspectRatio; ++ratio) {
            const std::string_view kind = aspectRatioKind(ratio);
            list << QString::number(ratio) + (ratio < 10 ? "   " : " ") +
                        QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
        }
        return list;
    }();
    return items;
}

} // namespace trenquil
