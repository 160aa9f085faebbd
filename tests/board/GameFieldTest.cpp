// The board control over its rules: opening, the platform's random numbers, events and setters.
#include "board/GameField.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "support/SoundPlayer.h"

#include <gtest/gtest.h>

#include <random>

using namespace board;

namespace {

// The board queues its sounds in the application's sound player, so an application is open.
class GameFieldTest : public ::testing::Test {
protected:
    platform::RecordingSoundOutput sounds;
    Appl app;

    void SetUp() override {
        platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
        app.Open();
    }
    void TearDown() override {
        platform::Random::SetSource({});
        platform::ResourcesFolder::UseDefault();
    }
};

const GameState& StateOf(const GameModel& m) { return m; }

} // namespace

TEST_F(GameFieldTest, OpeningSetsTheOpenedBoardBeforeCreated) {
    GameField field;
    field.SetGameType(1);
    field.SetPlayerType(0, 1);
    int created = 0;
    field.Created = [&] {
        ++created;
        EXPECT_EQ(StateOf(field.RefGame()), StateOf(GameModel(nullptr)));
    };
    field.Event_Open();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(field.RefGameType(), 0);
    EXPECT_EQ(field.RefPlayerType(0), 0);
}

// The control plays exactly the game its rules play from the same numbers, drawn from the
// platform's source, and raises the start and the end as its own events.
TEST_F(GameFieldTest, PlaysTheRulesGameFromThePlatformsNumbers) {
    std::mt19937 forField(11);
    std::mt19937 forModel(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    platform::Random::SetSource([&] { return uniform(forField); });
    GameModel model([&] { return uniform(forModel); });

    GameField field;
    field.Event_Open();
    field.SetGameType(1);
    model.SetGameType(1);
    int started = 0;
    std::vector<int> ended;
    field.GameStarted = [&] {
        ++started;
        EXPECT_TRUE(field.RefActive());
    };
    field.GameEnded = [&](int result) {
        ended.push_back(result);
        EXPECT_FALSE(field.RefActive());
        EXPECT_EQ(field.RefGame().GameResult, result);
    };

    field.GameStart();
    model.GameStart();
    EXPECT_EQ(started, 1);
    int ticks = 0;
    while (field.RefActive() && ticks < 20000) {
        field.GameStep();
        model.GameStep();
        ++ticks;
        ASSERT_EQ(StateOf(field.RefGame()), StateOf(model)) << "tick " << ticks;
        if (ticks == 100) {
            field.GameStart(); // ignored while the game runs
            field.SetPlayerType(1, 1);
            field.SetGameType(0);
            field.SetCellType(TurnCell); // acts alike on both, whatever the mover stands on
            model.SetCellType(TurnCell);
            EXPECT_EQ(started, 1);
        }
    }
    ASSERT_FALSE(field.RefActive());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], model.GameResult);
    EXPECT_EQ(field.RefPlayerType(1), 0);
    EXPECT_EQ(field.RefGameType(), 1);

    // Idle again: the setters act, and clear the shown result.
    field.SetPlayerType(1, 1);
    EXPECT_EQ(field.RefPlayerType(1), 1);
    EXPECT_EQ(field.RefGame().GameResult, NoResult);
    field.SetGameType(0);
    EXPECT_EQ(field.RefGameType(), 0);
}

TEST_F(GameFieldTest, RecordBadgesGoAndTheBoardAsksForARepaint) {
    GameField field;
    field.Event_Open();
    field.DisposeRecord();
    EXPECT_TRUE(field.RefGame().NeedsRefresh);
    field.GameStep();
    EXPECT_FALSE(field.RefGame().NeedsRefresh);
}

// A game's start queues the button sound in the application's player, which plays it with the
// rest of the tick's queue.
TEST_F(GameFieldTest, SoundsGoThroughTheApplicationsQueue) {
    GameField field;
    field.Event_Open();
    field.GameStart();
    EXPECT_TRUE(sounds.Played().empty());
    App().ItsSoundPlayer->PlayQueue();
    ASSERT_EQ(sounds.Played().size(), 1u);
    EXPECT_EQ(sounds.Played()[0].File.filename(), "ButtonSnd.wav");
}

// Each of the board's nine sounds is the catalogue's sound of that name.
TEST_F(GameFieldTest, EachBoardSoundIsItsOwnSoundOfTheCatalogue) {
    struct Field : GameField {
        void Queue(BoardSound sound) { Game.SoundQueued(sound); }
    };
    using S = BoardSound;
    const std::pair<S, const char*> cases[] = {
        {S::Wheel1Snd, "Wheel1Snd.wav"}, {S::Wheel2Snd, "Wheel2Snd.wav"},
        {S::Wheel3Snd, "Wheel3Snd.wav"}, {S::MoveSnd, "MoveSnd.wav"},
        {S::TurnSnd, "TurnSnd.wav"},     {S::Stop1Snd, "Stop1Snd.wav"},
        {S::Stop2Snd, "Stop2Snd.wav"},   {S::EndSnd, "EndSnd.wav"},
        {S::ButtonSnd, "ButtonSnd.wav"},
    };
    Field field;
    field.Event_Open();
    for (const auto& [sound, file] : cases) {
        const std::size_t before = sounds.Played().size();
        field.Queue(sound);
        App().ItsSoundPlayer->PlayQueue();
        ASSERT_EQ(sounds.Played().size(), before + 1) << file;
        EXPECT_EQ(sounds.Played().back().File.filename(), file);
    }
}
