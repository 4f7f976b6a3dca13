#include "calc/controls.h"

namespace trenquil {

std::string_view designName(Field field)
{
    switch (field) {
    case Field::MotorIntro: return "MotorIntro";
    case Field::AreaIntro: return "AreaIntro";
    case Field::AreaAla: return "AreaAla";
    case Field::EnvergaduraAla: return "EnvergaduraAla";
    case Field::CuerdaAla: return "CuerdaAla";
    case Field::AreaEst: return "AreaEst";
    case Field::EnvergaduraEst: return "EnvergaduraEst";
    case Field::CuerdaEst: return "CuerdaEst";
    case Field::ProfundidadEst: return "ProfundidadEst";
    case Field::AreaDer: return "AreaDer";
    case Field::Timon: return "Timon";
    case Field::Cola: return "Cola";
    case Field::Morro: return "Morro";
    }
    return {};
}

std::string_view designName(Option option)
{
    switch (option) {
    case Option::OpcionMotor: return "OpcionMotor";
    case Option::OpcionArea: return "OpcionArea";
    case Option::OpcionAcrobatico: return "OpcionAcrobatico";
    case Option::OpcionNormal: return "OpcionNormal";
    case Option::OpcionVelero: return "OpcionVelero";
    case Option::MomentoCorto: return "MomentoCorto";
    case Option::MomentoNormal: return "MomentoNormal";
    case Option::MomentoLargo: return "MomentoLargo";
    }
    return {};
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
