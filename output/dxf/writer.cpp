#include "output/dxf/writer.h"

#include "document/safe_file.h"

namespace trenquil {

DxfTextWriter::DxfTextWriter(DL_Codes::version version, QIODevice* device)
    : DxfTextStream(version, device ? Sink([device](std::string_view text) {
                        // The safe writer's device remembers a failed write, which the whole file
                        // then reports; after one, nothing more is written.
                        if (!writeFailed(*device))
                            device->write(text.data(), qint64(text.size()));
                    })
                                    : Sink())
{
}

std::string dxfText(const QString& text)
{
    return dxfCodePageText(text.toStdString());
}

} // namespace trenquil
