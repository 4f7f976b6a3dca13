/*
 * Each setter compares before it stores, and emits changed() only once the new value is in place,
 * so a slot that reads the session back sees the new state.
 */
#include "output/design_session.h"

#include <QFileInfo>

namespace trenquil {

void DesignSession::setPath(const QString& path)
{
    // Made absolute before comparing, so a relative spelling of the current file is no change.
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute == m_path)
        return;
    m_path = absolute;
    Q_EMIT changed();
}

QString DesignSession::name() const
{
    // Drops the last suffix only: "ala.v2.trenquil" gives "ala.v2".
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
    Q_EMIT changed();
}

void DesignSession::setWeight(std::optional<double> grams)
{
    if (grams == m_weight)
        return;
    m_weight = grams;
    Q_EMIT changed();
}

} // namespace trenquil
