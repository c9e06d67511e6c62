/*
 * Tests the site over real loopback sockets. SiteServer runs on the test's own thread, where Qt
 * sockets and QTest waits spin its event loop. SiteThread runs on a thread of its own, where
 * blocking RawClient calls are used. Each test gets a fresh temporary cache folder, a daily-rates
 * address on loopback port 9 so no test reaches the Internet, and a 300 ms request timeout so
 * slow-client cases end quickly. The tests cover start-up and ports, pages, converter and
 * redirect, error answers, limits on large requests and connections, slow and idle clients,
 * keep-alive, half-close, and refresh attempts carried across a restart.
 */
#include "site/site_server.h"
#include "site/http/site_listener.h"
#include "site/site_thread.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;

// Sends raw bytes and collects everything the site sends back until it closes its side.
QByteArray exchange(quint16 port, const QByteArray& bytes) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    // If the connection fails, the text "no connection" is returned in place of an answer, so any
    // status-line comparison fails.
    if (!client.waitForConnected(5000)) {
        return "no connection";
    }
    // The spy is made before writing, so a close that follows the answer at once is still caught.
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.write(bytes);
    // Generous: the first conversion reads the rate history, which under the sanitizers on a
    // busy machine takes several seconds.
    if (client.state() == QAbstractSocket::ConnectedState) {
        closed.wait(30000);
    }
    return client.readAll();
}

QByteArray statusLine(const QByteArray& answer) {
    // Returns everything before the first CRLF. With no CRLF, indexOf gives -1 and left(-1)
    // returns the whole answer.
    return answer.left(answer.indexOf("\r\n"));
}

