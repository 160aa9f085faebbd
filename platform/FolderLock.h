// An exclusive advisory lock on a folder, held from the object's making to its end.
//
// Processes that change a folder's files in several steps take the lock over those steps, so that
// their steps never interleave. The lock is a regular file in the folder (LockFileName), opened
// for reading and writing: a network file system grants an exclusive lock only on a file open
// for writing, and would refuse one on the folder itself.
//
// Making the object waits while another process holds the lock, but never longer than its
// patience: a holder that is stopped or hangs must not keep this process from ending. Whoever
// then goes on without the lock must be safe without it; WasBusy tells that case apart from a
// lock that could not be had at all. The system lets the lock go when its process ends, however
// it ends, so a killed holder never leaves the folder locked.
//
// The patience is the process's, not each lock's: a process that saves several files on its way
// out, each under a lock, waits for holders that do not let go one patience in all. Once a wait
// has run out, this process's later locks (these, and those of LockExclusively) are tried once
// and not waited for, until one of them is had again. The wait that ran out is told in one line
// on standard error, naming the lock's file; the locks tried after it tell nothing more.
//
// The lock binds only processes that take it too; within one process, a second lock on the same
// folder waits for the first like another process's.
#pragma once

#include <chrono>
#include <filesystem>

namespace platform {

inline constexpr const char* LockFileName = ".lock";

class FolderLock {
public:
    // The longest wait for another holder.
    static constexpr std::chrono::milliseconds Patience{2000};

    explicit FolderLock(const std::filesystem::path& folder,
                        std::chrono::milliseconds patience = Patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether the lock is held: false when the lock file could not be opened or locked.
    bool IsHeld() const { return fd_ >= 0; }
    // Whether another process held the lock for the whole wait (for the one try, once an
    // earlier wait ran out).
    bool WasBusy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Takes an exclusive lock (flock) on an open file, file, waiting at most patience while another
// open file holds one, under the process's patience above. False when it was not had; errno is
// then EWOULDBLOCK when another holder kept it.
bool LockExclusively(int fd, std::chrono::milliseconds patience, const std::filesystem::path& file);

} // namespace platform
