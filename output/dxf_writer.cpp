#include "output/dxf_writer.h"

#include "output/safe_file.h"

#include <QList>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace trenquil {

// The library's writer opens a file of its own: the null device, which it never writes.
DxfTextWriter::DxfTextWriter(DL_Codes::version version, QIODevice* device)
    : DL_WriterA("/dev/null", version), m_version(version), m_device(device)
{
}

void DxfTextWriter::flush() const
{
    // The safe writer's device remembers a failed write, which the whole file then reports;
    // after one, nothing more is written.
    if (!m_device)
        return;
    if (!m_text.empty() && !writeFailed(*m_device))
        m_device->write(m_text.data(), qint64(m_text.size()));
    m_text.clear();
}

void DxfTextWriter::append(const char* text) const
{
    m_text += text;
    m_text += '\n';
    if (m_device && m_text.size() >= 64 * 1024)
        flush();
}

void DxfTextWriter::code(int gc) const
{
    // Right-aligned in three columns, as the library writes it.
    m_text += gc < 10 ? "  " : gc < 100 ? " " : "";
    append(std::to_string(gc).c_str());
}

void DxfTextWriter::dxfReal(int gc, double value) const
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

void DxfTextWriter::dxfInt(int gc, int value) const
{
    code(gc);
    append(std::to_string(value).c_str());
}

void DxfTextWriter::dxfHex(int gc, int value) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%0X", unsigned(value));
    dxfString(gc, text);
}

void DxfTextWriter::dxfString(int gc, const char* value) const
{
    if (!value)
        return;
    code(gc);
    append(value);
}

void DxfTextWriter::dxfString(int gc, const std::string& value) const
{
    dxfString(gc, value.c_str());
}

namespace {

// Millimetres, in a 2000 drawing.
void writeHeaderSection(DL_Dxf& dxf, DL_WriterA& dw)
{
    dxf.writeHeader(dw);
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

std::string dxfText(const QString& text)
{
    std::string escaped;
    // A control character, which a line break among them would make the end of the value,
    // goes as U+FFFD: a reason may quote an airfoil code read from a file.
    for (char32_t c : text.toUcs4()) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            c = 0xFFFD;
        escaped +=
            c <= 0xFF
                ? std::string(1, char(c))
                : "\\U+" +
                      QString::number(uint(c), 16).toUpper().rightJustified(4, '0').toStdString();
    }
    return escaped;
}

} // namespace trenquil
