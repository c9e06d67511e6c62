/*
 * Tests WebEngineView against a loopback HTTP server that the fixture starts, running the Qt event
 * loop wherever the engine must work before a check. Each test builds a view parented to the
 * fixture's window, drives it with Navigate, GoBack, GoForward, Stop or simulated clicks, and
 * collects the DocumentComplete addresses that follow. Checks then read the view's document
 * markup, status text and progress signals, and the request lines the server logged. main picks
 * the offscreen platform unless one is set and creates the QApplication that every view and server
 * needs.
 */
#include "platform/linux/webengine/web_engine_view.h"
#include "platform/linux/webengine/web_engine_views.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <memory>

// Readable failures; the name is gtest's.
// NOLINTNEXTLINE(readability-identifier-naming)
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tolvane {
namespace {

// A loopback web server with a few fixed pages; /hang never answers, /slow answers late. It keeps
// every request line it is sent.
class TestServer : public QObject {
public:
    // listen() with no port picks any free loopback port, which address() reads back, so tests
    // never collide on a fixed port.
    TestServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several queued sockets, so the loop drains
            // them all and hooks each socket's reads to serve.
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        server_.listen(QHostAddress::LocalHost);
    }

    QString address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    // The requests for pages, the browser's own for an icon left out.
    QList<QByteArray> pages() const {
        // removeAll drops every favicon request, so the list holds only what the page loads asked
        // for, in arrival order.
        QList<QByteArray> asked = requests;
        asked.removeAll("GET /favicon.ico");
        return asked;
    }

    // The body of the most recent complete POST, whatever its path.
    QByteArray posted;
    // Method and path of each complete request, such as "GET /fine", in the order they were
    // finished.
    QList<QByteArray> requests;
    // Set only when the delayed /slow answer is written, so a test can tell the waiting time from
    // the time after.
    bool lateAnswered = false;

private:
    // Bytes collect per socket until the head's blank line arrives; a POST also waits for its
    // whole body, so a request split over several reads is handled and logged once.
    void serve(QTcpSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray line = request.left(request.indexOf("\r\n"));
        const QList<QByteArray> words = line.split(' ');
        const QByteArray path = words.value(1);
        if (words.value(0) == "POST") {
            // 16 is the length of "Content-Length: ", so field points at the first digit of the
            // value.
            const qsizetype field = request.indexOf("Content-Length: ") + 16;
            const qsizetype length =
                request.mid(field, request.indexOf("\r\n", field) - field).toInt();
            // The body starts 4 bytes past headEnd; with headEnd 100 and a length of 30, the
            // buffer must hold 134 bytes before the body is taken.
            if (request.size() < headEnd + 4 + length)
                return;
            posted = request.mid(headEnd + 4, length);
        }
        // The request is logged before any answer, so /hang and /slow appear in requests even
        // though one never answers.
        requests.append(words.value(0) + ' ' + path);
        // The socket's partial buffer is dropped, so any later bytes on it start a fresh request.
        requests_.erase(socket);
        // Logged but left open with no answer, so the view's answer timeout, Stop or a killed
        // renderer ends the load.
        if (path == "/hang")
            return;
        if (path == "/slow") {
            // The timer is parented to the socket, so it goes away with the socket; the answer
            // comes 1000 ms later.
            QTimer::singleShot(1000, socket, [this, socket] {
                lateAnswered = true;
                const QByteArray body = "<html><body>late</body></html>";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                              body);
                socket->disconnectFromHost();
            });
            return;
        }
        QByteArray status = "200 OK";
        QByteArray body;
        // Every POST gets the same answer page with a title and a paragraph, whatever its path, so
        // both the converter form and the new-window form read as the answer.
        if (words.value(0) == "POST") {
            body =
                "<html><head><title>Answer</title></head><body>"
                "<p class=\"r\"><big>250 GBP = 286.43 EUR</big></p>a &lt; b</body></html>";
        } else if (path == "/frames") {
            body =
                "<html><body><iframe src=\"/a\"></iframe><iframe "
                "src=\"/b\"></iframe></body></html>";
        } else if (path == "/report.txt") {
            // An attachment disposition makes the engine treat this as a download rather than a
            // page; the length 6 matches "saved\n".
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                "Content-Disposition: attachment; filename=report.txt\r\n"
                "Content-Length: 6\r\nConnection: close\r\n\r\nsaved\n");
            socket->disconnectFromHost();
            return;
        } else if (path == "/new-windows") {
            body =
                "<html><body style=\"margin:0\"><a target=\"_blank\" href=\"/linked\" "
                "style=\"display:block;height:100px\">link</a>"
                "<form target=\"_blank\" method=\"post\" action=\"/posted\">"
                "<input type=\"hidden\" name=\"word\" value=\"dog\"><input type=\"submit\" "
                "value=\"post\" style=\"display:block;width:400px;height:100px\"></form>"
                "</body></html>";
        } else if (path == "/500") {
            // The error statuses still carry an HTML body, so the view has a page that came back.
            status = "500 Internal Server Error";
            body = "<html><body>broken</body></html>";
        } else if (path == "/404") {
            status = "404 Not Found";
            body = "<html><body>word not found</body></html>";
        } else if (path == "/413") {
            status = "413 Content Too Large";
            body = "<html><body>too large</body></html>";
        } else {
            // Any other path echoes itself as title and body; "/fine" reads back as
            // <HEAD><TITLE>/fine</TITLE></HEAD><BODY>/fine</BODY>.
            body = "<html><head><title>" + path + "</title></head><body>" + path + "</body></html>";
        }
        // Connection: close plus the disconnect makes each socket carry exactly one request.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    // Partial request bytes per socket, erased once a request is complete.
    std::map<QTcpSocket*, QByteArray> requests_;
};

