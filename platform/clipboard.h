#pragma once

#include "core/result.h"

#include <QString>

#include <optional>

namespace tolvane {

// The failure of a clipboard that cannot be had, numbered as the old runtime numbered it.
inline constexpr int kClipboardError = 521;

// The desktop's clipboard, as text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; nothing when it holds no text or cannot be read.
    virtual std::optional<QString> text() const = 0;
    // Fails when the text could not be placed on the clipboard.
    virtual Result<void> setText(const QString& text) = 0;
};

}  // namespace tolvane
