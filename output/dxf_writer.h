#pragma once

#include <dl_writer_ascii.h>
#include <string>

namespace trenquil {

/// The DXF library's ASCII writer, into memory instead of a file it flushes at every number:
/// the same text, group code by group code, for the safe writer to put on disk at once.
class MemoryDxfWriter : public DL_WriterA {
public:
    explicit MemoryDxfWriter(DL_Codes::version version);

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    const std::string& text() const { return m_text; }

private:
    void code(int gc) const;

    DL_Codes::version m_version;
    mutable std::string m_text;
};

} // namespace trenquil
