#pragma once

#include <QtGlobal>

namespace tolvane {

// A non-blocking TCP socket listening on 127.0.0.1: on the preferred port, or on a free one
// when that is taken (or when it is 0). -1 when no port could be had at all.
int listenOnLoopback(quint16 preferredPort);
// The port a listening socket is bound to; 0 when it cannot be read.
quint16 listeningPort(int socket);

}  // namespace tolvane
