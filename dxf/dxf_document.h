#pragma once

#include <dl_dxf.h>
#include <dl_writer_ascii.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trenquil {

/// The DXF library's ASCII writer, into memory instead of a file it flushes at every number:
/// the same text, group code by group code, but for the reals: each in the shortest fixed form
/// that reads back to the same double, where the library's sixteen decimals lose bits of a
/// small one and write noise after a large one. Given a sink, it hands the text on to it every
/// 64 KiB, so that a drawing of any size takes no more memory than that; else it keeps it all,
/// for `text()`.
class DxfTextStream : public DL_WriterA {
public:
    using Sink = std::function<void(std::string_view)>;

    explicit DxfTextStream(DL_Codes::version version, Sink sink = {});

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    /// What has not gone to the sink: without one, the whole text.
    const std::string& text() const { return m_text; }
    /// The rest of the text to the sink.
    void flush() const;

private:
    void code(int gc) const;
    void append(const char* text) const;

    Sink m_sink;
    mutable std::string m_text;
};

/// A DXF layer: its name and colour index.
using DxfLayer = std::pair<std::string, int>;

/// A 2000 drawing in millimetres up to its entities: the header (with the texts' code page), the
/// tables with layer 0 and `layers`, the text style the notes use, the blocks; then the entities'
/// section begun.
void beginDxf(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DxfLayer>& layers);
/// The entities' section ended, the objects, the end of the file.
void endDxf(DL_Dxf& dxf, DL_WriterA& dw);

/// A text given in UTF-8 as a 2000 drawing holds it, in its code page, Windows-1252: Latin-1 as
/// it is, anything beyond as DXF's \U+XXXX escape, a control character or a byte that is no
/// UTF-8 as U+FFFD.
std::string dxfCodePageText(std::string_view utf8);

} // namespace trenquil
