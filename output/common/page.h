#pragma once

#include "document/papers.h"
#include "output/common/output_time.h"
#include "output/common/palette.h"
#include "output/common/plan_text.h"

#include <QDate>
#include <QPageSize>
#include <QString>

namespace trenquil {

/// How a plan goes on paper: the sheet and the date it is written on. Its numbers take the
/// separators of the design's texts.
struct PaperSettings {
    QPageSize paper = QPageSize(papers.front().id);
    QDate date = outputTime().date();
    /// The design's name, from its file, for the title block; empty for a design never saved.
    QString designName;
};

} // namespace trenquil
