#pragma once

#include "platform/platform.h"
#include "ui/single_windows.h"

namespace tolvane {

// Tells the registry how each of the program's windows is made.
void defineProgramWindows(SingleWindows& windows, const Platform& platform);

}  // namespace tolvane
