/*
 * Holds a design's file, paper, rules and weight, and caches the one model built from them. Each
 * setter compares first, so changed() goes out only for a real change. New rules or weight also
 * drop the model, which model() rebuilds when next asked.
 */
#include "document/design_session.h"

#include <QFileInfo>

namespace trenquil {

void DesignSession::setPath(const QString& path)
{
    // Made absolute before comparing, so a relative and an absolute spelling of one path count as
    // no change.
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute == m_path)
        return;
    m_path = absolute;
    Q_EMIT changed();
}

QString DesignSession::name() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).completeBaseName();
}

QString DesignSession::folder() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
}

void DesignSession::setPaper(std::optional<QPageSize::PageSizeId> paper)
{
    if (paper == m_paper)
        return;
    m_paper = paper;
    Q_EMIT changed();
}

void DesignSession::setConstruction(const std::optional<Construction>& construction)
{
    if (construction == m_construction)
        return;
    m_construction = construction;
    // Dropped before the signal, so that a slot calling model() gets the new rules; model() itself
    // compares only the record.
    m_model.reset();
    Q_EMIT changed();
}

void DesignSession::setWeight(std::optional<double> grams)
{
    if (grams == m_weight)
        return;
    m_weight = grams;
    m_model.reset();
    Q_EMIT changed();
}

namespace {

// Whether two records hold the same design: the same texts, options and separators, drawn
// alike.
bool sameDesign(const SketchRecord& a, const SketchRecord& b)
{
    return a.texts == b.texts && a.selected == b.selected && a.format == b.format &&
           a.drawing.operations() == b.drawing.operations();
}

} // namespace

std::shared_ptr<const DesignModel> DesignSession::model(const SketchRecord& record) const
{
    if (!m_model || !sameDesign(m_model->record(), record))
        m_model =
            std::make_shared<const DesignModel>(DesignModel::of(record, m_construction, m_weight));
    return m_model;
}

std::string DesignSession::rulesProblem(const SketchRecord& record, const Construction& rules) const
{
    // Built apart with the proposed rules, leaving m_model alone.
    return trenquil::rulesProblem(DesignModel::of(record, rules, m_weight).build());
}

} // namespace trenquil
