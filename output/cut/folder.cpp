/*
 * Replaces a folder of cut pieces as a whole. A path is resolved to a real parent and a name, the
 * folder is checked to hold nothing but an earlier kit, and a lock beside it is taken for the life
 * of the CutFolder. replace() then has the caller write into a hidden folder next to the target,
 * adds a list of SHA-256 sums, renames the result into place and deletes the old kit. That list is
 * what lets a later run recognise its own files and notice changed ones. cutFolderProblem() makes
 * the same checks without locking or writing.
 */
#include "output/cut/folder.h"

#include "document/safe_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace trenquil {
namespace {

const QString chooseAnother = "elija una vacía o la de unas piezas anteriores.";

// Paths are kept as the system's bytes for the POSIX calls; this gives Qt's form of them, for
// messages and for Qt's file classes alike.
QString shown(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The entries of a folder but "." and "..", sorted; none where it cannot be read, errno set.
std::optional<std::vector<std::string>> entriesOf(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return std::nullopt;
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared first and saved before closedir can change it.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    ::closedir(directory);
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    // A folder gives its entries in no set order; sorting makes the kit's list come out the same
    // for the same files.
    std::sort(names.begin(), names.end());
    return names;
}

// The names the files of a kit have, exactly: a kit written before kits kept their list is
// known by these alone.
bool aKitsName(const std::string& name)
{
    // "hoja-01-balsa-1.5mm.dxf" matches; "hoja-1-balsa-1.5mm.dxf" does not, as the sheet number
    // takes at least two digits.
    static const QRegularExpression kit(
        R"(^(hoja-[0-9]{2,}-(balsa|contrachapado)-[0-9]+(\.[0-9]+)?mm\.(dxf|svg)|materiales\.csv|plantillas\.pdf)$)");
    return kit.match(QFile::decodeName(name.c_str())).hasMatch();
}

// A temporary file that writeFileSafely names where the file system has no unnamed ones.
bool aTemporaryName(const std::string& name)
{
    // Ten characters of prefix and eight of letters or digits make the 18.
    return name.size() == 18 && name.rfind(".trenquil-", 0) == 0 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", 10) == std::string::npos;
}

std::string randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string s;
    // The array's closing zero is left out of the choice. Eight characters is also the length by
    // which replace() finds abandoned folders: change both together.
    for (int i = 0; i < 8; ++i)
        s += letters[random() % (sizeof letters - 1)];
    return s;
}

// What the folder's hidden neighbours are named after: its name, or for a name too long to
// take a prefix and a suffix within a name's 255 bytes, a sum of it.
std::string tagOf(const std::string& name)
{
    // At 200 bytes the longest neighbour is 16 + 200 + 1 + 8 = 225 bytes, within the limit. A
    // longer name becomes "#" and 16 hexadecimal digits. The sum must come out the same in every
    // process, since two writes of one folder meet at the lock file named after it.
    if (name.size() <= 200)
        return name;
    std::uint64_t sum = 14695981039346656037ull;
    for (const char c : name)
        sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
    return std::string("#") + hex;
}

// Empty when the file cannot be read. A real sum has 64 digits, even for an empty file, so the two
// cannot be confused.
QByteArray sumOf(const std::string& path)
{
    QFile file(shown(path));
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !sum.addData(&file))
        return {};
    return sum.result().toHex();
}

// Syncing the folder itself makes its entries last, which syncing the files in it does not
// promise.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Where a kit named `path` goes: the folder that holds it and its name there.
struct Place {
    // When `problem` is set the other members mean nothing. Otherwise `parent` is a resolved path,
    // and `exists` tells a kit to replace from a new one.
    std::string parent;
    std::string name;
    bool exists = false;
    QString problem;
};

