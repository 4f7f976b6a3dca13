#pragma once

#include "document/write_result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace trenquil {

/// The list a kit's folder keeps of the files Trenquil wrote in it, with their SHA-256 sums as
/// sha256sum writes them: only these, unchanged, are ever replaced or removed.
inline constexpr char kitListName[] = ".trenquil-piezas";

/// Why the folder `path` cannot take a kit, or none where it can: the checks of CutFolder,
/// without its lock, for a dialog to refuse a folder before anything is made.
std::optional<QString> cutFolderProblem(const QString& path);

/// A kit's folder taken for one write. The name is the folder's own ("kit/" is "kit"; a link
/// to a folder is followed, and stays). A folder that exists must be the user's, writable, and
/// hold nothing but the files of a kit: those its list names, unchanged since written; or,
/// from a kit written before there were lists, regular files named as a kit's
/// (hoja-NN-balsa-3mm.dxf, …svg, materiales.csv, plantillas.pdf). A lock on a file beside
/// it keeps a second write out meanwhile, which is refused, saying so.
class CutFolder {
public:
    explicit CutFolder(const QString& path);
    ~CutFolder();
    CutFolder(const CutFolder&) = delete;
    CutFolder& operator=(const CutFolder&) = delete;

    /// Why the folder cannot be written, in Spanish; empty where it is held for this write.
    const QString& problem() const { return m_problem; }

    /// Makes a hidden folder of this write's own beside the folder and has `write` fill it;
    /// then lists what it wrote and puts it in the folder's place with one exchange, so that
    /// the folder's name holds the old kit or the new one at every instant, then removes the
    /// old kit and whatever a killed write left beside it. A write that fails or stops leaves
    /// the folder as it was. Written, the result's note says how many files went where.
    WriteResult replace(const std::function<WriteResult(const QString& stage)>& write);

private:
    QString m_problem;
    std::string m_parent;
    std::string m_name;
    std::string m_tag;
    int m_lock = -1;
};

} // namespace trenquil
