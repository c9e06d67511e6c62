/*
 * Builds the Linux implementation of each platform service and hands them out through services.
 * Members are constructed in declaration order, and several initializers use earlier members: the
 * registry wraps the JSON file store, the messages take app_'s icon, and the web windows reach the
 * site loader through callbacks into this object. Each member must therefore be declared after
 * those it uses. When the web windows process goes away, the site loader checks whether it still
 * has anything to serve.
 */
#include "platform/linux/linux_platform.h"

#include "core/registry_paths.h"
#include "site/access/site_addresses.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace tolvane {
namespace {

QString configFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace

LinuxPlatform::LinuxPlatform()
    : LinuxPlatform(programFilesIn(QCoreApplication::applicationDirPath())) {}

LinuxPlatform::LinuxPlatform(const ProgramFiles& files)
    : fileRegistry_(configFolder() + QStringLiteral("/tolvane/registry.json")),
      registry_(fileRegistry_, configFolder() + QStringLiteral("/autostart/tolvane.desktop")),
      opener_(desktopOpener_, MakerSite::servedElsewhere() ? QString() : siteHost(kDefaultSitePort),
              [this] { return serveOwnSite(); }),
      app_(runtimeFolder() + QStringLiteral("/tolvane.lock"), files),
      messages_(app_.icon()),
      tray_(QDBusConnection::sessionBus()),
      connection_(QDBusConnection::systemBus(), kernelRoutes_),
      site_(files.moduleFolders(), [this] { return siteSettings(); },
            {.inUse = [this] { return webWindows_.isRunning(); }}),
      webWindows_(
          files.companionProgram(kWebProgramName.toString()),
          [this] { return siteForWebWindows(); }, messages_, app_.title()),
      splash_(files.companionProgram(kSplashProgramName.toString())) {
    // With the web windows gone, the site may have nothing left to serve.
    QObject::connect(&webWindows_, &WebProcess::processGone, &site_, &SiteModuleLoader::checkIdle);
}

LinuxPlatform::~LinuxPlatform() = default;

SiteSettings LinuxPlatform::siteSettings() {
    SiteSettings settings = SiteSettings::fromEnvironment();
    // The user's own dictionary, unless this run names one in the environment.
    if (qEnvironmentVariableIsEmpty("TOLVANE_DICTIONARY_URL")) {
        const std::optional<QString> dictionary =
            registry_.getstring(RegistryRoot::LocalMachine, kVersionKey, kDictionaryValue);
        if (isPresent(dictionary))
            settings.dictionaryTemplate = *dictionary;
    }
    return settings;
}

QString LinuxPlatform::serveOwnSite() {
    const Result<quint16> port = site_.start();
    // An empty host means the site failed to start.
    return port ? siteHost(*port) : QString();
}

QString LinuxPlatform::siteForWebWindows() {
    // When the site is served elsewhere, the web windows get an empty host, and no local site is
    // started for them.
    if (MakerSite::servedElsewhere())
        return {};
    return serveOwnSite();
}

Platform LinuxPlatform::services() {
    // site is built anew from the environment with the default-port host on each call; every other
    // field names a member of this object.
    return {.registry = registry_,
            .opener = opener_,
            .messages = messages_,
            .app = app_,
            .tray = tray_,
            .program = program_,
            .clock = clock_,
            .files = files_,
            .codePage = codePage_,
            .clipboard = clipboard_,
            .connection = connection_,
            .power = power_,
            .webWindows = webWindows_,
            .splash = splash_,
            .site = MakerSite::fromEnvironment(siteHost(kDefaultSitePort))};
}

}  // namespace tolvane
