#pragma once

#include <QtGlobal>

namespace tolvane {

// A StatusNotifierItem host reports each left click as one Activate call and has no word for a
// double-click. Two calls within the desktop's double-click interval make one, as two clicks
// do on the icon itself; a third call starts a new pair, as a third click does.
class ActivatePairing {
public:
    enum class Click { Single, Double };

    explicit ActivatePairing(int intervalMs) : intervalMs_(intervalMs) {}

    // The click an Activate call at nowMs (a monotonic clock) makes.
    Click activate(qint64 nowMs) {
        if (pending_ && nowMs >= firstMs_ && nowMs - firstMs_ <= intervalMs_) {
            pending_ = false;
            return Click::Double;
        }
        pending_ = true;
        firstMs_ = nowMs;
        return Click::Single;
    }

    void setInterval(int intervalMs) { intervalMs_ = intervalMs; }

private:
    int intervalMs_;
    bool pending_ = false;
    qint64 firstMs_ = 0;
};

}  // namespace tolvane
