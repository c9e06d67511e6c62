#pragma once

#include "platform/platform.h"
#include "ui/single_windows.h"

namespace tolvane {

class TaskService;

// Tells the registry how the task window and its add/edit dialog are made. The scheduler
// behind the task window lives as long as the registry's windows, and longer; start-up
// starts it, or the task window as it loads.
TaskService& defineSchedulerWindows(SingleWindows& windows, const Platform& platform);

}  // namespace tolvane