// Answers every question the same way and keeps what it was asked.
class AnsweringMessages : public MessageBoxes {
public:
    // Logs the text and returns whatever answer is set at that moment, so a test can change it
    // between prompts.
    Answer show(const QString& text, Buttons, Icon, const QString&) override {
        asked.append(text);
        return answer;
    }
    QStringList asked;
    Answer answer = Answer::Yes;
};

// Runs the event loop, which the engine needs, until the condition holds or 20 s have passed.
bool waitUntil(const std::function<bool()>& condition) {
    // Polls the condition every 20 ms and quits after 20 s at most. The first check before exec
    // returns at once if it already holds, and the final check reports false on timeout.
    QEventLoop loop;
    QTimer poll;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(20);
    if (!condition())
        loop.exec();
    return condition();
}

class WebEngineViewTest : public testing::Test {
protected:
    // Views use the default profile and a 30 s answer timeout unless a test shortens it; the 400
    // by 300 size gives the click test room for its two 100-pixel rows.
    std::unique_ptr<WebEngineView> makeView(
        const WebViewOptions& options = {},
        std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        auto view = std::make_unique<WebEngineView>(&window, QWebEngineProfile::defaultProfile(),
                                                    options, timeout);
        view->widget()->resize(400, 300);
        return view;
    }

    // Waits for the given number of completed documents; their addresses.
    static QStringList completions(WebEngineView& view, int count,
                                   const std::function<void()>& start) {
        // The spy exists before start runs, so a completion raised during start is caught too.
        // Each wait gives up after 20 s, so the list may be shorter than count, and it may be
        // longer if several arrive during one wait.
        QSignalSpy completed(&view, &WebView::DocumentComplete);
        start();
        while (completed.size() < count && completed.wait(20000)) {
        }
        QStringList addresses;
        for (const QList<QVariant>& arguments : completed)
            addresses.append(arguments.at(0).toString());
        return addresses;
    }

