#include "platform/Thread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <ucontext.h>

#include <algorithm>
#include <exception>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NUPORAN_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUPORAN_FIBER_ASAN 1
#endif
#endif

#if defined(NUPORAN_FIBER_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {

namespace {

// Deep enough for a Run event that paints through Qt; pages that are never touched cost nothing.
constexpr std::size_t StackSize = 1024 * 1024;

} // namespace

struct Thread::Fiber {
    ucontext_t context{};
    std::unique_ptr<char[]> stack;
    bool finished = false;
    void* fakeStack = nullptr; // AddressSanitizer's record of the fiber's stack while it is away
};

// Keeps the running threads and gives them their turns. It is never destroyed, so that threads
// that outlive everything else (statics) can still leave it safely.
class ThreadScheduler {
public:
    static ThreadScheduler& Get() {
        static ThreadScheduler* scheduler = new ThreadScheduler;
        return *scheduler;
    }

    void Add(Thread* thread) {
        Entry entry{thread, thread->weak_from_this().lock()};
        entries_.push_back(std::move(entry));
        StartPump();
    }

    void Remove(Thread* thread) {
        std::erase_if(entries_, [thread](const Entry& e) { return e.thread == thread; });
        if (entries_.empty()) StopPump();
    }

    bool Contains(const Thread* thread) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [thread](const Entry& e) { return e.thread == thread; });
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    void Pass() {
        if (current_) return;
        // Turns may start, end or destroy threads; work from a copy that keeps the shared ones
        // alive, and skip any that left meanwhile.
        std::vector<Entry> pass = entries_;
        std::stable_sort(pass.begin(), pass.end(), [](const Entry& a, const Entry& b) {
            return a.thread->priority_ > b.thread->priority_;
        });
        for (const Entry& entry : pass) {
            Thread* thread = entry.thread;
            if (!Contains(thread)) continue;
            thread->credit_ += thread->priority_;
            while (thread->credit_ >= Thread::NormalPriority && Contains(thread)) {
                thread->credit_ -= Thread::NormalPriority;
                Turn(thread);
            }
        }
        if (entries_.empty()) StopPump();
    }

    void Yield() {
        Thread* thread = current_;
        if (!thread) return;
        Thread::Fiber& fiber = *thread->fiber_;
#if defined(NUPORAN_FIBER_ASAN)
        __sanitizer_start_switch_fiber(&fiber.fakeStack, mainBottom_, mainSize_);
#endif
        swapcontext(&fiber.context, &main_);
#if defined(NUPORAN_FIBER_ASAN)
        __sanitizer_finish_switch_fiber(fiber.fakeStack, &mainBottom_, &mainSize_);
#endif
    }

    Thread* Current() const {
        return current_;
    }

private:
    struct Entry {
        Thread* thread;
        std::shared_ptr<Thread> hold; // empty for a thread that no shared_ptr owns
    };

    void Turn(Thread* thread) {
        if (!thread->fiber_) Begin(thread);
        Thread::Fiber& fiber = *thread->fiber_;
        current_ = thread;
#if defined(NUPORAN_FIBER_ASAN)
        void* mainFake = nullptr;
        __sanitizer_start_switch_fiber(&mainFake, fiber.stack.get(), StackSize);
#endif
        swapcontext(&main_, &fiber.context);
#if defined(NUPORAN_FIBER_ASAN)
        __sanitizer_finish_switch_fiber(mainFake, nullptr, nullptr);
#endif
        current_ = nullptr;
        if (!fiber.finished) return;
        thread->fiber_.reset();
        if (thread->runAgain_) {
            thread->runAgain_ = false;
            thread->state_ = Thread::State::Waiting;
        } else {
            thread->state_ = Thread::State::Idle;
            Remove(thread);
        }
    }

    void Begin(Thread* thread) {
        auto fiber = std::make_unique<Thread::Fiber>();
        fiber->stack.reset(new char[StackSize]);
        getcontext(&fiber->context);
        fiber->context.uc_stack.ss_sp = fiber->stack.get();
        fiber->context.uc_stack.ss_size = StackSize;
        fiber->context.uc_link = nullptr;
        makecontext(&fiber->context, &ThreadScheduler::Enter, 0);
        thread->fiber_ = std::move(fiber);
        thread->state_ = Thread::State::Started;
    }

    // The bottom of every thread's stack. An exception that leaves a Run event has nowhere to go
    // and ends the program, as one that leaves an event handler does.
    static void Enter() noexcept {
        ThreadScheduler& s = Get();
#if defined(NUPORAN_FIBER_ASAN)
        __sanitizer_finish_switch_fiber(nullptr, &s.mainBottom_, &s.mainSize_);
#endif
        Thread* thread = s.current_;
        thread->Event_Run();
        thread->fiber_->finished = true;
#if defined(NUPORAN_FIBER_ASAN)
        __sanitizer_start_switch_fiber(nullptr, s.mainBottom_, s.mainSize_);
#endif
        setcontext(&s.main_);
        std::terminate(); // setcontext returns only when it failed
    }

    void StartPump() {
        if (!QCoreApplication::instance()) return;
        if (!pump_) {
            pump_ = new QTimer(QCoreApplication::instance());
            pump_->setInterval(0);
            QObject::connect(pump_.data(), &QTimer::timeout, [] { Thread::RunPass(); });
        }
        if (!pump_->isActive()) pump_->start();
    }

    void StopPump() {
        if (pump_) pump_->stop();
    }

    std::vector<Entry> entries_;
    Thread* current_ = nullptr;
    ucontext_t main_{};
    const void* mainBottom_ = nullptr;
    std::size_t mainSize_ = 0;
    QPointer<QTimer> pump_;
};

Thread::Thread() = default;

Thread::~Thread() {
    if (state_ == State::Idle) return;
    ThreadScheduler& s = ThreadScheduler::Get();
    // A thread cannot free the stack it stands on.
    if (s.Current() == this) std::terminate();
    s.Remove(this);
}

void Thread::SetPriority(int priority) {
    priority_ = std::max(priority, 1);
}

void Thread::Run() {
    if (state_ == State::Waiting) return; // the start already asked for covers this one
    if (state_ == State::Started) {
        runAgain_ = true;
        return;
    }
    state_ = State::Waiting;
    // The first pass gives every new thread its first turn, whatever its priority.
    credit_ = std::max(NormalPriority - priority_, 0);
    ThreadScheduler::Get().Add(this);
}

void Thread::CancelRun() {
    runAgain_ = false;
    if (state_ != State::Waiting) return;
    state_ = State::Idle;
    ThreadScheduler::Get().Remove(this);
}

void Thread::Yield() {
    ThreadScheduler::Get().Yield();
}

Thread* Thread::Current() {
    return ThreadScheduler::Get().Current();
}

void Thread::RunPass() {
    ThreadScheduler::Get().Pass();
}

int Thread::RunningCount() {
    return ThreadScheduler::Get().Count();
}

} // namespace platform
