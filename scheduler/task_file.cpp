#include "scheduler/task_file.h"

#include "core/line_file.h"

namespace tolvane {

TaskFile::TaskFile(QString path, const CodePage& codePage)
    : path_(std::move(path)), codePage_(codePage) {}

TaskColumns TaskFile::load() {
    const Result<QStringList> read = readLineFile(path_, codePage_);
    // A file that exists but cannot be read makes save refuse, so the empty list loaded in its
    // place never overwrites it; a missing file is simply created.
    keepFile_ = !read && !isMissingFile(read.error());
    return tasksFromLines(read.valueOr({}));
}

bool TaskFile::save(const TaskColumns& tasks) const {
    return !keepFile_ && writeLineFile(path_, linesOfTasks(tasks), codePage_).ok();
}

}  // namespace tolvane
