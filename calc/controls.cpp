#include "calc/controls.h"

namespace trenquil {
namespace {

// One row a field, in the order of Field.
constexpr std::array<FieldFacts, allFields.size()> fieldFacts{{
    {"MotorIntro", "«Motor»", "Motor", "C.C."},
    {"AreaIntro", "«Area Total»", "Área total", "Dm2"},
    {"AreaAla", "«Area» del ala", "Área del ala", "Dm2"},
    {"EnvergaduraAla", "«Envergadura» del ala", "Envergadura del ala", "Cm."},
    {"CuerdaAla", "«Cuerda» del ala", "Cuerda del ala", "Cm."},
    {"AreaEst", "«Area» del estabilizador", "Área del estabilizador", "Dm2"},
    {"EnvergaduraEst", "«Envergadura» del estabilizador", "Envergadura del estabilizador", "Cm."},
    {"CuerdaEst", "«Cuerda» del estabilizador", "Cuerda del estabilizador", "Cm."},
    {"ProfundidadEst", "«Profundidad» del estabilizador", "Profundidad del estabilizador", "Cm."},
    {"AreaDer", "«Area» de la deriva", "Área de la deriva", "Dm2"},
    {"Timon", "«Area Timon» de la deriva", "Área del timón", "Dm2"},
    {"Cola", "«Cola» de los momentos", "Momento de cola", "Cm."},
    {"Morro", "«Morro» de los momentos", "Momento de morro", "Cm."},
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

} // namespace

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