// A plain blocking client, for a site on a thread of its own: it can half-close, which a
// QTcpSocket cannot. It waits up to thirty seconds for an answer: generous, as above, for the
// first conversion's reading of the rates.
class RawClient {
public:
    explicit RawClient(quint16 port) : descriptor_(socket(AF_INET, SOCK_STREAM, 0)) {
        const timeval timeout{30, 0};
        // SO_RCVTIMEO makes every recv give up after thirty seconds of silence, which ends the
        // read loops below.
        setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is only recorded in connected_. The descriptor is closed by the
        // destructor either way.
        connected_ = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address),
                               sizeof address) == 0;
    }
    ~RawClient() { ::close(descriptor_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    void send(const QByteArray& bytes) {
        // MSG_NOSIGNAL makes a send on a connection the site has closed fail the assertion rather
        // than raise SIGPIPE.
        ASSERT_EQ(::send(descriptor_, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
    }
    // SHUT_WR sends FIN but keeps the read side open, so the answer can still arrive.
    void halfClose() { ::shutdown(descriptor_, SHUT_WR); }
    // One answer, by its Content-Length, leaving the connection as the site leaves it.
    QByteArray response() {
        QByteArray received;
        char byte = 0;
        // Reads one byte at a time so it stops exactly at the blank line, without taking body
        // bytes or the next answer.
        while (!received.endsWith("\r\n\r\n") && ::recv(descriptor_, &byte, 1, 0) == 1) {
            received.append(byte);
        }
        // The value follows the 16 characters of "Content-Length: " and runs up to the next '\r'.
        // For "Content-Length: 8\r" that is mid(length + 16, 1), which is "8". No header means no
        // body is read.
        const qsizetype length = received.indexOf("Content-Length: ");
        qsizetype remaining =
            length < 0 ? 0
                       : received.mid(length + 16, received.indexOf('\r', length) - length - 16)
                             .toLongLong();
        char chunk[4096];
        while (remaining > 0) {
            const ssize_t count =
                ::recv(descriptor_, chunk, std::min<qsizetype>(remaining, sizeof chunk), 0);
            if (count <= 0) {
                break;
            }
            received.append(chunk, count);
            remaining -= count;
        }
        return received;
    }
    // Everything until the site closes its side (or thirty seconds of silence).
    QByteArray answer() {
        QByteArray received;
        char chunk[4096];
        ssize_t count = 0;
        // Stops on 0, when the site closes its side, or on -1, when the receive timeout passes.
        while ((count = ::recv(descriptor_, chunk, sizeof chunk, 0)) > 0) {
            received.append(chunk, count);
        }
        return received;
    }

private:
    int descriptor_;
    bool connected_ = false;
};

QByteArray formPost(const QByteArray& form) {
    // Connection: close makes the site close after answering, which is what exchange and answer()
    // wait for.
    return "POST /converter/classic HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(form.size()) + "\r\n\r\n" + form;
}

class SiteServerTest : public testing::Test {
protected:
    SiteServerTest() {
        // Port 0 lets the site take any free port, so tests do not collide.
        settings_.preferredPort = 0;
        settings_.cacheFolder = cache_.path();
        // Never the Internet: a loopback port nobody listens on.
        settings_.dailyRatesAddress =
            QUrl(QStringLiteral("http://127.0.0.1:9/eurofxref-daily.xml"));
        settings_.dictionaryTemplate = DictionaryLink::defaultTemplate();
        settings_.requestTimeout = 300ms;
    }

    void expectStillServing(quint16 port) {
        // A plain HTTP/1.0 request with no Connection header is answered and then closed.
        EXPECT_EQ(statusLine(exchange(port, "GET / HTTP/1.0\r\n\r\n")), "HTTP/1.0 200 OK");
    }

    QTemporaryDir cache_;
    SiteSettings settings_;
};

TEST_F(SiteServerTest, StartsOnFirstUseOnLoopbackOnly) {
    SiteServer site(settings_);
    // The address is null before the first ensureStarted, since listening starts on first use.
    EXPECT_TRUE(site.listeningAddress().isNull());
    const quint16 port = site.ensureStarted();
    ASSERT_NE(port, 0);
    // A second call keeps the same port rather than listening again.
    EXPECT_EQ(site.ensureStarted(), port);
    EXPECT_EQ(site.listeningAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(site.address(u"/cp/support.html"),
              QStringLiteral("http://127.0.0.1:%1/cp/support.html").arg(port));
    QTcpSocket ipv6;
    ipv6.connectToHost(QHostAddress::LocalHostIPv6, port);
    // Connecting over IPv6 loopback must fail: the site listens on IPv4 loopback only.
    EXPECT_FALSE(ipv6.waitForConnected(1000));
}

TEST_F(SiteServerTest, TakesAFreePortWhenThePreferredOneIsHeld) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    // holder keeps the preferred port busy, so the site must fall back to another one.
    settings_.preferredPort = holder.serverPort();
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    EXPECT_NE(port, 0);
    EXPECT_NE(port, holder.serverPort());
    expectStillServing(port);
}

TEST_F(SiteServerTest, ServesPagesConverterAndRedirect) {
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    for (const char* page : {"/", "/cp/support.html", "/cp/contact.html"}) {
        const QByteArray answer =
            exchange(port, "GET " + QByteArray(page) + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(statusLine(answer), "HTTP/1.0 200 OK") << page;
        // An HTTP/1.1 request that asks to close gets the close header back.
        EXPECT_TRUE(answer.contains("Connection: close\r\n")) << page;
        EXPECT_TRUE(answer.endsWith("</html>\n")) << page;
    }
    const QByteArray converted = exchange(
        port,
        formPost(
            "lang=en&user=roamguide&level=release&date_fmt=normal&value=250&exch=GBP&expr=EUR"));
    EXPECT_TRUE(
        converted.contains("<P><BIG>250 GBP = 291.316 EUR (market rate of 2026-09-29)</BIG>"));
    const QByteArray redirect = exchange(
        port, "GET /cgi-bin/trans.cgi?layout=babylonhp.txt&word=dog&lang=heb HTTP/1.0\r\n\r\n");
    EXPECT_EQ(statusLine(redirect), "HTTP/1.0 302 Found");
    EXPECT_TRUE(
        redirect.contains("\r\nLocation: https://translate.google.com/m?sl=auto&tl=iw&q=dog\r\n"));
}

TEST_F(SiteServerTest, BadInputGetsAnErrorPageAndTheSiteGoesOn) {
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    // The declared body of 1,100,000 bytes is sent in full and must get 413.
    const QByteArray oversized =
        "POST /converter/classic HTTP/1.0\r\nContent-Length: 1100000\r\n\r\n" +
        QByteArray(1100000, 'a');
    const struct {
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {oversized, "HTTP/1.0 413 Content Too Large"},
        {formPost(QByteArray(20000, 'x')).replace("20000", "2000"), "HTTP/1.0 200 OK"},
        {"\x01\x02garbage\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /etc/passwd HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found"},
        {"PUT / HTTP/1.0\r\nContent-Length: 0\r\n\r\n", "HTTP/1.0 405 Method Not Allowed"},
        {formPost("value=%zz"), "HTTP/1.0 400 Bad Request"},
    };
    for (const auto& [request, status] : cases) {
        const QByteArray answer = exchange(port, request);
        EXPECT_EQ(statusLine(answer), status) << request.left(40).toStdString();
        EXPECT_TRUE(answer.contains("</html>")) << "a page, not an empty body";
        // After each bad request the site must still answer an ordinary one.
        expectStillServing(port);
    }
}

TEST_F(SiteServerTest, ALongWordOrAmountGetsTheServicesOwnAnswer) {
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    // Ten thousand copies of one character outside ASCII, two UTF-8 bytes each, give 60000
    // characters once percent-encoded.
    const QByteArray word = QUrl::toPercentEncoding(QString(10000, QChar(0x05D0)));
    const QByteArray redirect =
        exchange(port, "GET /cgi-bin/trans.cgi?layout=babylonhp.txt&word=" + word +
                           "&lang=heb HTTP/1.0\r\n\r\n");
    EXPECT_EQ(statusLine(redirect), "HTTP/1.0 302 Found");
    // The long word must pass into the Location whole and unchanged.
    EXPECT_TRUE(redirect.contains(
        "\r\nLocation: https://translate.google.com/m?sl=auto&tl=iw&q=" + word + "\r\n"));
    const QByteArray converted =
        exchange(port, formPost("lang=en&value=" + QByteArray(100000, '9') + "&exch=USD&expr=ILS"));
    EXPECT_EQ(statusLine(converted), "HTTP/1.0 200 OK");
    // A 100000-digit amount is answered with 200 and the converter's own message, not an error
    // status.
    EXPECT_TRUE(converted.contains("<P><BIG>The amount may have at most 30 digits.</BIG>"));
}

TEST_F(SiteServerTest, OnlyAFewLargeRequestsAreReadAtOnceAndAllAreAnswered) {
    // A bare listener whose handler echoes the body size, so the test can see that each body
    // arrived whole.
    SiteListener listener(
        [](const HttpRequest& request) {
            return HttpResponse{200,
                                htmlContentType(),
                                "<html>" + QByteArray::number(request.body.size()) + "</html>",
                                {},
                                {}};
        },
        {});
    const quint16 port = listener.listen(0);
    constexpr int kBody = 200000;
    constexpr int kSentFirst = 40000;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    // This makes kLargeRequests + 1 clients, each sending headers and the first 40000 of 200000
    // body bytes, so exactly one must wait.
    for (int i = 0; i <= SiteListener::kLargeRequests; ++i) {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(client->waitForConnected(5000));
        client->write("POST /x HTTP/1.0\r\nContent-Length: " + QByteArray::number(kBody) +
                      "\r\n\r\n" + QByteArray(kSentFirst, 'a'));
        clients.push_back(std::move(client));
    }
    // Waits until kLargeRequests bodies are being read and exactly one waits.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return listener.largeRequestsRead() == SiteListener::kLargeRequests &&
                   listener.largeRequestsWaiting() == 1;
        },
        5000));
    // A request counts as answered when the site has closed the connection and the reply shows all
    // 200000 bytes.
    const auto answered = [](QTcpSocket& client) {
        return QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; },
                               10000) &&
               client.readAll().endsWith("<html>200000</html>");
    };
    // One is done: the one that waited is read on.
    clients.front()->write(QByteArray(kBody - kSentFirst, 'a'));
    EXPECT_TRUE(answered(*clients.front()));
    // Finishing the first request frees its place. The waiting request takes it, so the number
    // being read stays at kLargeRequests.
    EXPECT_EQ(listener.largeRequestsWaiting(), 0);
    EXPECT_EQ(listener.largeRequestsRead(), SiteListener::kLargeRequests);
    for (std::size_t i = 1; i < clients.size(); ++i)
        clients[i]->write(QByteArray(kBody - kSentFirst, 'a'));
    for (std::size_t i = 1; i < clients.size(); ++i)
        EXPECT_TRUE(answered(*clients[i])) << i;
    // Once every body is finished, none is left being read.
    EXPECT_EQ(listener.largeRequestsRead(), 0);
}

