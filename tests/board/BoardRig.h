// A board model driven by scripted random numbers, counting ticks and recording every sound and
// event with the tick it came in. Tick 0 is before the first GameStep.
#pragma once

#include "board/GameModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <random>
#include <vector>

namespace boardtest {
const char* SoundName(BoardSound sound);
}

inline void PrintTo(BoardSound sound, std::ostream* os) { *os << boardtest::SoundName(sound); }

namespace boardtest {

struct HeardSound {
    int Tick;
    BoardSound Sound;
    bool operator==(const HeardSound&) const = default;
};

inline const char* SoundName(BoardSound sound) {
    static const char* const names[] = {"Wheel1Snd", "Wheel2Snd", "Wheel3Snd",
                                        "MoveSnd",   "TurnSnd",   "Stop1Snd",
                                        "Stop2Snd",  "EndSnd",    "ButtonSnd"};
    return names[static_cast<int>(sound)];
}

inline void PrintTo(const HeardSound& h, std::ostream* os) {
    *os << SoundName(h.Sound) << "@" << h.Tick;
}

class BoardRig {
public:
    BoardRig() : Game([this] { return NextNumber(); }) {
        Game.SoundQueued = [this](BoardSound s) { Sounds.push_back({Tick, s}); };
        Game.GameStarted = [this] { StartTicks.push_back(Tick); };
        Game.GameEnded = [this](int result) {
            EndTicks.push_back(Tick);
            EndResults.push_back(result);
            if (OnEnded) OnEnded(result);
        };
    }
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    // The numbers the model draws next, in order. Once they run out, a seeded generator takes
    // over when one was given, else the test fails.
    void Script(std::initializer_list<double> numbers) {
        Numbers.insert(Numbers.end(), numbers.begin(), numbers.end());
    }
    void Seed(unsigned seed) {
        Generator.seed(seed);
        Seeded = true;
    }
    size_t ScriptLeft() const { return Numbers.size(); }

    GameModel::StepResult Step() {
        ++Tick;
        return Game.GameStep();
    }

    // Steps until the condition holds after a tick; fails after the limit.
    void StepUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (done()) return;
        }
        ADD_FAILURE() << "condition not reached in " << limit << " ticks";
    }

    std::vector<int> TicksOf(BoardSound sound) const {
        std::vector<int> ticks;
        for (const HeardSound& h : Sounds)
            if (h.Sound == sound) ticks.push_back(h.Tick);
        return ticks;
    }
    std::vector<BoardSound> SoundsSince(int tick) const {
        std::vector<BoardSound> heard;
        for (const HeardSound& h : Sounds)
            if (h.Tick >= tick) heard.push_back(h.Sound);
        return heard;
    }

    // A board in the middle of a game: the given phase due now, both pieces placed, no blink
    // due for a long while so that repaint flags show only the phase actions.
    void PlaceGame(int phase, int turn, int pos0, int dir0, int pos1, int dir1) {
        Game.GamePhase = phase;
        Game.PlayerTurn = turn;
        Game.PlayerPosition = {pos0, pos1};
        Game.PlayerDirection = {dir0, dir1};
        Game.StepWait = 0;
        Game.BlinkWait = 1000;
        Game.GameResult = board::NoResult;
        for (int i : board::ChoiceSquares) Game.CellTypeArrey[i] = board::ChoiceCell;
    }

    std::deque<double> Numbers;
    std::mt19937 Generator;
    bool Seeded = false;
    int Tick = 0;
    std::vector<HeardSound> Sounds;
    std::vector<int> StartTicks;
    std::vector<int> EndTicks;
    std::vector<int> EndResults;
    std::function<void(int)> OnEnded;
    GameModel Game; // last: its random source refers to the members above

private:
    double NextNumber() {
        if (!Numbers.empty()) {
            const double u = Numbers.front();
            Numbers.pop_front();
            return u;
        }
        if (Seeded) return std::uniform_real_distribution<double>(0.0, 1.0)(Generator);
        ADD_FAILURE() << "the model drew a number that was not scripted";
        return 0.0;
    }
};

// floor(6u) = k for the draw (k + 0.5) / 6.
inline double Sixth(int k) { return (k + 0.5) / 6.0; }

} // namespace boardtest
