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
constexpr Qt::Alignment right = Qt::AlignRight;

// A result block: a header across it, then rows of name label, field and unit label.
struct ResultRow {
    int y;
    const char* label;
    const char* labelText;
    const char* field;
    const char* unit;
    const char* unitText;
    int tabPosition;
    const char* accessibleName;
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
    static const std::vector<ResultBlock> blocks{
        {"Label1_0", "A L A", 240, 3960, QColor(192, 255, 255), right,
         {{4320, "Label4", "Area", "AreaAla", "L", "Dm2", 9, "Área del ala, Dm2"},
          {4560, "Label2", "Envergadura", "EnvergaduraAla", "Label14", "Cm.", 10,
           "Envergadura del ala, Cm."},
          {4800, "Label3", "Cuerda", "CuerdaAla", "Label15_0", "Cm.", 11, "Cuerda del ala, Cm."}}},
        {"Label1_1", "ESTABILIZADOR", 3000, 3960, QColor(128, 255, 255), Qt::AlignLeft,
         {{4320, "Label7", "Area", "AreaEst", "Label19", "Dm2", 16, "Área del estabilizador, Dm2"},
          {4560, "Label5", "Envergadura", "EnvergaduraEst", "Label18", "Cm.", 17,
           "Envergadura del estabilizador, Cm."},
          {4800, "Label6", "Cuerda", "CuerdaEst", "Label15_1", "Cm.", 18,
           "Cuerda del estabilizador, Cm."},
          {5040, "Label8", "Profundidad", "ProfundidadEst", "Label15_3", "Cm.", 20,
           "Profundidad del estabilizador, Cm."}}},
        {"Label1_2", "DERIVA", 240, 5400, QColor(0, 255, 255), Qt::AlignLeft,
         {{5760, "Label11", "Area", "AreaDer", "Label21", "Dm2", 23, "Área de la deriva, Dm2"},
          {6000, "Label9", "Area Timon", "Timon", "Label23", "Dm2", 24, "Área del timón, Dm2"}}},
        {"Label1_3", "Momentos", 3000, 5400, QColor(0, 192, 192), Qt::AlignLeft,
         {{5760, "Label12", "Cola", "Cola", "Label20", "Cm.", 27, "Momento de cola, Cm."},
          {6000, "Label10", "Morro", "Morro", "Label15_2", "Cm.", 26, "Momento de morro, Cm."}}},
    };
    return blocks;
}

