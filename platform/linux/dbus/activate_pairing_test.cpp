#include "platform/linux/dbus/activate_pairing.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Click = ActivatePairing::Click;

TEST(ActivatePairingTest, TwoCallsWithinTheIntervalAreADoubleClickAndAThirdStartsAfresh) {
    ActivatePairing pairing(400);
    EXPECT_EQ(pairing.activate(10'000), Click::Single);
    EXPECT_EQ(pairing.activate(10'400), Click::Double);
    // Clicks three and four make the next pair, not a second double-click with the second.
    EXPECT_EQ(pairing.activate(10'500), Click::Single);
    EXPECT_EQ(pairing.activate(10'600), Click::Double);
}

TEST(ActivatePairingTest, CallsFurtherApartThanTheIntervalStaySingle) {
    ActivatePairing pairing(400);
    EXPECT_EQ(pairing.activate(0), Click::Single);
    EXPECT_EQ(pairing.activate(401), Click::Single);
    // The second of those is the first of a possible pair.
    EXPECT_EQ(pairing.activate(700), Click::Double);
}

TEST(ActivatePairingTest, TheIntervalIsTheDesktopsAsItIsNow) {
    ActivatePairing pairing(400);
    pairing.setInterval(900);
    EXPECT_EQ(pairing.activate(0), Click::Single);
    EXPECT_EQ(pairing.activate(850), Click::Double);
    pairing.setInterval(100);
    EXPECT_EQ(pairing.activate(1'000), Click::Single);
    EXPECT_EQ(pairing.activate(1'200), Click::Single);
}

TEST(ActivatePairingTest, AClockThatRunsBackwardsMakesNoDoubleClick) {
    ActivatePairing pairing(400);
    EXPECT_EQ(pairing.activate(5'000), Click::Single);
    EXPECT_EQ(pairing.activate(4'900), Click::Single);
}

}  // namespace
}  // namespace tolvane
