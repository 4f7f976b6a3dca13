#pragma once

#include "document/write_result.h"
#include "output/common/page.h"
#include "output/full_size/pdf.h"
#include "plan/design_model.h"

#include <QImage>
#include <QKeyCombination>
#include <QString>

#include <span>

namespace trenquil {

/// What an output is written from: the design's model (its drawing as the sketch made it, its
/// parts and figures), how the plans go on paper, the window's picture for the output that is
/// that picture, and where a long write reports each sheet (and hears whether to stop).
struct OutputRequest {
    const DesignModel& model;
    const PaperSettings& settings;
    QImage image{};
    SheetProgress progress{};
    /// The 1:1 plan's layout where the caller has made it already, for the model and the paper
    /// of `settings`.
    const FullSizeLayout* layout = nullptr;
};

/// A text of the outputs' manual pages, in English and in Spanish.
struct ManualText {
    const char* english;
    const char* spanish;
};

/// One kind of file the program writes from a design, for the sketch's menu, the command line
/// and the manual pages alike.
struct OutputFormat {
    /// Its entry in the sketch's menu, "Guardar como PDF…"; without the ellipsis, the title of
    /// its file dialog.
    const char* menuText;
    /// Its option on the command line, or none for one the window alone can make.
    const char* option;
    const char* suffix;
    /// Its shortcut in the sketch; none where it is empty.
    QKeyCombination shortcut;
    /// What the command line's help and the manual pages say it writes.
    const char* help;
    ManualText manual;
    ManualText key;
    /// At full size, for building: after the window's own actions in the menu.
    bool fullSize;
    /// Tiled on sheets: the window says how many before a long write, and shows its progress.
    bool onSheets;
    /// Made from the sketch's drawing, which says what it lacks where it stopped; not the
    /// window's picture, which shows it.
    bool fromDrawing;
    WriteResult (*write)(const QString& path, const OutputRequest& request);
    /// Written into a folder of files of its own, not one file with the suffix.
    bool folder = false;
};

/// Every output, in the menu's order.
std::span<const OutputFormat> outputFormats();

/// The output of a command-line option, if it is one.
const OutputFormat* outputOfOption(const QString& option);

} // namespace trenquil
