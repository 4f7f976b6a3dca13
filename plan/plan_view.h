#pragma once

#include "calc/design_sheet.h"
#include "plan/drawing_surface.h"

#include <cstdint>

namespace trenquil {

/// The five 16-bit values a sketch window keeps, in centimetres like the fields.
struct PlanValues {
    std::int16_t OrigenX = 0;
    std::int16_t OrigenY = 0;
    std::int16_t DesplazamientoEst = 0;
    std::int16_t MomentoCola = 0;
    std::int16_t CuartoCuerdaAla = 0;
};

inline constexpr Rgb outlineColour{60, 0, 0};
inline constexpr Rgb tailMomentColour{0, 128, 0};
inline constexpr Rgb quarterChordColour{128, 0, 128};
inline constexpr Rgb noseMomentColour{0, 128, 128};

/// The five elements the load step draws, in the order it draws them: each is one drawing
/// operation, so a drawing that stopped holds the elements before the failing one.
enum class PlanElement { Wing, Stabiliser, TailMoment, QuarterChordMark, NoseMoment };

/// The sketch window's load step: draws the plan view at 1:20 from six sizing fields of
/// `sheet` onto `surface`, setting `values` as it goes. Stops at the first ConversionFailure,
/// which it lets through: the elements drawn before it stay drawn, later ones are not drawn.
void DrawPlanView(const DesignSheet& sheet, DrawingSurface& surface, PlanValues& values);

} // namespace trenquil
