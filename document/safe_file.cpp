#include "document/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace trenquil {
namespace {

// Closes a descriptor on every path out, unless it has been closed and checked.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A short name of its own, whatever the length of the final one, so that a long but legal
// name never makes an illegal temporary one.
std::string temporaryName(const std::string& folder)
{
    static std::mt19937 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/.trenquil-";
    for (int i = 0; i < 8; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// The temporary files of writes that were killed: named as temporaryName names them, the
// user's own, and untouched for ten minutes, so that no write still under way loses its file.
void removeLeftovers(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() != 18 || name.rfind(".trenquil-", 0) != 0 ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", 10) != std::string::npos)
            continue;
        struct stat info {};
        const std::string path = folder + "/" + name;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && now - info.st_mtime > 600)
            ::unlink(path.c_str());
    }
    ::closedir(directory);
}

// The mode a new file gets: what the user's umask leaves of 0666.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileRead readWholeFile(const QString& path, qint64 largest, const QString& what)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, "no existe."};
    if (info.isDir())
        return {{}, "es una carpeta."};
    if (!info.isFile())
        return {{}, "no es un fichero normal."};
    const auto tooLarge = [&](qint64 size) {
        return QString("mide %1 bytes, y %2 no pasa de %3.")
            .arg(QLocale().toString(size), what, QLocale().toString(largest));
    };
    if (info.size() > largest)
        return {{}, tooLarge(info.size())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                systemErrorText(file.error() == QFileDevice::PermissionsError ? EACCES : errno) +
                    "."};
    // No more than the limit, even if the file grew meanwhile.
    QByteArray bytes = file.read(largest + 1);
    if (bytes.size() > largest)
        return {{}, QString("pasa de %1 bytes.").arg(QLocale().toString(largest))};
    return {std::move(bytes), {}};
}

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return "No queda espacio en el dispositivo";
    case EDQUOT:
        return "Se ha superado la cuota de disco";
    case EACCES:
    case EPERM:
        return "Permiso denegado";
    case ENOENT:
        return "La carpeta no existe";
    case ENOTDIR:
        return "Una parte de la ruta no es una carpeta";
    case EISDIR:
        return "Es una carpeta";
    case ENAMETOOLONG:
        return "Nombre de fichero demasiado largo";
    case EROFS:
        return "El sistema de ficheros es de solo lectura";
    case EFBIG:
        return "El fichero es demasiado grande";
    case EIO:
        return "Error de entrada/salida";
    case ENOTEMPTY:
    case EEXIST:
        return "Ya existe y no está vacío";
    case EBUSY:
        return "Está en uso";
    case EXDEV:
        return "Está en otro sistema de ficheros";
    case ELOOP:
        return "Demasiados enlaces seguidos";
    case EINVAL:
        return "El sistema de ficheros no lo admite";
    case ETXTBSY:
        return "El fichero está en uso";
    default:
        return QString("Error del sistema %1 (%2)").arg(error).arg(std::strerror(error));
    }
}

