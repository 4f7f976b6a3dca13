#include "plan/part_kinds.h"

#include "plan/plan_view.h"

namespace trenquil {
namespace {

constexpr Rgb dark{90, 90, 90};
constexpr Rgb hinge{220, 0, 120};
constexpr Rgb bandEdge{230, 120, 0};

constexpr KindPen none{};
constexpr KindPen pen(Rgb colour, double width, int over, LineStyle style = LineStyle::Solid)
{
    return {true, colour, width, style, over, LineEnd::Flat};
}
// A 1:1 line that meets another at a corner without a notch.
constexpr KindPen squared(Rgb colour, double width, int over, LineStyle style = LineStyle::Solid)
{
    return {true, colour, width, style, over, LineEnd::Square};
}

} // namespace

// The 1:20 plan draws the planform's outlines with the sketch (so not here), and the parts
// beside it each in its own colour; the 1:1 templates cut every outline in the sketch's
// outline colour, one part a sheet.
constexpr std::array<KindStyle, kindCount> kindStyles{{
    {Kind::Wing, "ALA", 1, none, squared(outlineColour, 0.4, 6), "Ala"},
    {Kind::Stabiliser, "ESTABILIZADOR", 5, none, squared(outlineColour, 0.4, 6), "Estabilizador"},
    {Kind::Fin, "DERIVA", 4, pen({0, 0, 160}, 0.25, 4), squared(outlineColour, 0.4, 6), "Deriva"},
    {Kind::Rib, "COSTILLAS", 1, pen({200, 0, 0}, 0.15, 4), squared(outlineColour, 0.4, 6),
     "Costilla"},
    // Parts the 1:1 templates and the DXF carry, not the 1:20 plan.
    {Kind::Gauge, "GALGA", 6, none, squared(outlineColour, 0.4, 6), "Galga de diedro"},
    {Kind::Joiner, "UNION", 30, none, squared(outlineColour, 0.4, 6), "Unión"},
    {Kind::Aileron, "ALERONES", 3, pen({0, 150, 255}, 0.25, 3), squared({0, 150, 255}, 0.4, 3),
     "Alerón"},
    {Kind::Rudder, "TIMON", 2, pen({150, 0, 220}, 0.25, 5), squared({150, 0, 220}, 0.4, 4),
     "Timón de dirección"},
    // The 1:20 plan shows the elevator by its hinge on the sketch's stabiliser.
    {Kind::Elevator, "PROFUNDIDAD", 3, none, squared(outlineColour, 0.4, 6),
     "Timón de profundidad"},
    // The fuselage's pieces to cut: at 1:1 and in the DXF; the 1:20 plan shows its side view.
    {Kind::Fuselage, "FUSELAJE", 32, none, squared(outlineColour, 0.4, 6), "Lateral del fuselaje"},
    {Kind::Doubler, "FUSELAJE", 32, none, squared(outlineColour, 0.4, 6), "Refuerzo"},
    {Kind::Firewall, "CUADERNAS", 34, none, squared(outlineColour, 0.4, 6), "Cortafuegos"},
    {Kind::Former, "CUADERNAS", 34, none, squared(outlineColour, 0.4, 6), "Cuaderna"},
    {Kind::FuselageSheeting, "FUSELAJE", 32, none, squared(outlineColour, 0.4, 6),
     "Forrado del fuselaje"},
    // The side view with the wing and tail on it: a drawing to build to, nothing to cut.
    {Kind::SideView, "", 7, pen({110, 70, 30}, 0.25, 4), none, "Fuselaje (de lado)"},
    // Over the edge the hinged pieces share at 1:1, so the builder sees where to bevel.
    {Kind::Hinge, "BISAGRAS", 6, pen(hinge, 0.25, 6, LineStyle::Dash),
     pen(hinge, 0.4, 7, LineStyle::Dash), "Bisagra", true},
    {Kind::Spar, "LARGUERO", 40, pen({140, 90, 40}, 0.15, 2), squared({140, 90, 40}, 0.3, 2),
     "Larguero"},
    {Kind::LeadingEdge, "BORDE_ATAQUE", 2, pen({0, 120, 60}, 0.15, 2),
     squared({0, 120, 60}, 0.3, 2), "Borde de ataque"},
    {Kind::TrailingEdge, "BORDE_SALIDA", 2, pen({0, 120, 60}, 0.15, 2),
     squared({0, 120, 60}, 0.3, 2), "Borde de salida"},
    // The wing's sheet pieces and webs: in the DXF and the kit, each a piece to cut flat, which
    // neither plan draws (the planform shows where they go).
    {Kind::WingSheeting, "FORRADO", 42, none, none, "Forrado"},
    {Kind::ShearWeb, "ALMAS", 44, none, none, "Alma"},
    // The ribs the joiner passes, in two pieces: at 1:1 and in the DXF with the others; the
    // 1:20 plan shows the rib once.
    {Kind::SlottedRib, "COSTILLAS", 1, none, squared(outlineColour, 0.4, 6), "Costilla ranurada"},
    {Kind::Splice, "EMPALMES", 1, pen(dark, 0.25, 7), squared(dark, 0.4, 7), "Empalme", true},
    {Kind::Servo, "SERVOS", 4, pen({0, 90, 160}, 0.15, 3), squared({0, 90, 160}, 0.3, 3), "Servo"},
    // The outer section round the rib: what the sheeting brings the wing back to.
    {Kind::Section, "PERFIL", 9, pen({150, 150, 210}, 0.1, 1, LineStyle::Dash),
     pen({150, 150, 210}, 0.2, 1, LineStyle::Dash), "Perfil"},
    {Kind::RibStation, "EJES", 8, pen({160, 160, 160}, 0.1, 1), squared({160, 160, 160}, 0.2, 1),
     "Costilla", true},
    // Where the halves meet: the 1:1 templates show it as each half's edge.
    {Kind::Joint, "EJES", 8, pen(outlineColour, 0.25, 7), none, "Unión"},
    {Kind::CentreLine, "EJES", 8, none, squared(dark, 0.2, 7, LineStyle::DashDot), "Eje"},
    {Kind::Dimension, "", 7, none, squared(dark, 0.2, 8), "Cota"},
    {Kind::BandEdge, "CG", 30, pen(bandEdge, 0.3, 8), pen(bandEdge, 0.4, 0), "Centrado"},
    {Kind::BalanceBand, "CG", 30, pen({255, 236, 150}, 0, -1), pen({255, 236, 150}, 0, -1),
     "Centrado"},
    {Kind::NeutralPoint, "CG", 30, pen({0, 70, 200}, 0, 9), pen({0, 70, 200}, 0, 9),
     "Punto neutro"},
    {Kind::FormerStation, "EJES", 8, pen({150, 110, 80}, 0.1, 1), squared({150, 110, 80}, 0.2, 1),
     "Cuaderna", true},
    {Kind::ThrustLine, "EMPUJE", 1, pen(dark, 0.15, 5, LineStyle::DashDot),
     pen(dark, 0.3, 5, LineStyle::DashDot), "Línea de empuje", true},
    // The wing's root section and the tail where they stand on the side view.
    {Kind::Placed, "", 7, pen({120, 120, 120}, 0.15, 3), none, "Vista lateral"},
    // A sheet of stock as its 1:1 template shows it; its cut files draw it on a layer of their
    // own.
    {Kind::Stock, "", 7, none, squared(dark, 0.2, 0), "Hoja"},
    {Kind::Note, "NOTAS", 7, none, none, "Nota"},
    // The fuselage's fittings, cut from sheet with the formers and the sides, on a layer of their
    // own.
    {Kind::GearPlate, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6), "Placa del tren"},
    {Kind::WingMount, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6),
     "Placa de sujeción del ala"},
    {Kind::HatchFrame, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6), "Marco de la escotilla"},
    {Kind::HatchCover, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6), "Tapa de la escotilla"},
    {Kind::ServoTray, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6), "Bandeja de servos"},
    {Kind::SpliceCover, "PIEZAS", 40, none, squared(outlineColour, 0.4, 6), "Cubrejunta"},
    // A hole cut through a piece: the laser cuts it before the outline that holds it.
    {Kind::Hole, "AGUJEROS", 1, none, squared(outlineColour, 0.4, 6), "Agujero"},
    // Where a pushrod leaves the side, engraved on its inside face.
    {Kind::PushrodExit, "VARILLAS", 4, none, squared(dark, 0.3, 5), "Salida de varilla", true},
    // Where a wing that is not a rectangle has the chord its balance is taken on; with the
    // balance's, so that a rectangle's drawing keeps its layers.
    {Kind::MeanChord, "CG", 30, pen({200, 0, 160}, 0.3, 8, LineStyle::Dash),
     pen({200, 0, 160}, 0.4, 8, LineStyle::Dash), "Cuerda media aerodinámica"},
}};

namespace {

constexpr bool inTheEnumsOrder()
{
    for (std::size_t i = 0; i < kindCount; ++i)
        if (kindStyles[i].kind != Kind(i))
            return false;
    return true;
}
static_assert(inTheEnumsOrder(), "one row a kind, in the order of the enumeration");

} // namespace

} // namespace trenquil
