#include "platform/linux/runtime_folder_files.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tolvane {
namespace {

// Opens a folder that must be a real folder of the user's, closed to everyone else.
int openPrivateFolder(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat facts {};
    if (::fstat(fd, &facts) != 0 || facts.st_uid != ::getuid() || (facts.st_mode & 077) != 0) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// A runtime folder that only the user may change, so that nobody else can swap the program's
// folder in it for another between a file's writing and its reading.
bool isUsersOwnFolder(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    struct stat facts {};
    return ::stat(QFile::encodeName(path).constData(), &facts) == 0 && S_ISDIR(facts.st_mode) &&
           facts.st_uid == ::getuid() && (facts.st_mode & 022) == 0;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

}  // namespace

RuntimeFolderFiles::RuntimeFolderFiles(QString runtimeFolder)
    : runtimeFolder_(std::move(runtimeFolder)) {}

RuntimeFolderFiles::~RuntimeFolderFiles() {
    if (folderFd_ >= 0)
        ::close(folderFd_);
    // A folder of this process's own goes with it; one in the runtime folder is shared.
    if (ownTemporary_)
        QDir(path_).removeRecursively();
}

int RuntimeFolderFiles::folder() {
    if (folderFd_ >= 0)
        return folderFd_;
    // A runtime folder that cannot be used (read-only, relative, or holding a "tolvane" that is
    // not private) is passed over for a folder of this process's own, as when there is none.
    if (isUsersOwnFolder(runtimeFolder_)) {
        const QString path = runtimeFolder_ + QStringLiteral("/tolvane");
        const QByteArray encoded = QFile::encodeName(path);
        if (::mkdir(encoded.constData(), 0700) == 0 || errno == EEXIST) {
            folderFd_ = openPrivateFolder(encoded);
            if (folderFd_ >= 0) {
                path_ = path;
                return folderFd_;
            }
        }
    }
    // mkdtemp makes a new folder with mode 0700 that nobody else can have made first.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tolvane-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return -1;
    path_ = QFile::decodeName(pattern);
    ownTemporary_ = true;
    folderFd_ = openPrivateFolder(pattern);
    return folderFd_;
}

Result<QString> RuntimeFolderFiles::write(const QString& name, const QByteArray& contents) {
    if (!isPlainName(name))
        return systemError(EINVAL);
    const int dir = folder();
    if (dir < 0)
        return systemError(errno);
    const int fd = ::openat(dir, QFile::encodeName(name).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return systemError(errno);
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.constData() + done, contents.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            return systemError(error);
        }
        done += written;
    }
    if (::close(fd) != 0)
        return systemError(errno);
    return path_ + u'/' + name;
}

bool RuntimeFolderFiles::remove(const QString& name) {
    const int dir = folder();
    return isPlainName(name) && dir >= 0 &&
           ::unlinkat(dir, QFile::encodeName(name).constData(), 0) == 0;
}

}  // namespace tolvane
