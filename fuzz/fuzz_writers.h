#pragma once

// The writers' targets: one folder for the whole run, and the check every writer passes.
#include "document/write_result.h"
#include "fuzz/fuzz_gui.h"
#include "fuzz/fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    if (problem.isEmpty())
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.size() > 0);
    else
        FUZZ_CHECK(!file.exists());
    FUZZ_CHECK(QDir(folder().path()).entryList(QDir::Files | QDir::Hidden).size() <=
               (problem.isEmpty() ? 1 : 0));
    QFile::remove(path);
}

} // namespace trenquil::fuzz
