#pragma once

#include <QString>

namespace tolvane {

// Quotes one argument of a desktop entry's Exec key: the quoting rule first, then the
// string-value escaping that applies to the whole key, then the field-code escape of '%'.
QString desktopExecArgument(const QString& argument);

// Escapes a value of a desktop entry's string key (such as TryExec): backslashes and line
// breaks, and blanks at either end, which a reader would trim.
QString desktopStringValue(const QString& value);

// The autostart entry that starts the given program at log-on. Its TryExec names the program
// too, so that desktops pass the entry over once the program is removed.
QString autostartEntry(const QString& program);

}  // namespace tolvane
