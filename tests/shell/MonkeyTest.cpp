// A monkey at the running game: seeded random actions, a hundred thousand of them, of every kind
// a person has (clicks anywhere on the board, Game menu commands by name, side-menu choices,
// ticks of the main loop, game starts), over both game types, with people and "Mac" on the
// sides. After every action the registry must be whole: each side on an entry of the player set,
// one record per pair and game type, one item per player-set entry in each side menu, and the
// board's players and running game agreeing with the registry's. At the end every finished game
// is in the records file.
#include "AppRig.h"

#include "registry/GamePlayerEntryMenu.h"

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

using namespace apptest;

namespace {

constexpr int kActions = 100'000;

// Registry on, the main player and two registered players present, one absent.
const std::string kRecords = "0\t1\t3\r1\t0\tBoss\t0\r1\t1\tTaro\t1\r1\t2\tJiro\t3\r1\t3\tSaburo\t1\r";

class Monkey : public AppRig {
protected:
    std::mt19937 monkey{424242};

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(monkey); }

    // Empty when the registry and the board are whole, else what is wrong.
    std::string Broken() {
        std::ostringstream wrong;
        GamePlayerEntryWindow& registry = Registry();
        const int count = registry.RefPlayerCount();
        for (int side = 0; side < 2; ++side) {
            const int index = registry.RefCurrentPlayerIndex(side);
            if (index < 0 || index >= count) wrong << "side " << side << " on entry " << index << "; ";
        }
        std::set<std::tuple<int, int, int>> triples;
        const auto& records = registry.RefRegistry().RefGameRecordArrey();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto& r = records[i];
            if (!triples.insert({r.RefID0(), r.RefID1(), r.RefType()}).second)
                wrong << "a second record of " << r.RefID0() << "," << r.RefID1() << "; ";
        }
        for (int side = 0; side < 2; ++side) {
            platform::MenuItem& menu = side == 0 ? Window().GameMenuTurn0() : Window().GameMenuTurn1();
            if (menu.Count() != count) wrong << "side menu " << side << " of " << menu.Count() << "; ";
            for (int i = 0; i < menu.Count(); ++i) {
                const auto* item = dynamic_cast<const GamePlayerEntryMenu*>(menu.Item(i));
                if (!item || item->Index() != i || item->RefTurn() != side ||
                    item->Text() != registry.RefPlayerName(i))
                    wrong << "side menu " << side << " item " << i << "; ";
            }
        }
        for (int side = 0; side < 2; ++side) {
            const int boardType = Entry().CurrentPlayerType(side) >= 1 ? 0 : 1;
            if (Board().RefPlayerType(side) != boardType) wrong << "board side " << side << "; ";
        }
        if (Board().RefActive() != Entry().IsGameBusy()) wrong << "board and registry disagree; ";
        return wrong.str();
    }

    int CountedGames() {
        int games = 0;
        for (const auto& r : Registry().RefRegistry().RefGameRecordArrey())
            games += r.RefWin0() + r.RefWin1() + r.RefDraw();
        return games;
    }
};

TEST_F(Monkey, HundredThousandRandomActionsKeepTheRegistryWhole) {
    WriteSettings("0101");
    WriteRecords(kRecords);
    Start();
    int ended = 0;
    std::array<int, 2> endedByType{0, 0};
    auto onEnded = Board().GameEnded;
    Board().GameEnded = [&](int result) {
        ++ended;
        ++endedByType[static_cast<std::size_t>(Board().RefGameType() != 0)];
        onEnded(result);
    };
    // A popped-up side menu is answered with one of its items, or closed without a choice.
    person = [this](platform::MenuItem& menu) -> platform::MenuItem* {
        return menu.Count() == 0 ? nullptr : menu.Item(Pick(menu.Count() + 1));
    };
    const char* const commands[] = {"GameMenuStart", "GameMenuType", "GameMenuTurnX"};

    for (int action = 0; action < kActions; ++action) {
        const int kind = Pick(100);
        std::string what;
        if (kind < 45) {
            what = "tick";
            Tick();
        } else if (kind < 70) {
            what = "click";
            Click(Pick(board::BoardSize), Pick(board::BoardSize));
        } else if (kind < 78) {
            // A person's move, so that games with people on the sides go on.
            what = "click on the wheel or the choice";
            const GameState& s = Board().RefGame();
            if (s.GamePhase == board::ChoicePhase)
                Click(s.SelectPosX + Pick(board::SelectWidth), s.SelectPosY + Pick(board::SelectHeight));
            else
                Click(WheelX, WheelY);
        } else if (kind < 84) {
            what = "menu command";
            Choose(*Window().GetMenuBar()->FindItem(commands[Pick(3)]));
        } else if (kind < 86) {
            what = "start-up players or volume";
            if (Pick(2) == 0)
                Choose(Window().GameMenuPlayerD(Pick(3)));
            else
                Choose(Window().GameMenuSoundVol(Pick(10)));
        } else if (kind < 95) {
            what = "side menu choice";
            platform::MenuItem& menu = Pick(2) == 0 ? Window().GameMenuTurn0() : Window().GameMenuTurn1();
            platform::MenuBar::ForceEnablingPass();
            if (menu.Count() > 0) menu.Item(Pick(menu.Count()))->Choose();
        } else if (kind < 98) {
            what = "game start";
            Click(StartX, StartY);
        } else {
            // The registry's players change and the side menus follow at the next pass. The
            // computer players keep their ids, as in the game, where none is ever taken away;
            // only their names change.
            what = "players changed";
            const char* const macs[] = {"Mac\rDeep\rThird", "Mac\r\rThird", "Mac\rDeep\r"};
            Registry().DefineMacPlayer(macs[Pick(3)]);
        }
        const std::string wrong = Broken();
        ASSERT_TRUE(wrong.empty()) << "after action " << action << " (" << what << "): " << wrong;
    }
    // Both game types were played, and every finished game was counted.
    EXPECT_GT(endedByType[0], 10);
    EXPECT_GT(endedByType[1], 10);
    EXPECT_EQ(CountedGames(), ended);

    // Every computer player that played is defined, so the file keeps every record.
    Registry().DefineMacPlayer("Mac\rDeep\rThird");
    Quit();
    Start();
    EXPECT_EQ(CountedGames(), ended) << "the records file holds every game";
}

} // namespace
