#pragma once

#include "document/write_result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace trenquil {

/// Writes `bytes` to `path` so that the file is either replaced whole or left as it was: the
/// bytes go to a temporary file in the same folder (unnamed where the filesystem allows), every
/// write, the flush to disk and the close are checked, and only then is it renamed over
/// `path`. Nothing is left behind on failure; a kill leaves nothing where the file system has
/// unnamed files, else a hidden ".trenquil-" file that the next save in that folder removes.
/// Through a link, the link's target is replaced and the link kept; only a regular file the
/// user may write is replaced, keeping its mode (and its owner, where the user may give it).
/// Fails with the reason in Spanish.
WriteResult writeFileSafely(const QString& path, const QByteArray& bytes);

/// The same for output made piece by piece: `produce` writes to the device (straight to the
/// temporary file, so memory stays flat) and says how its own part went; where it fails or
/// stops, that is the result, and the file is left as it was.
WriteResult writeFileSafely(const QString& path,
                            const std::function<WriteResult(QIODevice&)>& produce);

/// Runs `write` straight into a temporary file and puts it in place whole, or leaves the old
/// file as it was; a failed write on the disk is reported, naming the file, before what it made
/// the generator say. `write` says how its own part went: its failure or stop is the result.
WriteResult writeAtomically(const QString& path,
                            const std::function<WriteResult(QIODevice&)>& write);

/// "No se ha podido guardar «name»: reason".
QString saveError(const QString& path, const QString& reason);

/// Whether a write to the device that writeFileSafely handed over has failed already: a long
/// output checks it as it goes, and stops at the first failure instead of writing on.
bool writeFailed(const QIODevice& device);

/// A whole file's bytes, or in Spanish why there are none.
struct FileRead {
    std::optional<QByteArray> bytes;
    QString problem;
};

/// Reads the whole regular file at `path`, no more than `largest` bytes of it; or says why it
/// cannot: it does not exist, is a folder or no regular file, is larger than `what` ("un
/// diseño") can be, or the system refused it.
FileRead readWholeFile(const QString& path, qint64 largest, const QString& what);

/// The reason for a failed system call, in Spanish.
QString systemErrorText(int error);

} // namespace trenquil
