#include "site/access/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvane {
namespace {

// Waiting clients queue in the kernel; it caps this at net.core.somaxconn.
constexpr int kBacklog = 1024;

}  // namespace

int listenOnLoopback(quint16 preferredPort) {
    // When preferredPort is itself 0, both attempts ask for a kernel-chosen port.
    for (const quint16 port : {preferredPort, quint16{0}}) {
        // Each attempt uses a fresh socket; a socket whose setup failed is closed before the next
        // attempt.
        const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        // Loopback only: nothing of the site is for other machines.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The steps run in order and stop at the first failure, so a socket is returned only once
        // it listens.
        if (descriptor >= 0 &&
            setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
            bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(descriptor, kBacklog) == 0) {
            return descriptor;
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    // Both attempts failed.
    return -1;
}

quint16 listeningPort(int socket) {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    // The port is 0 when the socket cannot be read, for instance because the descriptor is not a
    // socket.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        return 0;
    }
    return ntohs(bound.sin_port);
}

}  // namespace tolvane
