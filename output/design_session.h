#pragma once

#include "plan/construction.h"

#include <QObject>
#include <QPageSize>
#include <QString>

#include <optional>

namespace trenquil {

/// What the windows know of a design beyond its fields: its file, the paper its plans go on,
/// its construction rules and its flying weight, each unset until chosen. The main window and
/// its sketch share one; the sketch's menus change it, and each change is signalled, so that
/// whoever shows the design follows.
class DesignSession : public QObject {
    Q_OBJECT

public:
    /// The design's file; empty for a design never saved.
    const QString& path() const { return m_path; }
    void setPath(const QString& path);
    /// The file's name without its suffix, and its folder; empty for a design never saved.
    QString name() const;
    QString folder() const;

    const std::optional<QPageSize::PageSizeId>& paper() const { return m_paper; }
    void setPaper(std::optional<QPageSize::PageSizeId> paper);
    const std::optional<Construction>& construction() const { return m_construction; }
    void setConstruction(const std::optional<Construction>& construction);
    /// Grams; the aircraft type's estimate when unset.
    const std::optional<double>& weight() const { return m_weight; }
    void setWeight(std::optional<double> grams);

Q_SIGNALS:
    void changed();

private:
    QString m_path;
    std::optional<QPageSize::PageSizeId> m_paper;
    std::optional<Construction> m_construction;
    std::optional<double> m_weight;
};

} // namespace trenquil