    // A local page, as the converter writes its request, whose form of the given inputs posts
    // itself to the server's converter once it has loaded; its path, empty if it was not written.
    QString selfPostingPage(const QByteArray& inputs) {
        // onLoad submits form f to the server's /converter/classic address, with the inputs
        // inserted as given. An unopenable file yields an empty path, which the tests assert
        // against.
        QString path = folder.filePath("Currencies.htm");
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly))
            return {};
        page.write(
            "<html><body onLoad=\"javascript:document.f.submit()\">\r\n<form name=f action=" +
            server.address("/converter/classic").toUtf8() +
            " enctype=x-www-form-encoded method=post>\r\n" + inputs + "</body></html>\r\n");
        return path;
    }

    QWidget window;
    TestServer server;
    QTemporaryDir folder;
};

TEST_F(WebEngineViewTest, TheSelfPostingPageCompletesItselfThenItsAnswerInUpperCase) {
    const QString path = selfPostingPage(
        "<input name=value type=hidden value=\"1 onfocus=x\">\r\n"
        "<input name=exch type=hidden value=GBP>\r\n");
    ASSERT_FALSE(path.isEmpty());

    // Hidden, as the converter keeps it.
    std::unique_ptr<WebEngineView> view = makeView({.localPagesMayPost = true, .homePage = {}});
    // Hidden, the view must still run the page's script and load its answer.
    view->widget()->hide();
    QSignalSpy progress(view.get(), &WebView::ProgressChange);
    QSignalSpy downloads(view.get(), &WebView::DownloadComplete);
    // Two completions: the local file's load and then the answer to its automatic POST.
    const QStringList completed = completions(*view, 2, [&] { view->Navigate(path); });
    ASSERT_EQ(completed.size(), 2);
    EXPECT_EQ(completed[0], QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(completed[1], server.address("/converter/classic"));
    // Form encoding turns the space into + and the = inside the value into %3D.
    EXPECT_EQ(server.posted, "value=1+onfocus%3Dx&exch=GBP");
    // Tag names come back upper-cased while attribute text and the &lt; entity stay as sent, and
    // the html element itself is left out.
    EXPECT_EQ(view->documentMarkup().value(),
              "<HEAD><TITLE>Answer</TITLE></HEAD><BODY><P class=\"r\"><BIG>250 GBP = 286.43 "
              "EUR</BIG></P>a &lt; b</BODY>");
    EXPECT_TRUE(view->documentMarkup().ok());
    EXPECT_GE(downloads.size(), 2);
    ASSERT_FALSE(progress.isEmpty());
    // The final progress signal carries 100 of 100.
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(progress.last().at(1).toInt(), 100);
}

TEST_F(WebEngineViewTest, OnlyAViewThatAllowsItLetsALocalPagePost) {
    // With default options, local pages may not reach remote addresses.
    EXPECT_FALSE(makeView()->page()->settings()->testAttribute(
        QWebEngineSettings::LocalContentCanAccessRemoteUrls));
}

TEST_F(WebEngineViewTest, LoadsThatNoServerAnsweredReadAsThePageThatCannotBeFound) {
    // A port just closed again: nothing listens there.
    QTcpServer closed;
    // Listening and closing again leaves a port that refuses connections.
    closed.listen(QHostAddress::LocalHost);
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();

    // A 1500 ms answer timeout makes /hang fail well inside each 20 s wait.
    std::unique_ptr<WebEngineView> view = makeView({}, std::chrono::milliseconds(1500));
    // Before any load, the markup is an error carrying kNoDocumentError.
    ASSERT_FALSE(view->documentMarkup().ok());
    EXPECT_EQ(view->documentMarkup().error().number, kNoDocumentError);
    QSignalSpy status(view.get(), &WebView::StatusTextChange);
    // Refused, no answer in time, and a text that makes no address, which fetches nothing.
    for (const QString& address :
         {refused, server.address("/hang"), QStringLiteral("hello world")}) {
        // Each failure is followed by /fine, so every failing kind is checked against a page that
        // loaded just before it.
        const QStringList completed = completions(*view, 1, [&] { view->Navigate(address); });
        ASSERT_EQ(completed.size(), 1) << address.toStdString();
        EXPECT_EQ(view->documentMarkup().value(), kCannotFindServerPage) << address.toStdString();
        EXPECT_EQ(status.last().at(0).toString(), "לא ניתן להציג את הדף.");
        // A page that loads reads as itself again.
        completions(*view, 1, [&] { view->Navigate(server.address("/fine")); });
        EXPECT_EQ(view->documentMarkup().value(),
                  "<HEAD><TITLE>/fine</TITLE></HEAD><BODY>/fine</BODY>");
        EXPECT_EQ(status.last().at(0).toString(), "הדף נטען.");
    }
    // The refused port and the text that makes no address reach this server with no request, so
    // only /hang and the three /fine loads appear.
    EXPECT_EQ(server.pages(),
              (QList<QByteArray>{"GET /fine", "GET /hang", "GET /fine", "GET /fine"}));

    // Stopped before the server answered.
    const QStringList stopped = completions(*view, 1, [&] {
        view->Navigate(server.address("/hang"));
        // Stop comes 300 ms in, before the 1500 ms timeout could end the load.
        QTimer::singleShot(300, view.get(), [&] { view->Stop(); });
    });
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_EQ(view->documentMarkup().value(), kCannotFindServerPage);
}

TEST_F(WebEngineViewTest, BackslashesInAnAddresssPathAreSlashes) {
    std::unique_ptr<WebEngineView> view = makeView();
    const QString address = server.address("").replace("http://", "http:\\\\") + "\\x\\y";
    completions(*view, 1, [&] { view->Navigate(address); });
    // The second address mixes forms: slashes after the scheme and a backslash path, which becomes
    // /z.
    completions(*view, 1, [&] { view->Navigate(server.address("\\z")); });
    EXPECT_EQ(server.pages(), (QList<QByteArray>{"GET /x/y", "GET /z"}));
}

TEST_F(WebEngineViewTest, APageThatCameBackReadsAsItselfWhateverItsStatus) {
    std::unique_ptr<WebEngineView> view = makeView();
    QSignalSpy status(view.get(), &WebView::StatusTextChange);
    // Bodies with no head element read as <HEAD></HEAD><BODY>...; the last page loaded is /413.
    for (const char* path : {"/500", "/404", "/413"}) {
        const QStringList completed =
            completions(*view, 1, [&] { view->Navigate(server.address(path)); });
        ASSERT_EQ(completed.size(), 1) << path;
        EXPECT_TRUE(view->documentMarkup().value().startsWith("<HEAD></HEAD><BODY>")) << path;
        EXPECT_NE(view->documentMarkup().value(), kCannotFindServerPage) << path;
        EXPECT_EQ(status.last().at(0).toString(), "הדף נטען.");
    }
    EXPECT_EQ(view->documentMarkup().value(), "<HEAD></HEAD><BODY>too large</BODY>");
}

TEST_F(WebEngineViewTest, EveryCompletedDocumentReadsAsTheTopLevelDocumentOfItsMoment) {
    // In a fresh view, and after another page: a frame's completion never reads an earlier
    // page, nor an unreadable one.
    std::unique_ptr<WebEngineView> view = makeView();
    // Round one runs in a fresh view and round two after /other, so a frame's completion is
    // checked against an empty start and against an earlier page.
    for (int round = 0; round < 2; ++round) {
        QStringList read;
        QStringList addresses;
        QObject::connect(view.get(), &WebView::DocumentComplete, view.get(),
                         [&](const QString& address) {
                             addresses.append(address);
                             read.append(view->documentMarkup().value());
                         });
        completions(*view, 3, [&] { view->Navigate(server.address("/frames")); });
        QObject::disconnect(view.get(), &WebView::DocumentComplete, view.get(), nullptr);
        ASSERT_EQ(addresses.size(), 3);
        // The two frames may complete in either order, so they are compared as a set; the
        // top-level page always comes last.
        EXPECT_EQ(QSet<QString>({addresses[0], addresses[1]}),
                  QSet<QString>({server.address("/a"), server.address("/b")}));
        EXPECT_EQ(addresses[2], server.address("/frames"));
        for (const QString& markup : read)
            EXPECT_TRUE(markup.startsWith("<HEAD></HEAD><BODY><IFRAME src=\"/a\">"))
                << markup.toStdString();
        completions(*view, 1, [&] { view->Navigate(server.address("/other")); });
    }
}

TEST_F(WebEngineViewTest, TheProgressMovesThroughEachLoadAndIsFullWhenItsDocumentCompletes) {
    const QString path = selfPostingPage("<input name=value type=hidden value=1>");
    ASSERT_FALSE(path.isEmpty());

    std::unique_ptr<WebEngineView> view = makeView({.localPagesMayPost = true, .homePage = {}});
    // The progress of each load, by the completed documents that end them.
    QList<QList<int>> loads{{}};
    QObject::connect(view.get(), &WebView::ProgressChange, view.get(),
                     [&](int progress, int maximum) {
                         EXPECT_EQ(maximum, 100);
                         loads.last().append(progress);
                     });
    QObject::connect(view.get(), &WebView::DocumentComplete, view.get(),
                     [&] { loads.append(QList<int>()); });
    completions(*view, 2, [&] { view->Navigate(path); });
    ASSERT_EQ(loads.size(), 3);
    // The request page's own load gives the converter's first four events and more; its answer's
    // load moves the bar on, up to 100 before the answer is read.
    for (const QList<int>& load : {loads[0], loads[1]}) {
        // Each load needs at least five values, in non-decreasing order, ending at 100.
        ASSERT_GE(load.size(), 5);
        EXPECT_TRUE(std::is_sorted(load.begin(), load.end()));
        EXPECT_EQ(load.last(), 100);
    }
    EXPECT_TRUE(loads[2].isEmpty());

    // While the server keeps it waiting, the progress creeps on without filling up.
    QList<int> waiting;
    // Only values from between the /slow request's arrival and its late answer count; a 1000 ms
    // wait at kProgressTick's 100 ms leaves room for at least three, and none may reach 0 or 90.
    QObject::connect(view.get(), &WebView::ProgressChange, view.get(), [&](int progress) {
        if (server.requests.contains("GET /slow") && !server.lateAnswered)
            waiting.append(progress);
    });
    completions(*view, 1, [&] { view->Navigate(server.address("/slow")); });
    EXPECT_GE(waiting.size(), 3);
    EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](int p) { return p > 0 && p < 90; }));
}