std::optional<std::string> realPathOf(const std::string& path)
{
    // With a null buffer realpath allocates the result, which must be freed here.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::nullopt;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// Ends in one of three ways: a problem, a new name in an existing folder, or an existing folder
// reached through any links.
Place placeOf(const QString& path)
{
    Place place;
    QString given = path;
    // "kit/" is the folder "kit".
    while (given.size() > 1 && given.endsWith('/'))
        given.chop(1);
    if (given.isEmpty()) {
        place.problem = "no se ha dado carpeta.";
        return place;
    }
    const std::string absolute =
        QFile::encodeName(QFileInfo(given).absoluteFilePath()).toStdString();
    struct stat info {};
    // lstat, so that a link to nothing is seen as a link and not taken for a free name.
    if (::lstat(absolute.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            place.problem = systemErrorText(errno) + ".";
            return place;
        }
        // A new folder, made where the folder that is to hold it is.
        const std::size_t slash = absolute.rfind('/');
        // For "/kit" the slash is at 0 and the parent is "/", not an empty string.
        const std::string parent = slash == 0 ? "/" : absolute.substr(0, slash);
        const auto real = realPathOf(parent);
        if (!real) {
            place.problem =
                errno == ENOENT
                    ? QString("la carpeta que la contiene («%1») no existe.").arg(shown(parent))
                    : QString("la carpeta que la contiene («%1»): %2.")
                          .arg(shown(parent), systemErrorText(errno));
            return place;
        }
        place.parent = *real;
        place.name = absolute.substr(slash + 1);
        return place;
    }
    struct stat target {};
    if (S_ISLNK(info.st_mode) && ::stat(absolute.c_str(), &target) != 0) {
        std::string to(PATH_MAX, '\0');
        const ssize_t length = ::readlink(absolute.c_str(), to.data(), to.size());
        // readlink adds no closing zero, so its length sets the size; a failure, -1, leaves the
        // text empty.
        to.resize(std::size_t(std::max<ssize_t>(length, 0)));
        place.problem = QString("es un enlace a «%1», que no existe: no se escribe a través de él.")
                            .arg(shown(to));
        return place;
    }
    // `target` is filled in only for a link, so the mode is taken from whichever call describes
    // the folder.
    if (!S_ISDIR(S_ISLNK(info.st_mode) ? target.st_mode : info.st_mode)) {
        place.problem = "no es una carpeta.";
        return place;
    }
    // A link's folder is written, where it is; the link stays as it was.
    const auto real = realPathOf(absolute);
    // The root has no parent to put a new folder in, nor a name to exchange.
    if (!real || *real == "/") {
        place.problem = real ? QString("es la carpeta raíz.") : systemErrorText(errno) + ".";
        return place;
    }
    const std::size_t slash = real->rfind('/');
    place.parent = slash == 0 ? "/" : real->substr(0, slash);
    place.name = real->substr(slash + 1);
    place.exists = true;
    return place;
}

QString parentProblem(const Place& place)
{
    // The lock, the hidden folder and the renames all change entries of the parent, so it must be
    // writable and searchable even when the kit already exists.
    if (::access(place.parent.c_str(), W_OK | X_OK) != 0)
        return QString("no se puede escribir en la carpeta que la contiene («%1»): %2.")
            .arg(shown(place.parent), systemErrorText(errno));
    return {};
}

// The kit's list: each file's name and SHA-256 sum, or why it is no such list.
std::optional<std::map<std::string, QByteArray>> listOf(const std::string& path)
{
    const FileRead read = readWholeFile(shown(path), 1 << 20, "una lista de piezas");
    if (!read.bytes)
        return std::nullopt;
    const QByteArray& bytes = *read.bytes;
    std::map<std::string, QByteArray> list;
    // The lines are those of sha256sum: the sum, a space, a space or an asterisk, the name. A name
    // with a slash does not match, so the list speaks only of files directly in the folder.
    static const QRegularExpression line(R"(^([0-9a-f]{64}) [ *]([^/]+)$)");
    for (const QByteArray& text : bytes.split('\n')) {
        // The newline that ends the last line leaves an empty piece after the split.
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
        if (!match.hasMatch() || match.captured(2) == "." || match.captured(2) == "..")
            return std::nullopt;
        // A name listed twice keeps its last sum.
        list[QFile::encodeName(match.captured(2)).toStdString()] = match.captured(1).toLatin1();
    }
    return list;
}

// Why the folder holds anything but a kit's files, or nothing, with `files` what it holds.
QString kitFilesOf(const std::string& folder, std::vector<std::string>& files)
{
    // An empty result means the folder may be replaced, and then `files` is exactly what may be
    // deleted from it. An empty folder passes with no files. After a problem `files` may be half
    // filled and must not be used.
    files.clear();
    const auto entries = entriesOf(folder);
    if (!entries)
        return QString("la carpeta no se puede leer: %1.").arg(systemErrorText(errno));
    std::optional<std::map<std::string, QByteArray>> list;
    if (std::find(entries->begin(), entries->end(), kitListName) != entries->end()) {
        struct stat info {};
        const std::string path = joined(folder, kitListName);
        // The assignment inside the condition is meant: it runs once the entry is known to be a
        // regular file, and keeps the list for the loop below.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(list = listOf(path)))
            return QString("«%1» no es la lista de unas piezas: bórrelo si la carpeta es de unas "
                           "piezas, o %2")
                .arg(kitListName, chooseAnother);
    }
    // The order matters: an entry's kind is settled before its sum is taken, so a pipe or a link
    // is not opened for reading.
    for (const std::string& name : *entries) {
        if (name == kitListName)
            continue;
        const QString shownName = shown(name);
        struct stat info {};
        if (::lstat(joined(folder, name).c_str(), &info) != 0)
            return QString("«%1»: %2.").arg(shownName, systemErrorText(errno));
        if (S_ISDIR(info.st_mode))
            return QString("la carpeta tiene otra carpeta dentro («%1»): %2")
                .arg(shownName, chooseAnother);
        if (S_ISLNK(info.st_mode))
            return QString("la carpeta tiene un enlace («%1»): %2").arg(shownName, chooseAnother);
        if (!S_ISREG(info.st_mode))
            return QString("la carpeta tiene «%1», que no es un fichero normal: %2")
                .arg(shownName, chooseAnother);
        // With a list, the list alone decides; without one, the name does. Files that are listed
        // but no longer there raise no problem, as the loop goes over what the folder holds.
        if (list ? !list->count(name) : !aKitsName(name))
            return QString("la carpeta tiene otros ficheros («%1»): %2")
                .arg(shownName, chooseAnother);
        if (info.st_uid != ::geteuid())
            return QString("«%1» es de otro usuario: %2").arg(shownName, chooseAnother);
        // Replacing the kit deletes its files, so one edited since would be lost. A file that
        // cannot be read gives an empty sum and is refused here too.
        if (list && sumOf(joined(folder, name)) != list->at(name))
            return QString("«%1» ha cambiado desde que se escribió con las piezas: guárdelo en "
                           "otra parte o bórrelo, y vuelva a escribirlas.")
                .arg(shownName);
        files.push_back(name);
    }
    // Last, so that removeKit() deletes it last: a removal cut short leaves a folder that its list
    // still explains.
    if (list)
        files.push_back(kitListName);
    return {};
}

QString folderProblem(const Place& place, std::vector<std::string>& files)
{
    files.clear();
    // A folder still to be made has nothing to check.
    if (!place.exists)
        return {};
    const std::string folder = joined(place.parent, place.name);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return systemErrorText(errno) + ".";
    if (info.st_uid != ::geteuid())
        return "es de otro usuario: solo se reemplaza una carpeta propia.";
    // Listing, deleting and entering the folder need all three permissions.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return QString("no se puede cambiar: %1.").arg(systemErrorText(errno));
    return kitFilesOf(folder, files);
}

// Removes `files` from `folder`, and the folder once empty.
bool removeKit(const std::string& folder, const std::vector<std::string>& files)
{
    // Failed deletions need no check of their own: rmdir refuses a folder that still holds
    // anything, so its result answers for all of them, and a file not named in `files` survives.
    for (const std::string& name : files)
        ::unlink(joined(folder, name).c_str());
    return ::rmdir(folder.c_str()) == 0;
}

} // namespace

