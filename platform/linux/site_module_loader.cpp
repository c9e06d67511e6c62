#include "platform/linux/site_module_loader.h"

#include "site/access/loopback_socket.h"

#include <QSocketNotifier>

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Whether an object's code was written to when it was loaded: its pages then differ from its
// file and must stay.
bool hasTextRelocations(const dl_phdr_info& object) {
    for (int i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the loader gives addresses as numbers
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL ||
                (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0))
                return true;
        }
    }
    return false;
}

struct PageRange {
    std::uintptr_t start;
    std::uintptr_t end;
};

PageRange pagesOf(const dl_phdr_info& object, const ElfW(Phdr) & header, std::uintptr_t page) {
    const std::uintptr_t start = object.dlpi_addr + header.p_vaddr;
    return {start & ~(page - 1), (start + header.p_memsz + page - 1) & ~(page - 1)};
}

}  // namespace

std::set<std::string> loadedObjects() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            static_cast<std::set<std::string>*>(found)->insert(object->dlpi_name ? object->dlpi_name
                                                                                 : "");
            return 0;
        },
        &names);
    return names;
}

void releaseUnusedMemory(const std::set<std::string>& keep) {
    malloc_trim(0);
    struct Context {
        const std::set<std::string>& keep;
        std::uintptr_t page;
    } context{keep, static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE))};
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) {
            const auto& [keep, page] = *static_cast<Context*>(data);
            const std::string name = object->dlpi_name ? object->dlpi_name : "";
            if (name.empty() || keep.count(name) != 0 || hasTextRelocations(*object))
                return 0;
            // Pages that hold anything written (data, relocated pointers) are never touched,
            // even where a read-only part shares one.
            std::vector<PageRange> written;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = object->dlpi_phdr[i];
                if (header.p_type == PT_LOAD && (header.p_flags & PF_W) != 0)
                    written.push_back(pagesOf(*object, header, page));
            }
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = object->dlpi_phdr[i];
                if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
                    continue;
                PageRange range = pagesOf(*object, header, page);
                for (const PageRange& data : written) {
                    if (data.start < range.end && range.start < data.end) {
                        if (data.start <= range.start)
                            range.start = std::min(range.end, data.end);
                        else
                            range.end = data.start;
                    }
                }
                // Unchanged since they were read from the file, they are read from it again
                // when next used.
                if (range.start < range.end) {
                    // NOLINTNEXTLINE(performance-no-int-to-ptr): a range of the loader's numbers
                    madvise(reinterpret_cast<void*>(range.start), range.end - range.start,
                            MADV_DONTNEED);
                }
            }
            return 0;
        },
        &context);
}

SiteModuleLoader::SiteModuleLoader(QStringList folders, std::function<SiteSettings()> settings,
                                   SiteIdle idle)
    : folders_(std::move(folders)), settings_(std::move(settings)), idle_(std::move(idle)) {
    idleCheck_.setSingleShot(true);
    connect(&idleCheck_, &QTimer::timeout, this, &SiteModuleLoader::checkIdle);
}

SiteModuleLoader::~SiteModuleLoader() {
    if (stop_)
        stop_();
    if (socket_ >= 0)
        ::close(socket_);
}

Result<quint16> SiteModuleLoader::start() {
    if (!start_) {
        if (Result<void> loaded = load(); !loaded)
            return loaded.error();
    }
    SiteSettings settings = settings_();
    // Made once and kept: the site's addresses stay valid however often it stops.
    if (socket_ < 0)
        socket_ = listenOnLoopback(settings.preferredPort);
    settings.listeningSocket = socket_;
    // The module's C entry point can give only a number: 0 is its failure.
    const quint16 port = start_(&settings);
    if (port == 0)
        return systemError(EADDRNOTAVAIL);
    if (!running_) {
        running_ = true;
        if (waking_)
            waking_->setEnabled(false);
        idleCheck_.start(idle_.after);
    }
    return port;
}

void SiteModuleLoader::checkIdle() {
    if (!running_)
        return;
    // Looked at again when what uses it has gone.
    if (idle_.inUse && idle_.inUse()) {
        idleCheck_.stop();
        return;
    }
    const std::chrono::milliseconds quiet(quietTime_());
    if (quiet >= idle_.after) {
        stop();
        return;
    }
    idleCheck_.start(idle_.after - quiet);
}

void SiteModuleLoader::stop() {
    idleCheck_.stop();
    stop_();
    running_ = false;
    releaseUnusedMemory(loadedBefore_);
    if (socket_ < 0)
        return;
    // A client that comes now waits in the queue until the site is up again.
    if (!waking_) {
        waking_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
        connect(waking_, &QSocketNotifier::activated, this, [this] {
            waking_->setEnabled(false);
            // A site that will not come up again is tried once more at its next use.
            static_cast<void>(start());
        });
    }
    waking_->setEnabled(true);
}

Result<void> SiteModuleLoader::load() {
    loadedBefore_ = loadedObjects();
    const QString name = QString::fromLatin1(kSiteModuleName);
    // Why the last folder's module would not do, for the failure's words.
    QString why = QStringLiteral("no folder to look in");
    for (const QString& folder : folders_) {
        module_.setFileName(folder + u'/' + name);
        if (!module_.load()) {
            why = module_.errorString();
            continue;
        }
        start_ = reinterpret_cast<StartSiteFunction>(module_.resolve("tolvaneStartSite"));
        stop_ = reinterpret_cast<StopSiteFunction>(module_.resolve("tolvaneStopSite"));
        quietTime_ =
            reinterpret_cast<SiteQuietTimeFunction>(module_.resolve("tolvaneSiteQuietTime"));
        if (start_ && stop_ && quietTime_)
            return {};
        start_ = nullptr;
        stop_ = nullptr;
        quietTime_ = nullptr;
        why = module_.fileName() + QStringLiteral(" lacks the site's entry points");
        module_.unload();
    }
    qWarning("Tolvane: the site's module %s could not be loaded", kSiteModuleName);
    return Error{ELIBACC, why};
}

}  // namespace tolvane
