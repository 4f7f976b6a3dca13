#include "calc/controls.h"

namespace trenquil {
namespace {

// One row a field, in the order of Field: design name, name in messages, for a screen reader,
// window unit, name and unit on paper.
constexpr std::array<FieldFacts, allFields.size()> fieldFacts{{
    {"MotorIntro", "«Motor»", "Motor", "C.C.", "Cilindrada", "c.c."},
    {"AreaIntro", "«Area Total»", "Área total", "Dm2", "Superficie alar total", "dm²"},
    {"AreaAla", "«Area» del ala", "Área del ala", "Dm2", "Superficie del ala", "dm²"},
    {"EnvergaduraAla", "«Envergadura» del ala", "Envergadura del ala", "Cm.", "Envergadura del ala",
     "cm"},
    {"CuerdaAla", "«Cuerda» del ala", "Cuerda del ala", "Cm.", "Cuerda del ala", "cm"},
    {"AreaEst", "«Area» del estabilizador", "Área del estabilizador", "Dm2",
     "Área del estabilizador", "dm²"},
    {"EnvergaduraEst", "«Envergadura» del estabilizador", "Envergadura del estabilizador", "Cm.",
     "Envergadura del estabilizador", "cm"},
    {"CuerdaEst", "«Cuerda» del estabilizador", "Cuerda del estabilizador", "Cm.",
     "Cuerda del estabilizador", "cm"},
    {"ProfundidadEst", "«Profundidad» del estabilizador", "Profundidad del estabilizador", "Cm.",
     "Área del timón de profundidad", "dm²"},
    {"AreaDer", "«Area» de la deriva", "Área de la deriva", "Dm2", "Área de la deriva", "dm²"},
    {"Timon", "«Area Timon» de la deriva", "Área del timón", "Dm2", "Área del timón de dirección",
     "dm²"},
    {"Cola", "«Cola» de los momentos", "Momento de cola", "Cm.", "Momento de cola", "cm"},
    {"Morro", "«Morro» de los momentos", "Momento de morro", "Cm.", "Momento de morro", "cm"},
}};

// One row an option button, in the order of Option.
constexpr std::array<OptionFacts, allOptions.size()> optionFacts{{
    {"OpcionMotor", "Modo de entrada: Motor", OptionGroup::InputMode},
    {"OpcionArea", "Modo de entrada: Área total", OptionGroup::InputMode},
    {"OpcionAcrobatico", "Tipo de avión: Acrobático", OptionGroup::AircraftType},
    {"OpcionNormal", "Tipo de avión: Normal", OptionGroup::AircraftType},
    {"OpcionVelero", "Tipo de avión: Velero", OptionGroup::AircraftType},
    {"MomentoCorto", "Momentos: Corto", OptionGroup::Moments},
    {"MomentoNormal", "Momentos: Normal", OptionGroup::Moments},
    {"MomentoLargo", "Momentos: Largo", OptionGroup::Moments},
}};

constexpr std::array<std::string_view, highestAspectRatio - lowestAspectRatio + 1> aspectKinds{
    "FunFly",     "Acrobático", "Acrobático", "Sport",  "Entrenador", "Entrenador", "MotoVelero",
    "MotoVelero", "Velero",     "Velero",     "Velero", "Velero",     "Velero",
};

} // namespace

std::string_view aspectRatioKind(int ratio)
{
    if (ratio < lowestAspectRatio || ratio > highestAspectRatio)
        return {};
    return aspectKinds[static_cast<std::size_t>(ratio - lowestAspectRatio)];
}

const FieldFacts& facts(Field field)
{
    return fieldFacts[static_cast<std::size_t>(field)];
}

const OptionFacts& facts(Option option)
{
    return optionFacts[static_cast<std::size_t>(option)];
}

std::string_view designName(Field field)
{
    return facts(field).designName;
}

std::string_view designName(Option option)
{
    return facts(option).designName;
}

std::string_view designName(List)
{
    return "AlargamientoIntro";
}

std::string_view designName(const Control& control)
{
    return std::visit([](auto c) { return designName(c); }, control);
}

} // namespace trenquil
