#pragma once

#include "core/result.h"
#include "site/access/site_module.h"

#include <QLibrary>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <set>
#include <string>

class QSocketNotifier;

namespace tolvane {

// Loads the site's module on first use, from the first of the given folders that has a
// loadable one, and starts the site through it on a socket of its own, which it keeps: the
// site's port stays the same while the program runs. Once the site has had no request for a
// while and nothing that may use it is open, the site is stopped and what it held is given
// back (its heap, and the pages of the libraries that came with the module, which are read
// again when needed); a client that comes meanwhile waits in the socket's queue and starts it
// again. The site stops for good when this object goes.
// When the site is idle.
struct SiteIdle {
    std::chrono::milliseconds after = std::chrono::minutes(1);
    // Whether something that may use the site is open; while it is, the site stays.
    std::function<bool()> inUse;
};

class SiteModuleLoader : public QObject {
    Q_OBJECT
public:
    // settings: the site's settings, asked for at every start.
    SiteModuleLoader(QStringList folders, std::function<SiteSettings()> settings,
                     SiteIdle idle = {});
    ~SiteModuleLoader() override;
    SiteModuleLoader(const SiteModuleLoader&) = delete;
    SiteModuleLoader& operator=(const SiteModuleLoader&) = delete;

    // Starts the site unless it runs: the port it listens on, or why the module or a port
    // could not be had.
    Result<quint16> start();
    // Looks whether the site may stop now: to be called when what used it has gone.
    void checkIdle();
    bool isRunning() const { return running_; }

private:
    Result<void> load();
    void stop();

    QStringList folders_;
    std::function<SiteSettings()> settings_;
    SiteIdle idle_;
    QLibrary module_;
    StartSiteFunction start_ = nullptr;
    StopSiteFunction stop_ = nullptr;
    SiteQuietTimeFunction quietTime_ = nullptr;
    // The objects loaded before the module, which keep their pages.
    std::set<std::string> loadedBefore_;
    int socket_ = -1;
    bool running_ = false;
    QTimer idleCheck_;
    QSocketNotifier* waking_ = nullptr;
};

// Gives back to the system what is no longer used: the heap's free memory, and the resident
// pages of the read-only parts of every loaded object not named in keep (the program itself and
// the objects loaded at start-up), which are read again from their files when next used.
void releaseUnusedMemory(const std::set<std::string>& keep);
// The file names of the objects loaded now.
std::set<std::string> loadedObjects();

}  // namespace tolvane
