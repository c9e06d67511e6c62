#pragma once

#include "platform/web_platform.h"
#include "protocol/web_messages.h"

#include <functional>

namespace tolvane {

class Form;
class SingleWindows;

// How each web window is made, with the services current when it is made.
void defineWebWindows(SingleWindows& windows, const std::function<WebPlatform()>& platform);

// Shows the window; null when it could not be.
Form* showWebWindow(SingleWindows& windows, WebWindow window);

}  // namespace tolvane
