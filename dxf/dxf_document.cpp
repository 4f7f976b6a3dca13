#include "dxf/dxf_document.h"

#include "calc/floating_chars.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace trenquil {

// The library's writer opens a file of its own: the null device, which it never writes.
DxfTextStream::DxfTextStream(DL_Codes::version version, Sink sink)
    : DL_WriterA("/dev/null", version), m_sink(std::move(sink))
{
}

void DxfTextStream::flush() const
{
    if (!m_sink)
        return;
    if (!m_text.empty())
        m_sink(m_text);
    m_text.clear();
}

void DxfTextStream::append(const char* text) const
{
    m_text += text;
    m_text += '\n';
    if (m_sink && m_text.size() >= 64 * 1024)
        flush();
}

void DxfTextStream::code(int gc) const
{
    // Right-aligned in three columns, as the library writes it.
    m_text += gc < 10 ? "  " : gc < 100 ? " " : "";
    append(std::to_string(gc).c_str());
}

void DxfTextStream::dxfReal(int gc, double value) const
{
    // The digits of the shortest text that reads back to the same double, set out in fixed
    // notation, which every reader takes where an exponent might not be: with a point in any
    // locale, and a decimal after it where there is none, as the library writes a real. Far
    // from 1 that is a run of zeros, never more digits: the smallest double takes 343
    // characters, the largest 312.
    char scientific[32];
    const char* const begin = scientific;
    const char* const end =
        toChars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific)
            .ptr;
    const char* const e = std::find(begin, end, 'e');
    if (e == end) {
        dxfString(gc, std::string(begin, end));
        return;
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    const bool negative = scientific[0] == '-';
    char digits[32];
    int count = 0;
    for (const char* c = begin + (negative ? 1 : 0); c < e; ++c)
        if (*c != '.')
            digits[count++] = *c;
    char text[400];
    char* out = text;
    if (negative)
        *out++ = '-';
    const int point = exponent + 1;
    if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -point, '0');
        out = std::copy_n(digits, count, out);
    } else if (point >= count) {
        out = std::copy_n(digits, count, out);
        out = std::fill_n(out, point - count, '0');
        *out++ = '.';
        *out++ = '0';
    } else {
        out = std::copy_n(digits, point, out);
        *out++ = '.';
        out = std::copy_n(digits + point, count - point, out);
    }
    *out = '\0';
    dxfString(gc, text);
}

void DxfTextStream::dxfInt(int gc, int value) const
{
    code(gc);
    append(std::to_string(value).c_str());
}

void DxfTextStream::dxfHex(int gc, int value) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%0X", unsigned(value));
    dxfString(gc, text);
}

void DxfTextStream::dxfString(int gc, const char* value) const
{
    if (!value)
        return;
    code(gc);
    append(value);
}

void DxfTextStream::dxfString(int gc, const std::string& value) const
{
    dxfString(gc, value.c_str());
}

namespace {

// Millimetres, in a 2000 drawing, its texts in Windows-1252.
void writeHeaderSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dxf.writeHeader(dw);
    // The code page the texts are in (dxfCodePageText): a reader need not guess it.
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_1252");
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1);
    dw.sectionEnd();
}

// The line types, layer 0 and the drawing's, the text style the notes use.
void writeTablesSection(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DxfLayer>& drawn)
{
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    std::vector<DxfLayer> layers{{"0", 7}};
    layers.insert(layers.end(), drawn.begin(), drawn.end());
    dw.tableLayers(static_cast<int>(layers.size()));
    for (const auto& [name, colour] : layers)
        dxf.writeLayer(dw, DL_LayerData(name, 0),
                       DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();
    // "Standard": the one name under which the library records the style's handle for the
    // dimension style that refers to it.
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

void writeBlocksSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dw.sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.sectionEnd();
}

} // namespace

void beginDxf(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DxfLayer>& layers)
{
    writeHeaderSection(dxf, dw);
    writeTablesSection(dxf, dw, layers);
    writeBlocksSection(dxf, dw);
    dw.sectionEntities();
}

void endDxf(DL_Dxf& dxf, DL_WriterA& dw)
{
    dw.sectionEnd();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
}

namespace {

// The code point that starts at `at` and the bytes it takes; U+FFFD and one byte where the
// bytes there are no UTF-8.
std::pair<char32_t, std::size_t> codePointAt(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > s.size())
        return {0xFFFD, 1};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0xFFFD, 1};
    return {c, length};
}

} // namespace

std::string dxfCodePageText(std::string_view utf8)
{
    std::string escaped;
    for (std::size_t at = 0; at < utf8.size();) {
        auto [c, length] = codePointAt(utf8, at);
        at += length;
        // A control character, which a line break among them would make the end of the value,
        // goes as U+FFFD: a reason may quote an airfoil code read from a file.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            c = 0xFFFD;
        if (c <= 0xFF) {
            escaped += char(c);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "\\U+%04X", unsigned(c));
            escaped += code;
        }
    }
    return escaped;
}

} // namespace trenquil
