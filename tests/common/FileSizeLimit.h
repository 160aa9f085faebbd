// Runs a piece of code under a file size limit, as a full disk would stop its writes part way:
// a write beyond the limit fails (EFBIG) instead of raising SIGXFSZ. The limit and the signal's
// handling are put back when the code returns.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testutil {

template <typename Body> auto WithFileSizeLimit(rlim_t limit, Body body) -> decltype(body()) {
    class Restore {
    public:
        Restore() {
            getrlimit(RLIMIT_FSIZE, &old_);
            handler_ = std::signal(SIGXFSZ, SIG_IGN);
        }
        ~Restore() {
            setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, handler_);
        }
        const struct rlimit& Old() const { return old_; }

    private:
        struct rlimit old_ {};
        void (*handler_)(int) = SIG_DFL;
    } restore;
    struct rlimit small = restore.Old();
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    return body();
}

} // namespace testutil
