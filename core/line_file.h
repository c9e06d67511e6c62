#pragma once

#include "core/code_page.h"
#include "core/result.h"

#include <QStringList>

#include <cerrno>

namespace tolvane {

// Plain text files of lines, as the program keeps its lists: every line ends with CR LF, the
// text in the code page. Text the code page cannot hold is written as UTF-8 behind a
// byte-order mark instead, and such a file reads back as UTF-8.
QStringList decodeLines(const QByteArray& bytes, const CodePage& codePage);
QByteArray encodeLines(const QStringList& lines, const CodePage& codePage);

// The file's lines, or why there are none: ENOENT when there is no file at all (a dangling link
// is a file that cannot be read), EIO with Qt's words when one is there but cannot be read.
Result<QStringList> readLineFile(const QString& path, const CodePage& codePage);
// Whether a read failed only because there is no file yet, which may then be made.
inline bool isMissingFile(const Error& error) {
    return error.number == ENOENT;
}
// Replaces the file whole; a failure means that nothing was written, the old file then left as
// it was.
Result<void> writeLineFile(const QString& path, const QStringList& lines, const CodePage& codePage);

// A file of that name in the folder, whether or not the folder ends with a separator.
QString fileInFolder(const QString& folder, const QString& name);

}  // namespace tolvane