std::optional<QString> cutFolderProblem(const QString& path)
{
    // Nothing is reserved here, so the answer can go stale; the constructor and replace() check
    // again.
    const Place place = placeOf(path);
    if (!place.problem.isEmpty())
        return place.problem;
    if (const QString problem = parentProblem(place); !problem.isEmpty())
        return problem;
    std::vector<std::string> files;
    if (const QString problem = folderProblem(place, files); !problem.isEmpty())
        return problem;
    return std::nullopt;
}

CutFolder::CutFolder(const QString& path)
{
    // A failure is kept in `m_problem`, which replace() returns before it touches anything.
    const Place place = placeOf(path);
    m_problem = place.problem.isEmpty() ? parentProblem(place) : place.problem;
    if (!m_problem.isEmpty())
        return;
    m_parent = place.parent;
    m_name = place.name;
    m_tag = tagOf(m_name);
    // A lock file of its own beside the folder, removed by whoever holds it before letting go:
    // one that was removed under a waiting write is taken again.
    const std::string lock = joined(m_parent, ".trenquil-corte-" + m_tag + ".lock");
    for (int attempt = 0; attempt < 100 && m_lock < 0; ++attempt) {
        // O_NOFOLLOW refuses a link placed under the lock's name, and O_CLOEXEC keeps the
        // descriptor, and the lock with it, from programs started meanwhile.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_problem =
                QString("no se puede escribir junto a ella: %1.").arg(systemErrorText(errno));
            return;
        }
        // Does not wait: a second writer is told at once.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            m_problem = error == EWOULDBLOCK
                            ? QString("otro Trenquil está escribiendo piezas en ella: espere a "
                                      "que acabe y vuelva a intentarlo.")
                            : QString("no se puede reservar: %1.").arg(systemErrorText(error));
            return;
        }
        struct stat held {
        }, named{};
        // Between open and flock the previous holder may have removed the file. The lock would
        // then be on a file without a name, while another process locks a new one under the same
        // name. Only when the descriptor and the name lead to the same inode is the lock good;
        // otherwise the loop opens the file again.
        if (::fstat(fd, &held) == 0 && ::stat(lock.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            m_lock = fd;
        else
            ::close(fd);
    }
    if (m_lock < 0) {
        m_problem = "no se puede reservar.";
        return;
    }
    std::vector<std::string> files;
    // Looked at with the lock held, so no other CutFolder can change the folder during the check.
    // A problem found here keeps the lock until the destructor.
    m_problem = folderProblem(place, files);
}

