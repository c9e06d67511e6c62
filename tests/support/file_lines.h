#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace tolvane {

// The non-empty lines of a UTF-8 text file, such as a stand-in program's log; none when it
// cannot be read (not written yet).
inline QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace tolvane
