// The registry's front object before it has a registry window: neutral answers, commands that
// do nothing, and its PlayerChanged event raised only when a handler is attached.
#include "registry/GamePlayerEntryInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GamePlayerEntryInterface, AnswersNeutrallyWithoutARegistryWindow) {
    GamePlayerEntryInterface entry;
    ASSERT_EQ(entry.ItsGamePlayerEntryWindow, nullptr);
    for (int side : {0, 1}) {
        EXPECT_EQ(entry.CurrentPlayerName(side), "?") << side;
        EXPECT_EQ(entry.CurrentPlayerType(side), 0) << side;
        EXPECT_EQ(entry.CurrentPlayerWin(side), 0) << side;
    }
    EXPECT_EQ(entry.CurrentPlayerWin(2), 0);
    EXPECT_EQ(entry.CurrentPlayerDraw(), 0);
    EXPECT_FALSE(entry.IsMirrorPlayer());
    EXPECT_FALSE(entry.IsGameBusy());
    EXPECT_FALSE(entry.IsEntryEnable());

    // Commands do nothing, and report no player change.
    std::vector<bool> reports;
    entry.PlayerChanged = [&](bool changed) { reports.push_back(changed); };
    entry.SwapTurns();
    entry.GameStart();
    entry.GameEnd(0);
    entry.ChangeGameType(1);
    entry.EnableMenu();
    entry.ShowWindow();
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(entry.IsGameBusy());

    entry.PlayerChange(true);
    entry.PlayerChange(false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    entry.PlayerChanged = nullptr;
    entry.PlayerChange(true); // no handler: nothing happens
}

} // namespace