TEST_F(SiteServerTest, ASlowClientHoldsUpNobodyAndIsDropped) {
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(slow.waitForConnected(5000));
    // A request line cut off partway never becomes a whole request.
    slow.write("GET / HT");
    ASSERT_TRUE(slow.waitForBytesWritten(5000));

    expectStillServing(port);
    // The slow client gets nothing before its timeout, while others are served.
    EXPECT_EQ(slow.bytesAvailable(), 0);

    QSignalSpy closed(&slow, &QTcpSocket::disconnected);
    // After the 300 ms request timeout the site sends 408 and closes.
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_EQ(statusLine(slow.readAll()), "HTTP/1.0 408 Request Timeout");
    expectStillServing(port);
}

TEST_F(SiteServerTest, ConverterAnswersAtOnceWhileTheRefreshesHang) {
    // A loopback "ECB" and market feed that accept and never answer.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QUrl hanging(QStringLiteral("http://127.0.0.1:%1/rates").arg(silent.serverPort()));
    settings_.dailyRatesAddress = hanging;
    settings_.marketRatesAddresses = {hanging};
    SiteServer site(settings_);
    const quint16 port = site.ensureStarted();
    const QByteArray answer = exchange(port, formPost("value=1&exch=EUR&expr=USD"));
    // exchange's wait spins the event loop, so the queued refresh has run by now. The answer still
    // came first, while both fetches hang.
    EXPECT_TRUE(answer.contains("<P><BIG>1 EUR = 1.13607 USD (market rate of 2026-09-29)</BIG>"));
    EXPECT_TRUE(site.ecbRefresher().isFetching());
    EXPECT_TRUE(site.marketRefresher().isFetching());
}

