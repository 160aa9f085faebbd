// The cooperative thread: a Run event that runs beside the event loop, on the UI thread, taking
// turns with it.
//
// Each thread has a stack of its own. It runs until it passes the cooperative yield point
// (Thread::Yield), which hands control back; the event loop gives it its next turn at its next
// pass. So a thread's code never runs at the same time as any other code of the program, and
// needs no locks. Priority sets the share of turns: a thread of priority p has p turns for every
// 5 passes of the event loop (5 is normal, 10 twice as many, 1 one turn in five), and in one
// pass higher priorities go first.
//
// Running again a thread that is still running (its Run event has begun and not returned yet)
// starts a new run as soon as the current one ends; running a thread whose start is still waiting
// for its turn changes nothing. A running thread that is held by a shared_ptr is kept alive
// until its run ends; one destroyed in the middle of a run is abandoned where it last yielded, and
// the objects on its stack are not destroyed.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class Thread : public std::enable_shared_from_this<Thread> {
public:
    static constexpr int NormalPriority = 5;

    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    int Priority() const { return priority_; }
    // Priorities below 1 count as 1.
    void SetPriority(int priority);

    // Starts the Run event at the event loop's next pass.
    void Run();
    // Drops a run that has not begun: a start still waiting for its turn, or the new run asked of
    // a thread that is still running. A run in progress goes on.
    void CancelRun();
    // True from Run until the Run event has returned (and no new run is waiting).
    bool IsRunning() const { return state_ != State::Idle; }

    virtual void Event_Run() {}

    // The cooperative yield point of every loop: inside a thread it gives the event loop and the
    // other threads their turn and comes back at the thread's next turn; elsewhere it does nothing.
    static void Yield();
    // The thread whose code is running now, or nullptr on the event loop's own stack.
    static Thread* Current();

    // One pass: every running thread gets the turns its priority earns. The event loop calls it
    // on each pass while a thread runs; a program that drives time itself may call it too. It
    // does nothing when called from inside a thread.
    static void RunPass();
    // How many threads are running.
    static int RunningCount();

private:
    friend class ThreadScheduler;
    struct Fiber;
    enum class State { Idle, Waiting, Started };

    int priority_ = NormalPriority;
    int credit_ = 0;
    State state_ = State::Idle;
    bool runAgain_ = false;
    std::unique_ptr<Fiber> fiber_;
};

} // namespace platform
