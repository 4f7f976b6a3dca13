#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"
#include "plan/construction.h"
#include "plan/design_geometry.h"
#include "plan/parts.h"

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// What a mass of the aeroplane is, for the sums the outputs state.
enum class MassOf { Balsa, Plywood, Covering, Glue, Equipment };

/// One mass of the aeroplane and where it stands: grams, and mm behind the wing's leading edge
/// (ahead of it below 0).
struct PlacedMass {
    std::string what;
    MassOf of = MassOf::Balsa;
    double grams = 0;
    double station = 0;
};

/// The battery's bay, mm behind the wing's leading edge: from the firewall's back face to the
/// wing's leading edge.
struct BatteryBay {
    double from = 0, to = 0;
};

/// The weight of the parts and the equipment, where the whole stands, and what brings it to the
/// middle of the balance band.
struct WeightBalance {
    std::vector<PlacedMass> masses;
    /// Every mass, and each kind's share.
    double grams = 0;
    double balsa = 0, plywood = 0, covering = 0, glue = 0, equipment = 0;
    /// The balance point with every mass at its station, without ballast.
    double centreWithoutBallast = 0;
    /// The band's edges and middle, where the balance point is taken to.
    double bandForward = 0, bandAft = 0, target = 0;
    /// The battery (the flight battery of an electric model, else the receiver's): its mass,
    /// the station it is put at first (the bay's middle), and the station it is moved to in its
    /// bay towards the middle of the band.
    double batteryGrams = 0;
    double batteryStated = 0;
    double batteryStation = 0;
    BatteryBay bay;
    /// The ballast left to add after the battery is moved: grams at `ballastStation`, the
    /// firewall's back face where the nose is light, the tail post where it is heavy.
    double ballastGrams = 0;
    double ballastStation = 0;
    bool ballastInNose = true;
    /// The flying weight with the ballast.
    double flyingGrams() const { return grams + ballastGrams; }
    /// Whether the ballast is more than a tenth of the flying weight.
    bool tooMuchBallast() const { return ballastGrams > mostBallastShare * flyingGrams(); }

    static constexpr double mostBallastShare = 0.10;
};

/// The weight and balance, or in Spanish why there are none (no kit or no fuselage built, no
/// balance band).
struct WeightBalanceRead {
    std::optional<WeightBalance> weight;
    std::string problem;
};

/// The weight and balance of the parts of `list` built for `design` with `construction`: each
/// piece's wood by its material's density and glue, its covering by the faces it shows, each at
/// its centroid where the piece stands in the aeroplane; the wing's strips, sheeting and caps;
/// and the equipment of `aircraftType` at its stated station, sized by the span (receiver,
/// servos, receiver battery), by the engine's displacement (engine, tank) or, electric, by the
/// type's power band for the weight itself (motor, speed controller, flight battery).
WeightBalanceRead weightAndBalance(const DesignGeometry& design, const PartsList& list,
                                   const Construction& construction, Option aircraftType);

/// The weight and balance as the outputs state them, a line each, in Spanish, with the rules
/// they take; where the ballast is too much, what to change, the moment class among it where
/// another class would help; the numbers with `format`.
std::vector<std::string> weightBalanceLines(const WeightBalance& weight, const Construction& rules,
                                            const DesignGeometry& design, Option aircraftType,
                                            std::optional<Option> moments,
                                            const NumberFormat& format);

/// The rules the parts are weighed by (densities, covering, glue), in Spanish, as the outputs
/// state them beside the weight and among the fuselage's assumptions.
std::string weightRulesLine(const Construction& rules, const NumberFormat& format);

/// The area of a closed outline, mm², and its centroid.
struct AreaAndCentroid {
    double area = 0;
    PartPoint centroid;
};
AreaAndCentroid areaOf(const std::vector<PartPoint>& outline);

} // namespace trenquil
