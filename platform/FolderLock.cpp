#include "platform/FolderLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Between tries of a lock another process holds: short against the patience, long enough not to
// keep a core busy.
constexpr std::chrono::milliseconds RetryInterval{10};

// Set when a wait for another holder ran out, cleared when a lock is had: while it is set, locks
// are tried and not waited for.
std::atomic<bool> PatienceSpent{false};

} // namespace

bool LockExclusively(int fd, std::chrono::milliseconds patience,
                     const std::filesystem::path& file) {
    // Tries without blocking, so that the wait has an end and signals are answered meanwhile.
    const auto deadline = std::chrono::steady_clock::now() +
                          (PatienceSpent ? std::chrono::milliseconds(0) : patience);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            PatienceSpent = false;
            return true;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!PatienceSpent.exchange(true)) {
                std::cerr << "ヌポラン: another process kept " << file << " locked for "
                          << patience.count() / 1000.0
                          << " s; the game saves its files without waiting for it.\n";
            }
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(RetryInterval);
    }
}

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    const std::filesystem::path file = folder / LockFileName;
    const int fd =
        open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) return;
    if (!LockExclusively(fd, patience, file)) {
        busy_ = errno == EWOULDBLOCK;
        close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    // Closing the only descriptor of the lock lets it go.
    if (fd_ >= 0) close(fd_);
}

} // namespace platform
