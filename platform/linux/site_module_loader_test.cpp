#include "platform/linux/site_module_loader.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace tolvane {
namespace {

// KiB of the mappings of files whose names end so, resident now.
qint64 residentKiB(const QByteArray& fileEnd) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = 0;
    bool counting = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (!fields.isEmpty() && !fields.first().endsWith(':'))
            counting = fields.last().endsWith(fileEnd);
        else if (counting && fields.first() == "Rss:")
            total += fields.value(1).toLongLong();
    }
    return total;
}

int threadsNamed(const QByteArray& name) {
    int found = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++found;
    }
    return found;
}

// What one client gets for "GET /", while the event loop runs.
QByteArray fetchHome(quint16 port) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.write("GET / HTTP/1.0\r\n\r\n");
    QByteArray answer;
    const bool ended = QTest::qWaitFor(
        [&] {
            answer += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        20000);
    return ended ? answer + client.readAll() : QByteArray("no answer");
}

TEST(SiteModuleLoaderTest, AnIdleSiteStopsGivesItsMemoryBackAndComesBackOnItsPort) {
    QTemporaryDir cache;
    bool inUse = true;
    SiteModuleLoader loader({QStringLiteral(TOLVANE_SITE_MODULE_FOLDER)},
                            [&] {
                                SiteSettings settings;
                                settings.preferredPort = 0;
                                settings.cacheFolder = cache.path();
                                return settings;
                            },
                            {.after = 300ms, .inUse = [&] { return inUse; }});
    const Result<quint16> started = loader.start();
    ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    const quint16 port = *started;
    ASSERT_NE(port, 0);
    EXPECT_TRUE(fetchHome(port).startsWith("HTTP/1.0 200 OK"));
    EXPECT_EQ(threadsNamed("tolvane-site"), 1);
    const qint64 residentWhileServing = residentKiB("libtolvane_site.so");

    // While something may use it, it stays, however long it has been quiet.
    QTest::qWait(500);
    loader.checkIdle();
    EXPECT_TRUE(loader.isRunning());
    inUse = false;
    loader.checkIdle();
    EXPECT_FALSE(loader.isRunning());
    // Its thread has ended, and is gone a moment later.
    EXPECT_TRUE(QTest::qWaitFor([] { return threadsNamed("tolvane-site") == 0; }, 2000));
    // What is left of the module is what it wrote: its code and constants are read again.
    EXPECT_LT(residentKiB("libtolvane_site.so"), residentWhileServing / 2) << residentWhileServing;

    // A client that comes now starts it again, on the same port, and is served.
    EXPECT_TRUE(fetchHome(port).startsWith("HTTP/1.0 200 OK"));
    EXPECT_TRUE(loader.isRunning());
    EXPECT_EQ(loader.start(), Result<quint16>(port));
    // Quiet again, it stops by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loader.isRunning(); }, 5000));
    EXPECT_TRUE(fetchHome(port).startsWith("HTTP/1.0 200 OK"));
}

TEST(SiteModuleLoaderTest, WithoutItsModuleTheSiteDoesNotStartAndSaysWhy) {
    QTemporaryDir empty;
    SiteModuleLoader loader({empty.path()}, [] { return SiteSettings(); });
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Looked for again each time: the module may have come since.
        const Result<quint16> started = loader.start();
        ASSERT_FALSE(started.ok());
        EXPECT_EQ(started.error().number, ELIBACC);
        EXPECT_TRUE(started.error().description.contains(QLatin1String(kSiteModuleName)))
            << started.error().description.toStdString();
    }
    EXPECT_FALSE(loader.isRunning());
}

}  // namespace
}  // namespace tolvane
