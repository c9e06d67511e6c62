/*
 * Builds the text of an autostart desktop entry for a program path. The path is escaped twice:
 * once as a plain string value for TryExec, and once as a quoted argument for Exec. Both escapers
 * pass each character through appendStringEscape first, so backslashes, tabs and line breaks come
 * out alike under either key.
 */
#include "platform/linux/desktop_entry.h"

namespace tolvane {
namespace {

// The escapes every string value of a desktop entry takes; false for any other letter.
bool appendStringEscape(QChar c, QString& escaped) {
    if (c == u'\\')
        escaped += QStringLiteral("\\\\");
    else if (c == u'\n')
        escaped += QStringLiteral("\\n");
    else if (c == u'\r')
        escaped += QStringLiteral("\\r");
    else if (c == u'\t')
        escaped += QStringLiteral("\\t");
    else
        return false;
    return true;
}

}  // namespace

// Quoting runs before string escaping, so a backslash added here is doubled again. One backslash
// in the path becomes two after quoting and four in the result; a quote becomes \" and then \\".
QString desktopExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    QString escaped;
    for (const QChar c : quoted) {
        if (appendStringEscape(c, escaped))
            continue;
        // The percent sign is doubled after quoting, so "/100%/x" returns "\"/100%%/x\"".
        if (c == u'%')
            escaped += QStringLiteral("%%");
        else
            escaped += c;
    }
    return u'"' + escaped + u'"';
}

QString desktopStringValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (appendStringEscape(c, escaped))
            continue;
        // Only a blank at the first or last index becomes \s, so " a b " gives "\sa b\s". A lone "
        // " also gives "\s", since it sits at index 0.
        if (c == u' ' && (i == 0 || i == value.size() - 1))
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString autostartEntry(const QString& program) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Tolvane\n"
               "TryExec=%1\n"
               "Exec=%2\n")
        .arg(desktopStringValue(program), desktopExecArgument(program));
}

}  // namespace tolvane
