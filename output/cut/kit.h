#pragma once

#include "document/write_result.h"
#include "output/common/page.h"
#include "output/full_size/sheet_parts.h"
#include "plan/design_model.h"
#include "plan/nesting.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace trenquil {

/// One file of a kit's cut folder: its name and its bytes.
struct CutFile {
    QString name;
    QByteArray bytes;
};

/// The kit of `model` nested on
/// the stock sheets its rules name: for each sheet a DXF and an SVG in millimetres, with the layers
/// CORTE (each outline, half the kerf outside its line), GRABADO (each piece's name and marks) and
/// HOJA (the sheet), and the bill of materials, materiales.csv; or in Spanish why there is none.
struct CutKit {
    std::vector<CutFile> files;
    std::vector<CutPiece> pieces;
    StockRules stock;
    CutLayout layout;
    QString problem;
};
CutKit cutKit(const DesignModel& model, const NestProgress& progress = {});

/// The kit's sheets as its 1:1 templates show them, one part a sheet named as its files, its
/// length across: the sheet's edge, each piece's line with its marks and its name, and under
/// it what the sheet is.
std::vector<SheetPart> templateParts(const CutKit& kit);

/// Writes the kit into the folder `path`, made if it is missing: all its files or none, with
/// plantillas.pdf, the sheets at 1:1 on `settings`' paper after the 1:1 plan's first page and
/// map, for cutting by hand, and the list of what it wrote. The folder is checked and held
/// before the nesting starts, and replaced whole only where it holds nothing but the files of
/// an earlier kit, as CutFolder says; the written result's note says how many files went
/// where. `progress` hears of each material and thickness nested and each page of the
/// templates, and may stop the write with the folder untouched.
WriteResult writeCutFolder(const QString& path, const DesignModel& model,
                           const PaperSettings& settings, const NestProgress& progress = {});

} // namespace trenquil