TEST_F(WebEngineViewTest, ALinkOrAFormForANewWindowIsFetchedOnceInTheSameView) {
    std::unique_ptr<WebEngineView> view = makeView();
    // The window must be shown and exposed before synthetic mouse clicks reach the content.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Clicked as a user clicks: a page may not open windows by itself. The link fills the
    // page's first 100 pixels, the form's button the next.
    const auto press = [&](int y) {
        // The focus proxy is the child that takes the engine's mouse input.
        QWidget* content = view->widget()->focusProxy();
        ASSERT_TRUE(content);
        // Laid out, and its elements where the click goes.
        const auto laidOut = std::make_shared<bool>(false);
        ASSERT_TRUE(waitUntil([&] {
            view->page()->runJavaScript(
                QStringLiteral("document.elementFromPoint(50, %1) !== null").arg(y),
                [laidOut](const QVariant& found) { *laidOut = found.toBool(); });
            return *laidOut;
        }));
        QTest::qWait(500);
        // y 50 falls in the link's 100-pixel block; y 150 falls in the submit button below it.
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(50, y));
    };
    completions(*view, 1, [&] { view->Navigate(server.address("/new-windows")); });
    const QStringList linked = completions(*view, 1, [&] { press(50); });
    ASSERT_EQ(linked.size(), 1);
    EXPECT_EQ(linked[0], server.address("/linked"));
    EXPECT_EQ(view->documentMarkup().value(),
              "<HEAD><TITLE>/linked</TITLE></HEAD><BODY>/linked</BODY>");
    // The link's page went into this view's history.
    completions(*view, 1, [&] { EXPECT_TRUE(view->GoBack()); });
    // /linked was requested only once: going back did not trigger a second fetch from a separate
    // window.
    EXPECT_EQ(server.requests.count("GET /linked"), 1);

    const QStringList posted = completions(*view, 1, [&] { press(150); });
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0], server.address("/posted"));
    EXPECT_TRUE(view->documentMarkup().value().contains("<BIG>250 GBP"));
    // The wait lets any duplicate POST arrive before the count is checked.
    QTest::qWait(500);
    EXPECT_EQ(server.requests.count("POST /posted"), 1);
    EXPECT_EQ(server.posted, "word=dog");
}