// The file is removed while still locked, and closing then lets go. The other way round, another
// process could lock the file in between and have it removed from under it.
CutFolder::~CutFolder()
{
    if (m_lock < 0)
        return;
    ::unlink(joined(m_parent, ".trenquil-corte-" + m_tag + ".lock").c_str());
    ::close(m_lock);
}

WriteResult CutFolder::replace(const std::function<WriteResult(const QString& stage)>& write)
{
    if (!m_problem.isEmpty())
        return WriteResult::failed(m_problem);
    const std::string target = joined(m_parent, m_name);
    const std::string prefix = ".trenquil-corte-" + m_tag + ".";
    // Gives 0 with the folder made, or the error number. mkdir both tests and takes the name, so
    // two processes cannot get the same one; a taken name leads to another try. Mode 0700 keeps
    // the folder private until it is finished.
    const auto freshName = [&](std::string& path) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = joined(m_parent, prefix + randomLetters());
            if (::mkdir(path.c_str(), 0700) == 0)
                return 0;
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    };
    // Made beside the target, so that a rename within one parent can put it in place.
    std::string stage;
    if (const int error = freshName(stage); error != 0)
        return WriteResult::failed(
            QString("no se puede crear una carpeta junto a ella: %1.").arg(systemErrorText(error)));
    // Removes the unfinished folder and hands the result through. Callers build the message from
    // errno as the argument, that is, before the deletions here can change it. Only files are
    // removed: a folder that `write` made inside would keep the stage from going.
    const auto discard = [&](const WriteResult& result) {
        const auto written = entriesOf(stage);
        removeKit(stage, written.value_or(std::vector<std::string>{}));
        return result;
    };
    const WriteResult result = write(shown(stage));
    // A cancelled write ends here as well, its result passed on as it is and the old kit
    // untouched.
    if (!result.isWritten())
        return discard(result);

    // The list of what was written, from the files themselves.
    const auto written = entriesOf(stage);
    if (!written)
        return discard(WriteResult::failed(systemErrorText(errno) + "."));
    QByteArray list;
    for (const std::string& name : *written) {
        const QByteArray sum = sumOf(joined(stage, name));
        if (sum.isEmpty())
            return discard(WriteResult::failed(
                QString("«%1» no se puede leer después de escrito.").arg(shown(name))));
        // Two spaces, as the pattern in listOf() expects. `written` was read before the list file
        // exists, so the list does not name itself.
        list += sum + "  " + QByteArray::fromStdString(name) + "\n";
    }
    if (const WriteResult listed = writeFileSafely(shown(joined(stage, kitListName)), list);
        !listed.isWritten())
        return discard(listed);

    // Checked again just before: the folder may have changed while the kit was made.
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    std::vector<std::string> oldFiles;
    if (exists) {
        // This also fills `oldFiles` afresh: the deletion below goes by what was checked now, not
        // by what the constructor saw.
        if (const QString problem = folderProblem({m_parent, m_name, true, {}}, oldFiles);
            !problem.isEmpty())
            return discard(WriteResult::failed(problem));
    }
    // The new folder as the old one was, to whoever else may read it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can only be read by setting it, hence the pair of calls above. A new folder under
    // a umask of 022 gets 0755; a replaced one keeps its old bits.
    if (::chmod(stage.c_str(), exists ? old.st_mode & 07777 : 0777 & ~mask) != 0)
        return discard(WriteResult::failed(systemErrorText(errno) + "."));
    struct stat made {};
    if (exists && ::stat(stage.c_str(), &made) == 0 && made.st_gid != old.st_gid &&
        ::chown(stage.c_str(), uid_t(-1), old.st_gid) != 0) {
        // A group the user is not in is not theirs to give: the folder keeps the user's.
    }
    // Before the rename, so that the kit's name does not come to stand for a folder whose entries
    // are not yet on disk.
    if (!syncFolder(stage))
        return discard(WriteResult::failed(systemErrorText(errno) + "."));

    QString note;
    if (!exists) {
        // RENAME_NOREPLACE fails if something took the name meanwhile, where a plain rename would
        // replace an empty folder without a word. The plain one is used only where the flag is not
        // supported.
        if (::renameat2(AT_FDCWD, stage.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0 &&
            ((errno != EINVAL && errno != ENOSYS) || ::rename(stage.c_str(), target.c_str()) != 0))
            return discard(WriteResult::failed(
                errno == EEXIST ? QString("apareció mientras se escribían las piezas: vuelva a "
                                          "intentarlo.")
                                : systemErrorText(errno) + "."));
    } else {
        // After an exchange the old kit lies under the stage's name, so that is the default. In
        // the other branch freshName() finds a free name and makes a folder there, which rmdir
        // takes away again so that the old kit can be moved to it.
        std::string previous = stage;
        // The exchange is one step: at no moment is the target's name without a whole kit.
        if (::renameat2(AT_FDCWD, stage.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return discard(WriteResult::failed(systemErrorText(errno) + "."));
            // A file system that cannot exchange: the old kit aside, then the new one in its
            // place, and back if that fails. A kill between leaves the old kit aside.
            if (const int error = freshName(previous);
                error != 0 || ::rmdir(previous.c_str()) != 0 ||
                ::rename(target.c_str(), previous.c_str()) != 0)
                return discard(WriteResult::failed(systemErrorText(error ? error : errno) + "."));
            if (::rename(stage.c_str(), target.c_str()) != 0) {
                // Kept before the old kit is moved back, as that rename may set errno itself.
                const int error = errno;
                ::rename(previous.c_str(), target.c_str());
                return discard(WriteResult::failed(systemErrorText(error) + "."));
            }
        }
        // A file that arrived after the last check is not in `oldFiles`, so it stays with its
        // folder and the note says where. The write still counts as done.
        if (!removeKit(previous, oldFiles))
            note = QString(" La carpeta anterior queda en «%1»: tenía algo más que las piezas.")
                       .arg(shown(previous));
    }
    // Makes the renames last. The new kit is already in place, so a failure here does not turn the
    // result into an error.
    syncFolder(m_parent);

    // What killed writes of this folder left beside it: nothing of theirs can be under way
    // while the lock is held, and only a kit's files are removed.
    if (const auto neighbours = entriesOf(m_parent))
        for (const std::string& name : *neighbours) {
            // For a folder "kit", ".trenquil-corte-kit.a1b2c3d4" passes. The lock,
            // ".trenquil-corte-kit.lock", does not: it has four characters after the prefix, not
            // eight.
            if (name.size() != prefix.size() + 8 || name.rfind(prefix, 0) != 0 ||
                name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", prefix.size()) !=
                    std::string::npos)
                continue;
            const std::string left = joined(m_parent, name);
            struct stat info {};
            const auto inside = entriesOf(left);
            if (::lstat(left.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
                info.st_uid != ::geteuid() || !inside)
                continue;
            // One entry of another kind, name or owner leaves the whole folder alone. An empty
            // folder passes and is removed.
            const bool ours = std::all_of(inside->begin(), inside->end(), [&](const auto& file) {
                struct stat entry {};
                return (aKitsName(file) || aTemporaryName(file) || file == kitListName) &&
                       ::lstat(joined(left, file).c_str(), &entry) == 0 && S_ISREG(entry.st_mode) &&
                       entry.st_uid == ::geteuid();
            });
            if (ours)
                removeKit(left, *inside);
        }

    // The list file is not counted, since `written` was read before it was added.
    const qsizetype count = qsizetype(written->size());
    return WriteResult::written(
        QString("Se han escrito %1 %2 en «%3».")
            .arg(QLocale().toString(count), count == 1 ? "fichero" : "ficheros", shown(target)) +
        note);
}

} // namespace trenquil