// The site as the program runs it, on a thread of its own; the clients block on this one.
class SiteThreadTest : public SiteServerTest {};

TEST_F(SiteThreadTest, StartsOnItsOwnThreadAndStopsCleanly) {
    quint16 port = 0;
    {
        // The scope makes the destructor stop the thread and close the port before the check
        // below.
        SiteThread site(settings_);
        port = site.ensureStarted();
        ASSERT_NE(port, 0);
        EXPECT_EQ(site.ensureStarted(), port);
        RawClient client(port);
        client.send("GET / HTTP/1.0\r\n\r\n");
        EXPECT_EQ(statusLine(client.answer()), "HTTP/1.0 200 OK");
    }
    // After the site is gone, a new connection to its port must be refused.
    EXPECT_FALSE(RawClient(port).connected()) << "the port is closed with the site";
}

TEST_F(SiteThreadTest, ASiteStartedAgainTriesTheDailyFilesNoSoonerThanTheOneBefore) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    settings_.dailyRatesAddress =
        QUrl(QStringLiteral("http://127.0.0.1:%1/eurofxref-daily.xml").arg(silent.serverPort()));
    // With no market addresses, only the ECB refresher can connect to the silent server.
    settings_.marketRatesAddresses = {};
    SiteThread::RefreshAttempts attempts;
    {
        SiteThread site(settings_);
        RawClient client(site.ensureStarted());
        client.send(formPost("value=1&exch=EUR&expr=USD"));
        EXPECT_EQ(statusLine(client.answer()), "HTTP/1.0 200 OK");
        EXPECT_TRUE(silent.waitForNewConnection(10000)) << "the ECB's file was not asked for";
        site.quit();
        site.wait();
        // The attempts are read after quit and wait, once the thread has ended.
        attempts = site.refreshAttempts();
    }
    ASSERT_TRUE(attempts.ecb.dayEnd.isValid());
    // The second site starts from the first one's attempts. Any new connection within a second
    // would be a second fetch of the same day's file.
    SiteThread again(settings_, attempts);
    RawClient client(again.ensureStarted());
    client.send(formPost("value=1&exch=EUR&expr=USD"));
    EXPECT_EQ(statusLine(client.answer()), "HTTP/1.0 200 OK");
    EXPECT_FALSE(silent.waitForNewConnection(1000)) << "asked for twice on one day";
}

TEST_F(SiteThreadTest, AClientThatHalfClosesAfterItsRequestGetsTheWholeAnswer) {
    SiteThread site(settings_);
    const quint16 port = site.ensureStarted();
    // Repeated twenty times, because when the FIN arrives relative to the reading of the request
    // varies from run to run.
    for (int attempt = 0; attempt < 20; ++attempt) {
        RawClient client(port);
        client.send(formPost("value=250&exch=GBP&expr=EUR"));
        client.halfClose();
        const QByteArray answer = client.answer();
        EXPECT_TRUE(
            answer.contains("<P><BIG>250 GBP = 291.316 EUR (market rate of 2026-09-29)</BIG>"))
            << attempt;
        EXPECT_TRUE(answer.endsWith("</html>\n")) << attempt;
    }
    // Half-closed before the request was whole: told so, not left hanging.
    RawClient early(port);
    // Only the request line is sent, with no blank line after it. The half-close then leaves the
    // request unfinished, and the site answers 400.
    early.send("GET / HTTP/1.0\r\n");
    early.halfClose();
    EXPECT_EQ(statusLine(early.answer()), "HTTP/1.0 400 Bad Request");
}