TEST_F(WebEngineViewTest, BackAndForwardFailWithNoPageToGoTo) {
    std::unique_ptr<WebEngineView> view = makeView();
    // A fresh view has no history, so both directions return false.
    EXPECT_FALSE(view->GoBack());
    EXPECT_FALSE(view->GoForward());
    completions(*view, 1, [&] { view->Navigate(server.address("/one")); });
    completions(*view, 1, [&] { view->Navigate(server.address("/two")); });
    EXPECT_FALSE(view->GoForward());
    completions(*view, 1, [&] { EXPECT_TRUE(view->GoBack()); });
    EXPECT_EQ(view->documentMarkup().value(), "<HEAD><TITLE>/one</TITLE></HEAD><BODY>/one</BODY>");
    // After going back to /one, /two is ahead again.
    EXPECT_TRUE(view->GoForward());
}

TEST_F(WebEngineViewTest, ARendererThatDiesFailsTheLoadItWasDoingButNoPageShownBefore) {
    std::unique_ptr<WebEngineView> view = makeView();
    completions(*view, 1, [&] { view->Navigate(server.address("/one")); });
    const auto killRenderer = [&] {
        // The renderer's process id comes from the page; SIGKILL ends it at once.
        const qint64 renderer = view->page()->renderProcessPid();
        ASSERT_GT(renderer, 0);
        ::kill(static_cast<pid_t>(renderer), SIGKILL);
    };
    QSignalSpy completed(view.get(), &WebView::DocumentComplete);
    QSignalSpy ended(view->page(), &QWebEnginePage::renderProcessTerminated);
    killRenderer();
    ASSERT_TRUE(ended.wait(20000));
    // The extra wait gives any completion a chance to arrive before checking that none did and
    // that /one still reads as itself.
    QTest::qWait(300);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(view->documentMarkup().value(), "<HEAD><TITLE>/one</TITLE></HEAD><BODY>/one</BODY>");

    completions(*view, 1, [&] { view->Navigate(server.address("/two")); });
    const QStringList failed = completions(*view, 1, [&] {
        view->Navigate(server.address("/hang"));
        // The renderer dies 500 ms into the unanswered /hang load, which must then fail as one
        // completion.
        QTimer::singleShot(500, view.get(), killRenderer);
    });
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(view->documentMarkup().value(), kCannotFindServerPage);
}

