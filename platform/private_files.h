#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace tolvane {

// Short-lived files of the program's own, in a folder that only the user can enter.
class PrivateFiles {
public:
    virtual ~PrivateFiles() = default;
    // Creates or replaces the file with the given contents: the file's full path, or the
    // system's reason why it could not be written.
    virtual Result<QString> write(const QString& name, const QByteArray& contents) = 0;
    // True when the file was there and is gone; false when it was missing or stays.
    virtual bool remove(const QString& name) = 0;
};

}  // namespace tolvane
