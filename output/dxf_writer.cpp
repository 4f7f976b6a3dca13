#include "output/dxf_writer.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace trenquil {

// The library's writer opens a file of its own: the null device, which it never writes.
MemoryDxfWriter::MemoryDxfWriter(DL_Codes::version version)
    : DL_WriterA("/dev/null", version), m_version(version)
{
}

void MemoryDxfWriter::code(int gc) const
{
    // Right-aligned in three columns, as the library writes it.
    m_text += gc < 10 ? "  " : gc < 100 ? " " : "";
    m_text += std::to_string(gc);
    m_text += '\n';
}

void MemoryDxfWriter::dxfReal(int gc, double value) const
{
    // As the library prints a real: sixteen decimals (six for R12), less the zeros at the end
    // but the first after the point; with a point in any locale. The coordinates handed over
    // are bounded, so the buffer holds every one.
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed,
                      m_version == DL_Codes::AC1009_MIN ? 6 : 16);
    if (error != std::errc()) {
        dxfString(gc, "0.0");
        return;
    }
    *end = '\0';
    const std::size_t length = std::size_t(end - text);
    if (const char* point = std::strchr(text, '.')) {
        std::size_t last = std::size_t(point - text) + 2;
        for (std::size_t i = last - 1; i < length; ++i)
            if (text[i] != '0')
                last = i + 1;
        if (last < length)
            text[last] = '\0';
    }
    dxfString(gc, text);
}

void MemoryDxfWriter::dxfInt(int gc, int value) const
{
    code(gc);
    m_text += std::to_string(value);
    m_text += '\n';
}

void MemoryDxfWriter::dxfHex(int gc, int value) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%0X", unsigned(value));
    dxfString(gc, text);
}

void MemoryDxfWriter::dxfString(int gc, const char* value) const
{
    if (!value)
        return;
    code(gc);
    m_text += value;
    m_text += '\n';
}

void MemoryDxfWriter::dxfString(int gc, const std::string& value) const
{
    dxfString(gc, value.c_str());
}

} // namespace trenquil
