#pragma once

// The writers' targets: one folder for the whole run, and the check every writer passes.
#include "document/write_result.h"
#include "fuzz/fuzz_gui.h"
#include "fuzz/fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

namespace trenquil::fuzz {

/// One folder for the whole run, in memory where the system has one.
inline QTemporaryDir& folder()
{
    guiApplication();
    static QTemporaryDir dir(QDir("/dev/shm").exists()
                                 ? "/dev/shm/trenquil-fuzz-XXXXXX"
                                 : QDir::tempPath() + "/trenquil-fuzz-XXXXXX");
    return dir;
}

/// Whether a text output holds a number that is not finite, as C's printing writes one ("nan",
/// "-inf"): a DXF value on its own line, an SVG attribute's token, a CSV field's. Typed texts
/// (names, notes) are not numbers and are not looked at.
inline bool holdsNotANumber(const QByteArray& bytes, const QString& suffix)
{
    const auto word = [](QByteArray token) {
        token = token.trimmed().toLower();
        if (token.startsWith('-') || token.startsWith('+'))
            token = token.mid(1);
        return token == "nan" || token == "inf" || token == "infinity";
    };
    const auto anyToken = [&](const QByteArray& text, const char* separators) {
        QByteArray token;
        for (const char ch : text + ' ') {
            if (std::strchr(separators, ch)) {
                if (word(token))
                    return true;
                token.clear();
            } else {
                token += ch;
            }
        }
        return false;
    };
    if (suffix == "dxf") {
        for (const QByteArray& line : bytes.split('\n'))
            if (word(line))
                return true;
    } else if (suffix == "svg") {
        for (qsizetype at = bytes.indexOf("=\""); at >= 0; at = bytes.indexOf("=\"", at + 1)) {
            const qsizetype end = bytes.indexOf('"', at + 2);
            if (end < 0)
                break;
            if (anyToken(bytes.mid(at + 2, end - at - 2), " ,();:"))
                return true;
        }
    } else if (suffix == "csv") {
        for (const QByteArray& line : bytes.split('\n'))
            if (anyToken(line, ", "))
                return true;
    }
    return false;
}

/// A writer writes a whole file and says nothing, or says why and leaves no file; never one
/// beside it.
inline void checkWriter(const QString& name,
                        const std::function<WriteResult(const QString&)>& write)
{
    const QString path = folder().filePath(name);
    QFile::remove(path);
    const WriteResult result = write(path);
    FUZZ_CHECK(!result.isCancelled());
    const QString problem = result.problem();
    QFile file(path);
    if (problem.isEmpty()) {
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.size() > 0);
        FUZZ_CHECK(!holdsNotANumber(file.readAll(), QFileInfo(path).suffix()));
    } else
        FUZZ_CHECK(!file.exists());
    FUZZ_CHECK(QDir(folder().path()).entryList(QDir::Files | QDir::Hidden).size() <=
               (problem.isEmpty() ? 1 : 0));
    QFile::remove(path);
}

} // namespace trenquil::fuzz
