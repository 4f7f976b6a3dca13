#pragma once

#include <array>
#include <string_view>
#include <variant>

namespace trenquil {

/// The thirteen number fields of the main window, by their design names.
enum class Field {
    MotorIntro,
    AreaIntro,
    AreaAla,
    EnvergaduraAla,
    CuerdaAla,
    AreaEst,
    EnvergaduraEst,
    CuerdaEst,
    ProfundidadEst,
    AreaDer,
    Timon,
    Cola,
    Morro,
};

/// The eight option buttons: input mode, aircraft type, tail-moment class.
enum class Option {
    OpcionMotor,
    OpcionArea,
    OpcionAcrobatico,
    OpcionNormal,
    OpcionVelero,
    MomentoCorto,
    MomentoNormal,
    MomentoLargo,
};

/// The aspect-ratio list, the one focus target that is neither a field nor an option.
enum class List {
    AlargamientoIntro,
};

/// Anything that MoveFocus can give the keyboard focus to.
using Control = std::variant<Field, Option, List>;

inline constexpr std::array allFields{
    Field::MotorIntro,     Field::AreaIntro, Field::AreaAla,        Field::EnvergaduraAla,
    Field::CuerdaAla,      Field::AreaEst,   Field::EnvergaduraEst, Field::CuerdaEst,
    Field::ProfundidadEst, Field::AreaDer,   Field::Timon,          Field::Cola,
    Field::Morro,
};

inline constexpr std::array allOptions{
    Option::OpcionMotor,  Option::OpcionArea,   Option::OpcionAcrobatico, Option::OpcionNormal,
    Option::OpcionVelero, Option::MomentoCorto, Option::MomentoNormal,    Option::MomentoLargo,
};

/// The ten fields that the sizing writes, in the order it writes them.
inline constexpr std::array resultFields{
    Field::EnvergaduraAla, Field::CuerdaAla,      Field::AreaEst, Field::EnvergaduraEst,
    Field::CuerdaEst,      Field::ProfundidadEst, Field::AreaDer, Field::Timon,
    Field::Cola,           Field::Morro,
};

/// The three groups of option buttons: selecting a button clears the others of its group.
enum class OptionGroup { InputMode, AircraftType, Moments };

/// What the program calls a field, everywhere it names it.
struct FieldFacts {
    /// As its window's objectName.
    std::string_view designName;
    /// In a message, as the window shows it: "«Cuerda» del ala".
    std::string_view messageName;
    /// For a screen reader: "Cuerda del ala".
    std::string_view spokenName;
    /// As the window's unit label writes it: "Cm.".
    std::string_view unit;
    /// On a paper plan, where a builder reads it: "Área del timón de profundidad".
    std::string_view paperName;
    /// The unit as a plan writes it: "cm", "dm²".
    std::string_view paperUnit;
};

struct OptionFacts {
    std::string_view designName;
    std::string_view spokenName;
    OptionGroup group;
};

const FieldFacts& facts(Field field);
const OptionFacts& facts(Option option);

/// The design name of a control, as its window's objectName.
std::string_view designName(Field field);
std::string_view designName(Option option);
std::string_view designName(List list);
std::string_view designName(const Control& control);

/// The aspect ratios the list offers, and what kind of model each suits ("Entrenador" for 8);
/// empty outside the list.
inline constexpr int lowestAspectRatio = 4;
inline constexpr int highestAspectRatio = 16;
std::string_view aspectRatioKind(int ratio);

/// What a screen reader says for the aspect-ratio list.
inline constexpr std::string_view aspectRatioSpokenName = "Alargamiento";

} // namespace trenquil
