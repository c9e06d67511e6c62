#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// One line of the conversation between the tray program and the splash's process, which reads
// the tray program's messages on its standard input and answers on its standard output.
//   raise            the tray program: the About window was asked for; bring the splash forward
//   raised           the splash's process: the splash was still up and has come forward
//   open <target>    the splash's process: a link was clicked; the tray program opens the target
struct SplashMessage {
    enum class Kind { Raise, Raised, Open };

    Kind kind = Kind::Raise;
    QString target;

    // The message as one line, its line end included; nothing for a target that no line can
    // carry (empty, or with a line break).
    QByteArray line() const;
    // A line without its end; nothing for a line that is no message.
    static std::optional<SplashMessage> parse(const QByteArray& line);

    bool operator==(const SplashMessage&) const = default;
};

}  // namespace tolvane
