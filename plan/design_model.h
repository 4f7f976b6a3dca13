#pragma once

#include "plan/construction.h"
#include "plan/design_flight.h"
#include "plan/design_geometry.h"
#include "plan/nesting.h"
#include "plan/parts.h"
#include "plan/sketch_record.h"
#include "plan/stock.h"

#include <memory>
#include <optional>
#include <vector>

namespace trenquil {

/// The largest drawing any output writes: 10 km, in millimetres.
inline constexpr double largestCoordinate = 1e7;

/// One design as every output and window takes it, worked out once for one state of the
/// design: the sketch record it comes from, the rules it is built with (those chosen, else the
/// aircraft type's), its geometry at full size, the parts the builders make, the pieces to cut
/// and the flight figures; the kit's layout on the stock sheets is worked out the first time it
/// is asked for, and kept. Nothing else builds them.
class DesignModel {
public:
    /// The model of `record` with the rules `chosen` (the type's where none) and the flying
    /// weight `weightGrams` (the type's estimate where none).
    static DesignModel of(SketchRecord record, const std::optional<Construction>& chosen = {},
                          std::optional<double> weightGrams = {});

    const SketchRecord& record() const { return m_record; }
    const Construction& construction() const { return m_construction; }
    const std::optional<double>& weight() const { return m_weight; }
    const DesignGeometry& geometry() const { return m_geometry; }
    /// The parts to cut as the builders made them, or in Spanish why the rules give none.
    const BuildRead& build() const { return m_build; }
    /// Every part the outputs draw: the wing and the stabiliser as drawn, and the parts to cut.
    const PartsList& parts() const { return m_parts; }
    /// Each copy of each outline cut from sheet, in the list's order.
    const std::vector<CutPiece>& pieces() const { return m_pieces; }
    const FlightRead& flight() const { return m_flight.flight; }
    /// The flight figures with the weight and balance of the parts.
    const DesignFlight& designFlight() const { return m_flight; }
    /// The same design's flight at `weightGrams`, at the parts' weight or the type's estimate
    /// where none.
    DesignFlight flightAt(std::optional<double> weightGrams) const;
    StockRules stock() const { return stockRulesOf(m_construction); }
    /// The pieces nested on the stock sheets: worked out on the first call and kept for every
    /// later one, from any thread; a nesting that `progress` stops is not kept.
    std::shared_ptr<const CutLayout> kit(const NestProgress& progress = {}) const;

private:
    struct Kit;

    SketchRecord m_record;
    Construction m_construction;
    std::optional<double> m_weight;
    DesignGeometry m_geometry;
    BuildRead m_build;
    PartsList m_parts;
    std::vector<CutPiece> m_pieces;
    DesignFlight m_flight;
    // Shared by the model's copies, which hold the same pieces.
    std::shared_ptr<Kit> m_kit;
};

} // namespace trenquil
