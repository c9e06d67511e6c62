#pragma once

#include "site/http/http_request.h"
#include "site/http/http_response.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

class QSocketNotifier;

namespace tolvane {

// The site's sockets: listens on 127.0.0.1 and answers the requests of each connection, on the
// event loop of the thread it lives in. It works on the sockets themselves, through one epoll
// set: a client that half-closes after its request still gets the whole answer (QTcpSocket
// takes the end of the client's data for the end of the connection), and many clients cost no
// more than a few. A client that asks for it keeps its connection for its next request.
//
// A request's bytes are held until it is whole, up to the parser's limits (about a megabyte).
// Only a few requests may grow beyond the size of an ordinary one at a time; another that would
// is not read further until one of them is done, and meanwhile waits in the kernel's buffers,
// within its time to send the whole request. So many clients cannot make the site hold more
// than a few tens of megabytes.
//
// No connection is ever dropped without an answer. Over the connection limit, new clients wait
// in the listen backlog until a connection ends, and no connection is kept open after its
// answer; when clients are waiting there, the connection that has waited longest for a request
// makes room once it has waited the idle grace (a request begun is answered 408; a kept
// connection between requests is closed), so that idle connections cannot lock others out.
class SiteListener : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;
    struct Limits {
        int maxConnections = 512;
        // A client gets this long to send its whole request.
        std::chrono::milliseconds requestTimeout{10000};
        // How long an incomplete request may hold its place while others wait for one.
        std::chrono::milliseconds idleGrace{1000};
    };

    SiteListener(Responder responder, Limits limits, QObject* parent = nullptr);
    ~SiteListener() override;
    SiteListener(const SiteListener&) = delete;
    SiteListener& operator=(const SiteListener&) = delete;

    // Listens on the preferred port, or on a free one when that is taken; or, given a socket
    // that listens already, on that one (which it does not close). The port, or 0 when no port
    // could be had at all (tried again on the next call).
    quint16 listen(quint16 preferredPort, int socket = -1);
    bool isListening() const { return listening_ >= 0; }
    QHostAddress address() const;
    int openConnections() const { return static_cast<int>(connections_.size()); }
    // Requests grown beyond an ordinary one's size that are being read, and those waiting for
    // their turn.
    int largeRequestsRead() const { return largeRead_; }
    int largeRequestsWaiting() const { return static_cast<int>(largeWaiting_.size()); }

    // Ordinary requests are read at once whatever their number; larger ones a few at a time.
    static constexpr qsizetype kOrdinaryRequest = qsizetype{32} * 1024;
    static constexpr int kLargeRequests = 4;

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void processEvents();
    void acceptWaiting();
    void watchListening(bool whileFull);
    void readRequest(Connection& connection);
    bool mayReadMore(Connection& connection);
    void endLargeRead(Connection& connection);
    void answer(Connection& connection, const HttpResponse& response, bool keepAlive = false);
    void writeAnswer(Connection& connection);
    void awaitNextRequest(Connection& connection);
    void giveUp(Connection& connection);
    void watch(Connection& connection, std::uint32_t events);
    void drain(Connection& connection);
    void close(Connection& connection);
    void evictIdle();
    void expireDeadlines();
    void wakeAt(Clock::time_point when);

    Responder responder_;
    Limits limits_;
    int epoll_ = -1;
    int listening_ = -1;
    QSocketNotifier* ready_ = nullptr;
    QTimer timer_;
    Clock::time_point nextWake_;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    int largeRead_ = 0;
    // Connections whose large requests wait to be read further, by descriptor and serial.
    std::deque<std::pair<int, quint32>> largeWaiting_;
    quint32 serial_ = 0;
    // At the limit, with clients waiting in the backlog.
    bool full_ = false;
    bool othersWaiting_ = false;
};

}  // namespace tolvane