TEST_F(SiteThreadTest, AConnectionIsKeptForTheNextRequestWhenTheClientAsks) {
    settings_.requestTimeout = 200ms;
    SiteThread site(settings_);
    const quint16 port = site.ensureStarted();
    RawClient client(port);
    // An HTTP/1.1 request with no Connection header keeps the connection open.
    client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // response() reads by Content-Length, so the connection stays open for the next request.
    const QByteArray first = client.response();
    EXPECT_EQ(statusLine(first), "HTTP/1.0 200 OK");
    EXPECT_TRUE(first.contains("\r\nConnection: keep-alive\r\n"));
    client.send(
        QByteArray(formPost("value=1&exch=EUR&expr=EUR")).replace("Connection: close", "X: y"));
    EXPECT_TRUE(client.response().contains("<P><BIG>1 EUR = 1 EUR</BIG>"));
    client.send("GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    // This request asks to close, so answer() ends when the site closes after the last answer.
    const QByteArray last = client.answer();
    EXPECT_TRUE(last.contains("\r\nConnection: close\r\n"));
    EXPECT_TRUE(last.endsWith("</html>\n")) << "and the site closed";

    // Two requests sent at once: the first is answered and the connection closed, as the
    // answer says; the client sends the second again on a new one.
    RawClient pipelining(port);
    // Both requests go in one send. Only the first is answered, and then the connection closes.
    pipelining.send("GET / HTTP/1.1\r\n\r\nGET /cp/contact.html HTTP/1.1\r\n\r\n");
    const QByteArray answered = pipelining.answer();
    EXPECT_EQ(answered.count("HTTP/1.0 200 OK"), 1);
    EXPECT_TRUE(answered.contains("\r\nConnection: close\r\n"));

    // A kept connection left idle ends without a word.
    RawClient idle(port);
    idle.send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusLine(idle.response()), "HTTP/1.0 200 OK");
    // After the 200 ms timeout, a kept connection left idle is closed with no bytes, so answer()
    // returns empty.
    EXPECT_EQ(idle.answer(), QByteArray());
}

TEST_F(SiteThreadTest, ClientsOverTheLimitWaitAndAreAllAnswered) {
    // Ninety-two of the hundred clients are over the limit of eight and must wait for a free place
    // rather than be refused.
    settings_.maxConnections = 8;
    SiteThread site(settings_);
    const quint16 port = site.ensureStarted();
    std::vector<std::unique_ptr<RawClient>> clients;
    clients.reserve(100);
    for (int i = 0; i < 100; ++i) {
        clients.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(clients.back()->connected()) << i;
        clients.back()->send("GET / HTTP/1.0\r\n\r\n");
    }
    int answered = 0;
    for (const auto& client : clients) {
        // Answers are read in connection order. Each client's receive timeout bounds the wait for
        // one that is slow.
        answered += statusLine(client->answer()) == "HTTP/1.0 200 OK" ? 1 : 0;
    }
    EXPECT_EQ(answered, 100);
}

TEST_F(SiteThreadTest, IdleConnectionsCannotLockOthersOut) {
    settings_.maxConnections = 4;
    // With a 60 s request timeout, only the 100 ms idle grace can free the four idle connections
    // that fill the limit.
    settings_.requestTimeout = 60s;
    settings_.idleGrace = 100ms;
    SiteThread site(settings_);
    const quint16 port = site.ensureStarted();
    std::vector<std::unique_ptr<RawClient>> idle;
    idle.reserve(4);
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
    }
    QElapsedTimer waited;
    waited.start();
    for (int i = 0; i < 3; ++i) {
        RawClient client(port);
        client.send("GET / HTTP/1.0\r\n\r\n");
        EXPECT_EQ(statusLine(client.answer()), "HTTP/1.0 200 OK") << i;
    }
    // All three were served well under five seconds, far less than the request timeout.
    EXPECT_LT(waited.elapsed(), 5000) << "far less than the request timeout";
    // The oldest idle connections made room, with a word.
    EXPECT_EQ(statusLine(idle.front()->answer()), "HTTP/1.0 408 Request Timeout");
}

}  // namespace
}  // namespace tolvane
