/*
 * Tests the cooperative threads of the platform layer. Run only queues a thread; each RunPass,
 * normally driven by the event loop, resumes every running thread for a number of turns set by its
 * priority, and each Yield hands control back to the pass while the thread keeps its own stack.
 * Yield and RunPass do nothing where no switch can happen, and a Run asked while the body is
 * running queues one more run. ScriptThread supplies each test's body, and the fixture checks that
 * no thread is left running when a test ends.
 */
#include "platform/Thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::Thread;

namespace {

// A thread whose Run event is given by the test.
class ScriptThread : public Thread {
public:
    explicit ScriptThread(std::function<void()> body) : body_(std::move(body)) {}
    // Reports its destruction through the pointer when one is set, so
    // ASharedThreadLivesUntilItsRunEnds can see when the last owner lets go.
    ~ScriptThread() override {
        if (destroyed) *destroyed = true;
    }
    // Counts every run that actually begins, which is how the tests tell merged starts from queued
    // ones.
    void Event_Run() override {
        ++runs;
        body_();
    }
    int runs = 0;
    bool* destroyed = nullptr;

private:
    std::function<void()> body_;
};

class ThreadTest : public ::testing::Test {
protected:
    // Each test must leave every thread ended or destroyed, or a later test would see turns from
    // its threads.
    void TearDown() override { EXPECT_EQ(Thread::RunningCount(), 0); }
};

TEST_F(ThreadTest, RunsAtTheNextPassOneStepPerYield) {
    std::vector<int> log;
    ScriptThread thread([&] {
        for (int i = 0; i < 3; ++i) {
            log.push_back(i);
            Thread::Yield();
        }
    });
    // Run only queues the thread: its body has not begun, so log stays empty until the first
    // RunPass.
    thread.Run();
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_TRUE(log.empty()); // nothing before the event loop's pass
    for (std::size_t pass = 1; pass <= 3; ++pass) {
        Thread::RunPass();
        EXPECT_EQ(log.size(), pass);
        EXPECT_TRUE(thread.IsRunning());
    }
    // The fourth pass resumes after the third Yield; the loop ends and so does the run.
    Thread::RunPass(); // returns from its last yield and ends
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST_F(ThreadTest, EachThreadKeepsItsOwnStackAcrossYields) {
    std::string left, right;
    auto spell = [](std::string& out, const std::string& word) {
        return [&out, word] {
            std::string built; // lives on the thread's own stack between turns
            for (char c : word) {
                built.push_back(c);
                Thread::Yield();
            }
            out = built;
        };
    };
    ScriptThread a(spell(left, "cooperative"));
    ScriptThread b(spell(right, "threads"));
    a.Run();
    b.Run();
    // At most 20 passes, enough for the 11 letters of the longer word plus the pass that ends it,
    // so a thread that never ends fails the test rather than hanging it.
    for (int i = 0; i < 20 && Thread::RunningCount() > 0; ++i)
        Thread::RunPass();
    EXPECT_EQ(left, "cooperative");
    EXPECT_EQ(right, "threads");
}

TEST_F(ThreadTest, PriorityGivesTurnsInProportionToNormal) {
    struct Case {
        int priority;
        int firstPassTurns; // every new thread begins at the first pass
        int passes;
        int turns;
    };
    // Turns come in proportion to priority 5: in 10 passes priority 10 gets 20 turns, 2 per pass,
    // and priority 7 gets 14; priorities 1 and 0 both get 2 in 10 passes, and -4 gets 1 in 5
    // passes, the turn of its first pass.
    const Case cases[] = {{5, 1, 10, 10}, {10, 2, 10, 20}, {1, 1, 10, 2},
                          {7, 1, 10, 14}, {0, 1, 10, 2},   {-4, 1, 5, 1}};
    for (const Case& c : cases) {
        int turns = 0;
        bool stop = false;
        ScriptThread thread([&] {
            while (!stop) {
                ++turns;
                Thread::Yield();
            }
        });
        thread.SetPriority(c.priority);
        thread.Run();
        // The first pass is checked on its own: at priority 10 it already gives 2 turns, at the
        // lower priorities 1.
        Thread::RunPass();
        EXPECT_EQ(turns, c.firstPassTurns) << "priority " << c.priority;
        for (int i = 1; i < c.passes; ++i)
            Thread::RunPass();
        EXPECT_EQ(turns, c.turns) << "priority " << c.priority;
        // The body sees stop only when its current Yield returns, so passes go on until the run
        // has ended, before the thread is destroyed at the end of the iteration.
        stop = true;
        while (thread.IsRunning())
            Thread::RunPass();
    }
}

TEST_F(ThreadTest, HigherPriorityGoesFirstInAPass) {
    std::string order;
    auto step = [&order](char name) {
        return [&order, name] {
            order.push_back(name);
            Thread::Yield();
        };
    };
    // Started low, normal, high: high has the greatest priority and goes first, while low and
    // normal share 5, so their start order decides.
    ScriptThread low(step('l')), normal(step('n')), high(step('h'));
    low.SetPriority(5);
    normal.SetPriority(5);
    high.SetPriority(9);
    low.Run();
    normal.Run();
    high.Run();
    Thread::RunPass();
    EXPECT_EQ(order, "hln"); // equal priorities in the order they were started
    while (Thread::RunningCount() > 0)
        Thread::RunPass();
}

TEST_F(ThreadTest, YieldAndRunPassDoNothingWhereTheyCannotSwitch) {
    EXPECT_EQ(Thread::Current(), nullptr);
    Thread::Yield(); // on the event loop's own stack: nothing to hand over to

    int otherTurns = 0;
    ScriptThread other([&] {
        for (;;) {
            ++otherTurns;
            if (otherTurns == 3) return;
            Thread::Yield();
        }
    });
    const Thread* seen = nullptr;
    ScriptThread nester([&] {
        seen = Thread::Current();
        // nester was started first, so it runs first in the pass; its nested RunPass is ignored,
        // and other gets its single turn only from the outer pass after nester yields, leaving
        // otherTurns at 1.
        Thread::RunPass(); // a pass from inside a thread would nest: ignored
        Thread::Yield();
    });
    nester.Run();
    other.Run();
    Thread::RunPass();
    // Current answers the thread whose body is running.
    EXPECT_EQ(seen, &nester);
    EXPECT_EQ(otherTurns, 1);
    while (Thread::RunningCount() > 0)
        Thread::RunPass();
}

// A Run before the first turn merges with the queued start; a Run once the body has begun queues
// one more run after the present one.
TEST_F(ThreadTest, RunningAgainWhileRunningStartsANewRunAfterThisOne) {
    ScriptThread thread([] { Thread::Yield(); });
    thread.Run();
    thread.Run(); // still waiting: the same start
    Thread::RunPass();
    thread.Run();      // running: once more afterwards
    Thread::RunPass(); // the first run ends
    // After the pass that ends the first run, runs is still 1, yet the thread counts as running
    // because the queued run waits for the next pass.
    EXPECT_EQ(thread.runs, 1);
    EXPECT_TRUE(thread.IsRunning());
    Thread::RunPass(); // the second begins
    EXPECT_EQ(thread.runs, 2);
    Thread::RunPass();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.runs, 2);

    ScriptThread once([] {});
    once.Run();
    once.Run(); // before its first turn: still the one start
    for (int i = 0; i < 3; ++i)
        Thread::RunPass();
    EXPECT_EQ(once.runs, 1);
}

TEST_F(ThreadTest, CancelRunDropsOnlyRunsThatHaveNotBegun) {
    ScriptThread waiting([] {});
    waiting.Run();
    waiting.CancelRun();
    EXPECT_FALSE(waiting.IsRunning());
    Thread::RunPass();
    EXPECT_EQ(waiting.runs, 0);

    int steps = 0;
    ScriptThread running([&] {
        for (int i = 0; i < 2; ++i) {
            ++steps;
            Thread::Yield();
        }
    });
    running.Run();
    Thread::RunPass();
    running.Run();
    running.CancelRun(); // drops the second run, not the first
    while (running.IsRunning())
        Thread::RunPass();
    // The first run finished both of its steps, and the cancelled second one never began.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(running.runs, 1);
}

// The thread is held only by the shared pointer; after reset the running thread stays alive until
// its body returns, and the pass that ends the run also destroys it.
TEST_F(ThreadTest, ASharedThreadLivesUntilItsRunEnds) {
    bool destroyed = false;
    bool stop = false;
    auto thread = std::make_shared<ScriptThread>([&] {
        while (!stop)
            Thread::Yield();
    });
    thread->destroyed = &destroyed;
    thread->Run();
    Thread::RunPass();
    thread.reset();
    Thread::RunPass();
    EXPECT_FALSE(destroyed);
    stop = true;
    Thread::RunPass();
    EXPECT_TRUE(destroyed);
}

// Leaving the block destroys the thread while it waits in a Yield: it is taken off the running
// ones and never resumed, so turns stays at the 2 it had.
TEST_F(ThreadTest, AThreadDestroyedInTheMiddleOfARunIsAbandoned) {
    int turns = 0;
    {
        ScriptThread thread([&] {
            for (;;) {
                ++turns;
                Thread::Yield();
            }
        });
        thread.Run();
        Thread::RunPass();
        Thread::RunPass();
    }
    EXPECT_EQ(Thread::RunningCount(), 0);
    Thread::RunPass();
    EXPECT_EQ(turns, 2);
}

TEST_F(ThreadTest, TheEventLoopGivesTheTurns) {
    int steps = 0;
    ScriptThread thread([&] {
        for (int i = 0; i < 50; ++i) {
            ++steps;
            Thread::Yield();
        }
    });
    thread.Run();
    QElapsedTimer t;
    t.start();
    // processEvents alone must drive the passes; the 5 second limit makes a scheduler that is
    // never called fail the test instead of hanging it.
    while (thread.IsRunning() && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(steps, 50);
}

} // namespace