TEST_F(WebEngineViewTest, ADownloadIsSavedOnlyOnceTheUserAgreesAndNeverOpened) {
    QTemporaryDir downloads;
    AnsweringMessages messages;
    // Views from the factory ask through messages before saving into the given folder.
    WebEngineViews views(messages, downloads.path());
    std::unique_ptr<WebView> view(views.make(&window, {}));

    messages.answer = MessageBoxes::Answer::No;
    view->Navigate(server.address("/report.txt"));
    ASSERT_TRUE(waitUntil([&] { return !messages.asked.isEmpty(); }));
    // The prompt names both the file and the folder it would go to.
    EXPECT_TRUE(messages.asked.first().contains("report.txt"));
    EXPECT_TRUE(messages.asked.first().contains(downloads.path()));

    messages.answer = MessageBoxes::Answer::Yes;
    view->Navigate(server.address("/report.txt"));
    ASSERT_TRUE(waitUntil([&] {
        QFile saved(downloads.filePath("report.txt"));
        return saved.open(QIODevice::ReadOnly) && saved.readAll() == "saved\n";
    }));
    // Only one file exists, so the download refused first left nothing behind.
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList{"report.txt"});
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    // Offscreen rendering lets the tests run without a display unless a platform is already
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QtWebEngine needs shared OpenGL contexts, set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
