#include "core/atomic_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolvane {
namespace {

// A file without any write permission is kept as it is, even for a user whom the system
// would let through; the replacement would otherwise slip past it through the folder.
bool isWriteProtected(const QString& path) {
    const QFileInfo info(path);
    return info.exists() &&
           !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// The file a save replaces: the one a symbolic link leads to, so that the link stays a link.
QFileInfo replacedFile(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(path) : info;
}

// The new version is written whole under this name beside the file and then renamed over it.
// A save killed before the rename leaves it behind, or, where the file system has no unnamed
// temporary files, a temporary file whose name begins with it; the next save clears both.
// No file of the user's is named so.
QString stagingName(const QString& fileName) {
    return u'.' + fileName + QStringLiteral(".tolvane-new");
}

// Qt keeps no errno for a file's failure, only its words: the number is the generic one for a
// failed input or output.
Error fileError(const QFileDevice& file) {
    return {EIO, file.errorString()};
}

void removeLeftovers(const QDir& folder, const QString& staging) {
    // Names are compared as they are: as a pattern, a file name with wildcard characters would
    // take in other files' leftovers, and matching patterns loads the regular-expression
    // library into a program that has no other use for it.
    const QString temporary = staging + u'.';
    QDirIterator entries(folder.path(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (name == staging || name.startsWith(temporary))
            QFile::remove(entries.filePath());
    }
}

Result<void> writeWhole(const QString& path, const QByteArray& contents) {
    // Unbuffered, so that a full disk fails the write itself: a failed flush inside the
    // commit would go unnoticed and commit a short file. A short write is a failed one, and
    // so is a sync refused for any reason but that the file system cannot sync.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileError(file);
    if (file.write(contents) != contents.size()) {
        const Error error = fileError(file);
        file.cancelWriting();
        return error;
    }
    if (::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        const Error error = systemError(errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return fileError(file);
    return {};
}

}  // namespace

Result<void> writeFileAtomically(const QString& path, const QByteArray& contents) {
    if (isWriteProtected(path))
        return systemError(EACCES);
    const QFileInfo replaced = replacedFile(path);
    const QDir folder = replaced.absoluteDir();
    QDir().mkpath(folder.path());
    const QString staging = stagingName(replaced.fileName());
    removeLeftovers(folder, staging);

    const QString stagingPath = folder.filePath(staging);
    if (Result<void> written = writeWhole(stagingPath, contents); !written)
        return written;
    if (replaced.exists())
        QFile::setPermissions(stagingPath, replaced.permissions());
    if (std::rename(QFile::encodeName(stagingPath).constData(),
                    QFile::encodeName(replaced.absoluteFilePath()).constData()) != 0) {
        const Error error = systemError(errno);
        QFile::remove(stagingPath);
        return error;
    }
    return {};
}

}  // namespace tolvane