std::vector<ControlSpec> buildLayout()
{
    const QColor headerText(0, 0, 192);
    std::vector<ControlSpec> controls{
        {"Image1", Picture, {}, 360, 120, 2250, 390},
        {"Label29", Label, "Trenquil", 2880, 120, 1935, 495, nullptr, boldItalic825,
         {}, QColor(0, 0, 192), centred},
        {"Image2", Picture, {}, 4920, 120, 480, 480},
        {"Label30", Label, "Versión 1.0", 4440, 720, 975, 255, nullptr, italic825,
         QColor(192, 192, 192), QColor(0, 0, 128)},
        // A line has a place and a length; the height is its width of 2 pixels.
        {"Line1", Line, {}, 360, 840, 4320 - 360, 0, nullptr, defaultFont, {}, QColor(0, 0, 255)},

        {"OpcionMotor", RadioButton, {}, 240, 1440, 255, 375, nullptr, defaultFont, {}, {},
         Qt::AlignLeft, false, 34, "Modo de entrada: Motor"},
        {"eti1", Label, "Motor", 600, 1440, 855, 255, nullptr, bold12},
        {"MotorIntro", TextField, "0", 1560, 1440, 855, 360, nullptr, boldItalic975, {}, {}, right,
         false, 3, "Motor, C.C."},
        {"Label17", Label, "C.C.", 2400, 1560, 495, 255, nullptr, italic825, {}, {}, centred},
        {"OpcionArea", RadioButton, {}, 240, 1800, 255, 375, nullptr, defaultFont, {}, {},
         Qt::AlignLeft, false, 40, "Modo de entrada: Área total"},
        {"eti2", Label, "Area Total", 600, 1800, 735, 255, nullptr, bold12},
        {"AreaIntro", TextField, "0", 1560, 1800, 855, 360, nullptr, boldItalic975, {}, {}, right,
         false, 1, "Área total, Dm2"},
        {"Label16", Label, "Dm2", 2400, 1920, 495, 255, nullptr, italic825, {}, {}, centred},
        {"Label13", Label, "Alargamiento", 840, 2280, 1455, 255, nullptr, bold975, {}, {}, centred},
        {"AlargamientoIntro", ComboBox, {}, 840, 2520, 1455, 315, nullptr, arialBoldItalic825, {},
         {}, Qt::AlignLeft, false, 2, "Alargamiento"},

        {"Frame1", GroupBox, "Tipo de Avion", 3000, 1320, 1335, 1575, nullptr, bold825},
        {"OpcionAcrobatico", RadioButton, {}, 120, 360, 255, 255, "Frame1", defaultFont, {}, {},
         Qt::AlignLeft, false, 50, "Tipo de avión: Acrobático"},
        {"Label22", Label, "Acrobatico", 360, 360, 855, 255, "Frame1"},
        {"OpcionNormal", RadioButton, {}, 120, 720, 255, 255, "Frame1", defaultFont, {}, {},
         Qt::AlignLeft, false, 51, "Tipo de avión: Normal"},
        {"Label24", Label, "Normal", 360, 720, 735, 255, "Frame1"},
        {"OpcionVelero", RadioButton, {}, 120, 1080, 255, 255, "Frame1", defaultFont, {}, {},
         Qt::AlignLeft, false, 52, "Tipo de avión: Velero"},
        {"Label25", Label, "Velero", 360, 1080, 735, 255, "Frame1"},

        {"Frame2", GroupBox, "Momentos", 4440, 1320, 975, 1575, nullptr, bold825},
        {"MomentoCorto", RadioButton, {}, 120, 360, 255, 255, "Frame2", defaultFont, {}, {},
         Qt::AlignLeft, false, 57, "Momentos: Corto"},
        {"Label26", Label, "Corto", 360, 360, 495, 255, "Frame2"},
        {"MomentoNormal", RadioButton, {}, 120, 720, 255, 255, "Frame2", defaultFont, {}, {},
         Qt::AlignLeft, false, 58, "Momentos: Normal"},
        {"Label27", Label, "Normal", 360, 720, 495, 255, "Frame2"},
        {"MomentoLargo", RadioButton, {}, 120, 1080, 255, 255, "Frame2", defaultFont, {}, {},
         Qt::AlignLeft, false, 59, "Momentos: Largo"},
        {"Label28", Label, "Largo", 360, 1080, 495, 255, "Frame2"},

        {"Command1", PushButton, "CALCULAR", 240, 3240, 2415, 495, nullptr, bold975, {}, {},
         Qt::AlignLeft, false, 4, "CALCULAR"},
        {"Command2", PushButton, "DIBUJAR", 3000, 3240, 2415, 495, nullptr, bold975, {}, {},
         Qt::AlignLeft, false, 5, "DIBUJAR"},
    };

    for (const ResultBlock& block : resultBlocks()) {
        controls.push_back({block.header, Label, block.headerText, block.x, block.y, 2415, 375,
                            nullptr, bold12, block.colour, headerText, centred, true});
        for (const ResultRow& row : block.rows) {
            controls.push_back({row.label, Label, row.labelText, block.x, row.y, 1215, 255,
                                nullptr, bold825, block.colour, {}, Qt::AlignLeft, true});
            controls.push_back({row.field, TextField, {}, block.x + 1320, row.y, 615, 285, nullptr,
                                boldItalic825, {}, {}, block.fieldAlignment, false,
                                row.tabPosition, row.accessibleName});
            controls.push_back({row.unit, Label, row.unitText, block.x + 1920, row.y, 495, 255,
                                nullptr, arialItalic825, {}, {}, Qt::AlignLeft, true});
        }
    }
    return controls;
}

} // namespace

const std::vector<ControlSpec>& form1Layout()
{
    static const std::vector<ControlSpec> layout = buildLayout();
    return layout;
}

const QStringList& aspectRatioItems()
{
    static const QStringList items{
        "4   FunFly",     "5   Acrobático", "6   Acrobático", "7   Sport",     "8   Entrenador",
        "9   Entrenador", "10 MotoVelero",  "11 MotoVelero",  "12 Velero",     "13 Velero",
        "14 Velero",      "15 Velero",      "16 Velero",
    };
    return items;
}

} // namespace trenquil
