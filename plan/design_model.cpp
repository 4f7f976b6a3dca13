// The one place a design's parts are built: every output and window takes them from here.
#include "plan/design_model.h"

#include "plan/construction_rules.h"

#include <cmath>
#include <mutex>

namespace trenquil {

struct DesignModel::Kit {
    std::mutex mutex;
    std::shared_ptr<const CutLayout> layout;
};

namespace {

// Whether every coordinate of the parts is fit to hand to the libraries.
bool fitToWrite(const BuildParts& b)
{
    const auto fits = [](double v) { return std::isfinite(v) && std::abs(v) <= largestCoordinate; };
    bool all = fits(b.finHeight) && fits(b.rudder.left) && fits(b.rudder.right);
    for (const SectionPoint& q : b.fin)
        all = all && fits(q.x) && fits(q.y);
    for (const SectionPoint& q : b.rib)
        all = all && fits(q.x) && fits(q.y);
    return all;
}

} // namespace

DesignModel DesignModel::of(SketchRecord record, const std::optional<Construction>& chosen,
                            std::optional<double> weightGrams)
{
    DesignModel model;
    model.m_record = std::move(record);
    const SketchRecord& r = model.m_record;
    model.m_construction = chosenOrTypeRules(chosen, r.aircraftType());
    model.m_weight = weightGrams;
    model.m_geometry = designGeometry(r, model.m_construction);
    model.m_build = buildParts(model.m_geometry, r.number(Field::AreaDer), r.number(Field::Timon),
                               model.m_construction);
    if (model.m_build.parts && !fitToWrite(*model.m_build.parts))
        model.m_build = {std::nullopt, "«Area» o «Area Timon» de la deriva dan una deriva "
                                       "demasiado grande para dibujarla."};
    model.m_parts = partsList(model.m_geometry, model.m_build, model.m_construction);
    if (model.m_parts.build)
        model.m_pieces = cutPieces(model.m_parts);
    model.m_flight = model.flightAt(weightGrams);
    model.m_kit = std::make_shared<Kit>();
    return model;
}

DesignFlight DesignModel::flightAt(std::optional<double> weightGrams) const
{
    return designFlightOf(m_record, m_construction, m_geometry, m_parts, weightGrams);
}

std::shared_ptr<const CutLayout> DesignModel::kit(const NestProgress& progress) const
{
#ifdef __EMSCRIPTEN__
    // The nester's libraries have no web build: the page offers no kit.
    (void)progress;
    auto none = std::make_shared<CutLayout>();
    none->problem = "El encaje de las piezas en hojas no está en la página web.";
    return none;
#else
    // Held while nesting: a second caller waits for the first's layout rather than making its
    // own.
    const std::lock_guard lock(m_kit->mutex);
    if (m_kit->layout)
        return m_kit->layout;
    auto layout = std::make_shared<const CutLayout>(nestPieces(m_pieces, stock(), progress));
    if (!layout->stopped)
        m_kit->layout = layout;
    return layout;
#endif
}

} // namespace trenquil
