#pragma once

// How the 1:20 plan is laid out on its page: its measures, where the sketch's elements and the
// parts beside them go, and the texts that take room; for the painter and the page fitting.
#include "output/common/page.h"
#include "output/scale_plan/drawn_parts.h"
#include "output/scale_plan/scale_plan.h"
#include "plan/parts.h"
#include "plan/sketch_record.h"

#include <QSizeF>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trenquil::planpage {

// Millimetres on the page.
inline constexpr double margin = 15;
inline constexpr double titleHeight = 34;
inline constexpr double gap = 8;
inline constexpr double barLength = calibrationBarLength;
inline constexpr double legendHeight = 20;
inline constexpr double lineHeight = 5;
inline constexpr double balanceLines = 5;
inline constexpr double textWidth = 165;
// Where the dimensions stand off the outlines, and the room their texts take.
inline constexpr double dimensionOffset = 5;
inline constexpr double sideTextRoom = 9;
inline constexpr double momentTextRoom = 17;
inline constexpr double spanTextRoom = 5;

// The room the elevator's chord takes beside the stabiliser, and between it and the fin.
inline constexpr double elevatorTextRoom = 24;
inline constexpr double finGap = 3;
// The assumptions: their lines' size and spacing, as the flight figures', for the rules of a
// whole wing's structure; the flight figures'.
inline constexpr double notePoints = 7;
inline constexpr double noteLineHeight = 3.5;
inline constexpr double flightPoints = 7;
inline constexpr double flightLineHeight = 3.5;

// Under the fin, the room its caption takes above the rib; a caption's size, and how far under
// its part it stands.
inline constexpr double finCaptionRoom = 4.5;
inline constexpr double captionPoints = 7;
inline constexpr double captionDrop = 0.8;

inline constexpr double tableWidth = 120;
inline constexpr double tableColumn = 125; // where the table stands beside the bar
// The flight figures: right of the table; where the table stands beside the bar, above it,
// beside the title block, as wide as the page leaves.
inline constexpr double flightColumn = 112;
inline constexpr double flightWidth = 66;
// The least gap on paper between rib stations that the plan draws them at, mm.
inline constexpr double closestRibs = 0.75;

// The sketch's elements on the plan, and beside the stabiliser the parts that are not on the
// planform (the fin in side view, a rib), by their index in the list.
struct Geometry : DrawnParts {
    std::vector<std::pair<std::size_t, QRectF>> beside;
    /// Where the captions of the parts beside stand: under a part, or turned along the right
    /// of a part level with the planform.
    struct Caption {
        std::size_t part;
        QRectF box;
        bool turned;
    };
    std::vector<Caption> captions;
    bool elevator = false;
};

Geometry scaled(const DrawnParts& drawn, int scale, const PartsList& parts, bool levelParts = true);
/// The parts level with the planform (the fuselage's side view) alone, side by side from the
/// origin at 1:`scale`, with their captions turned along them: the second page's drawing.
Geometry levelPartsAlone(const PartsList& parts, int scale);
/// Whether the list has a part that stands level with the planform and the plan draws.
bool hasLevelParts(const PartsList& parts);
double rightOf(const Geometry& g);
QRectF annotatedExtent(const Geometry& g);
double flightWidthBesideTitle(const QSizeF& page);
QStringList wrapped(const std::vector<std::string>& lines, double width,
                    double points = notePoints);
bool ribsTooClose(const BuildParts& parts, int scale);
std::vector<std::string> assumptionTexts(const PartsList& parts, const Construction& construction,
                                         const NumberFormat& format, int scale,
                                         bool withFuselage = true);
std::vector<std::string> billTexts(const std::optional<Bill>& bill, const std::string& problem,
                                   const NumberFormat& format);
/// What a plan without room for them moves to its second page: the fuselage's rules and the
/// bill, and where the first page has no room for them either, all the assumptions.
std::vector<std::string> secondPageTexts(const PartsList& parts, const Construction& construction,
                                         const NumberFormat& format,
                                         const std::optional<Bill>& bill,
                                         const std::string& billProblem, int scale,
                                         bool withAssumptions);
/// The first page's word that the rest is on the second, with the assumptions or without them.
inline constexpr const char* continuedOnSecondPage =
    "El fuselaje de lado, sus reglas y las hojas para cortar siguen en la página 2.";
inline constexpr const char* assumptionsOnSecondPage =
    "Los supuestos de construcción, el fuselaje de lado y las hojas para cortar siguen en la "
    "página 2.";
/// The second page's size: title, the level parts, their texts and the bar.
QSizeF secondPageSize(const Geometry& g, double notes);
/// Where the second page's drawing starts under its title, mm from the page's top.
inline constexpr double secondTitleHeight = 18;
double notesWidth(bool sideBySide);
double notesHeight(const QStringList& lines);
std::vector<std::string> flightTexts(const FlightRead& flight, const NumberFormat& format);
double flightHeight(const QStringList& lines);
QSizeF contentSize(const Geometry& g, bool sideBySide, double notes, double flight = 0);

/// Why a 1:20 plan is refused, and which of the usual papers, or the 1:1 plan, would hold it.
QString doesNotFit(const DesignModel& model, const PaperSettings& settings);
/// What stops a 1:20 plan before anything is written: a drawing too large for any file, or a
/// page it does not fit; none when nothing does.
std::optional<QString> refusal(const DesignModel& model, const PaperPlan& plan,
                               const PaperSettings& settings, const QString& output);

} // namespace trenquil::planpage
