/*
 * Reads and writes plain text through the Qt application's clipboard; a missing clipboard or
 * contents without text read as nothing, while a missing clipboard on write gives kClipboardError.
 */
#include "platform/linux/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvane {

std::optional<QString> QtClipboard::text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

Result<void> QtClipboard::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return Error{kClipboardError, QStringLiteral("Can't open Clipboard")};
    clipboard->setText(text);
    return {};
}

}  // namespace tolvane
