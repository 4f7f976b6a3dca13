#pragma once

#include "dxf/dxf_document.h"

#include <QIODevice>
#include <QString>

#include <string>

namespace trenquil {

/// The DXF library's ASCII writer into memory (DxfTextStream); given a device, it hands the
/// text on to it every 64 KiB, and nothing more after a write to it failed.
class DxfTextWriter : public DxfTextStream {
public:
    explicit DxfTextWriter(DL_Codes::version version, QIODevice* device = nullptr);
};

/// A text as a 2000 drawing holds it, in its code page, Windows-1252: Latin-1 as it is,
/// anything beyond as DXF's \U+XXXX escape, a control character as U+FFFD.
std::string dxfText(const QString& text);

} // namespace trenquil
