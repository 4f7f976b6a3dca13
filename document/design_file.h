#pragma once

#include "calc/controls.h"
#include "calc/design_sheet.h"
#include "calc/number_format.h"
#include "document/write_result.h"
#include "plan/construction.h"

#include <QPageSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace trenquil {

/// What the user set in the main window, as a design file keeps it: every field's text as it
/// stands, character for character, with the separators its numbers are written with (so
/// that the file means the same on a machine that writes numbers otherwise), the option
/// buttons, the chosen aspect ratio and the paper of the plans. Results are kept as shown,
/// never worked out again on opening.
struct Design {
    std::array<QString, allFields.size()> texts{};
    /// How the texts write numbers: the separators of the machine they were typed on.
    NumberFormat numbers = NumberFormat::decimalPoint();
    std::array<bool, allOptions.size()> selected{};
    /// The aspect ratio chosen from the list (4 to 16), or none.
    std::optional<int> aspectRatio;
    /// The paper of the saved plans, where one was chosen.
    std::optional<QPageSize::PageSizeId> paper;
    /// The construction rules of the parts to cut, where "Construcción…" chose them.
    std::optional<Construction> construction;
    /// The flying weight in grams, where one was typed; else the type's estimate holds.
    std::optional<double> weight;

    QString& text(Field field) { return texts[static_cast<std::size_t>(field)]; }
    const QString& text(Field field) const { return texts[static_cast<std::size_t>(field)]; }
    bool& isSelected(Option option) { return selected[static_cast<std::size_t>(option)]; }
    bool isSelected(Option option) const { return selected[static_cast<std::size_t>(option)]; }
    friend bool operator==(const Design&, const Design&) = default;
};

/// The file's suffix, its MIME type and what a file dialog calls it.
inline constexpr const char* designSuffix = "trenquil";
inline constexpr const char* designMimeType = "application/x-trenquil";
inline constexpr const char* designFilter = "Diseño de Trenquil (*.trenquil)";

/// The longest text a field takes, typed, pasted, dropped or from a file: 8 192 characters,
/// far beyond any number, and few enough that the window lays out and paints a design of
/// thirteen such fields without leaving the user unanswered for a tenth of a second.
inline constexpr qsizetype longestFieldText = 1 << 13;

/// The version of the format this program writes, and the newest it reads. Version 1 did not
/// record the separators of its numbers.
inline constexpr int designFormatVersion = 2;
/// The largest design file read: thirteen fields of the longest text a field takes, written
/// with every character escaped (six bytes each), and a mebibyte for the rest.
inline constexpr qint64 largestDesignFile = 13 * 6 * qint64(longestFieldText) + (1 << 20);

/// The design as the file holds it: a JSON object (see the README) with the program's version.
QByteArray designBytes(const Design& design, const QString& programVersion);

/// A design read from a file, or why it could not be, in Spanish, naming the file. A design
/// read can come with a note for the user: how its numbers were taken where the file does
/// not say.
struct DesignRead {
    std::optional<Design> design;
    QString problem;
    QString note;
};

/// Reads the design in the bytes of a file called `name`. `local` is how this machine writes
/// numbers: a version-1 file whose texts do not show their separators is taken to use it.
DesignRead parseDesign(const QByteArray& bytes, const QString& name, const NumberFormat& local);
/// Reads the design file at `path`: refused before it is read whole when it is not a regular
/// file or is larger than largestDesignFile.
DesignRead readDesign(const QString& path, const NumberFormat& local);

/// The design with its texts written as `format` writes numbers, for a window that reads them
/// so: every number in a field keeps its value.
Design designWithNumbers(const Design& design, const NumberFormat& format);
/// Puts `design` in a sheet as opened from a file: each field's text and each option through
/// the sheet's own setters, and the design values as they stand before any CALCULAR, with the
/// design's aspect ratio.
void putDesign(const Design& design, const std::function<void(Field, const QString&)>& setText,
               const std::function<void(Option, bool)>& select, DesignValues& values);

/// Writes it the all-or-nothing way of every output; a failure says in Spanish what went wrong.
WriteResult writeDesign(const QString& path, const Design& design, const QString& programVersion);

} // namespace trenquil
