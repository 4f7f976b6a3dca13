#pragma once

#include "plan/construction.h"
#include "plan/design_model.h"
#include "plan/sketch_record.h"

#include <QObject>
#include <QPageSize>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace trenquil {

/// What the windows know of a design beyond its fields: its file, the paper its plans go on,
/// its construction rules and its flying weight, each unset until chosen, and the design's
/// model for them. The main window and its sketch share one; the sketch's menus change it, and
/// each change is signalled, so that whoever shows the design follows.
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

    /// The model of the design in `record` with the session's rules and weight: built once for
    /// each state of the design, and kept until the record, the rules or the weight change.
    std::shared_ptr<const DesignModel> model(const SketchRecord& record) const;
    /// Why the parts of `record` cannot be built with `rules`, in Spanish, as Construcción…
    /// checks its rules; empty where they can.
    std::string rulesProblem(const SketchRecord& record, const Construction& rules) const;

Q_SIGNALS:
    void changed();

private:
    QString m_path;
    std::optional<QPageSize::PageSizeId> m_paper;
    std::optional<Construction> m_construction;
    std::optional<double> m_weight;
    mutable std::shared_ptr<const DesignModel> m_model;
};

} // namespace trenquil