namespace {

// Writes to a descriptor through a buffer of its own, every system call checked, and keeps the
// first error: a PDF comes in pieces of a few bytes, and a call each would cost more than the
// drawing.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : m_fd(fd)
    {
        m_buffer.reserve(bufferSize);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int error() const { return m_error; }
    /// Writes what the buffer holds; false, with error() set, when that fails.
    bool flushBuffer()
    {
        if (m_error == 0 && !m_buffer.empty() && !writeAll(m_fd, m_buffer.data(), m_buffer.size()))
            m_error = errno;
        m_buffer.clear();
        return m_error == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        const auto length = static_cast<std::size_t>(size);
        if (m_buffer.size() + length > bufferSize && !flushBuffer())
            return -1;
        if (length >= bufferSize) {
            if (!writeAll(m_fd, data, length)) {
                m_error = errno;
                return -1;
            }
        } else {
            m_buffer.insert(m_buffer.end(), data, data + length);
        }
        return size;
    }

private:
    static constexpr std::size_t bufferSize = 64 * 1024;
    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

} // namespace

bool writeFailed(const QIODevice& device)
{
    const auto* descriptor = dynamic_cast<const DescriptorDevice*>(&device);
    return descriptor && descriptor->error() != 0;
}

WriteResult writeAtomically(const QString& path,
                            const std::function<WriteResult(QIODevice&)>& write)
{
    std::optional<WriteResult> own;
    const WriteResult result = writeFileSafely(path, [&](QIODevice& device) {
        own = write(device);
        return *own;
    });
    // The writer's own failure or stop, as it said it; the system's, naming the file.
    if (own && !own->isWritten())
        return *own;
    if (result.isFailed())
        return WriteResult::failed(saveError(path, result.problem()));
    return own ? *own : result;
}

QString saveError(const QString& path, const QString& reason)
{
    // A path that names no file ("carpeta/") is named as given.
    const QString name = QFileInfo(path).fileName();
    return QString("No se ha podido guardar «%1»: %2").arg(name.isEmpty() ? path : name, reason);
}

WriteResult writeFileSafely(const QString& path, const QByteArray& bytes)
{
    return writeFileSafely(path, [&](QIODevice& device) {
        device.write(bytes);
        return WriteResult::written();
    });
}

namespace {

// The file a write to `path` replaces: a link's target, followed to the end of its chain even
// where that is not there yet, so that the link stays a link and its target is what changes.
std::string finalTarget(const QString& path)
{
    std::string current = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0)
            break;
        target.resize(std::size_t(length));
        if (target.front() != '/')
            target = current.substr(0, current.rfind('/') + 1) + target;
        current = target;
    }
    return current;
}

} // namespace

WriteResult writeFileSafely(const QString& path,
                            const std::function<WriteResult(QIODevice&)>& produce)
{
    const auto failed = [](int error) { return WriteResult::failed(systemErrorText(error) + "."); };
    // Only a regular file is replaced: a device, a pipe or a terminal (a link to
    // /proc/self/fd/1, say) is no file to put a plan in, and a file the user may not write is
    // not theirs to replace.
    struct stat existing {};
    const std::string given = QFile::encodeName(path).toStdString();
    const bool exists = ::stat(given.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return failed(EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        return WriteResult::failed("No es un fichero normal: no se escribe sobre él.");
    if (exists && ::access(given.c_str(), W_OK) != 0)
        return failed(errno);
    const std::string target = finalTarget(path);
    const std::string folder = target.substr(0, std::max<std::size_t>(target.rfind('/'), 1));
    // The file replaced keeps its mode; `existing` is already the link's target.
    const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();

    // Unnamed until complete where the file system allows: a crash or a kill then leaves
    // nothing behind. Elsewhere a kill leaves the named temporary file, which the next save in
    // that folder removes.
    Descriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    std::string named;
    if (file.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return failed(errno);
        removeLeftovers(folder);
        named = temporaryName(folder);
        file.reset(::open(named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (file.get() < 0)
            return failed(errno);
    }
    const auto discard = [&](int error) {
        if (!named.empty())
            ::unlink(named.c_str());
        return failed(error);
    };
    {
        DescriptorDevice device(file.get());
        const WriteResult produced = produce(device);
        if (produced.isWritten())
            device.flushBuffer();
        if (device.error() != 0)
            return discard(device.error());
        if (!produced.isWritten()) {
            if (!named.empty())
                ::unlink(named.c_str());
            return produced;
        }
    }
    // The replaced file keeps its owner where the user may give it (root may), and its mode.
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
        // Not the user's to give: the new file is theirs, as an editor's would be.
    }
    if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0)
        return discard(errno);
    if (named.empty()) {
        named = temporaryName(folder);
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            named.clear();
            return failed(error);
        }
    }
    if (!file.close())
        return discard(errno);
    if (::rename(named.c_str(), target.c_str()) != 0)
        return discard(errno);
    return WriteResult::written();
}

} // namespace trenquil
