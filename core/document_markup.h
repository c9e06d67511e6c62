#pragma once

#include "core/result.h"

#include <QString>

namespace tolvane {

// What reading a web view's document gives: its markup, or the failure that kept it from being
// read, whose number the converter's status line shows.
using DocumentMarkup = Result<QString>;

// The numbers of those failures, as the old browser control gave them: there is no document in
// the view yet (its "object not set"), and the document would not give its markup up.
inline constexpr int kNoDocumentError = 91;
inline constexpr int kUnreadableDocumentError = 1;

// How a web view's document reads when its page could not be reached, as the old browser
// control's own error page began.
inline constexpr QStringView kCannotFindServerPage =
    u"<HEAD><TITLE>Cannot find server</TITLE></HEAD>\r\n"
    u"<BODY>The page cannot be displayed.</BODY>";

}  // namespace tolvane
