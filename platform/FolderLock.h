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
    // Whether another process held the lock for the whole wait.
    bool WasBusy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Takes an exclusive lock (flock) on an open file, waiting at most patience while another open
// file holds one. False when it was not had; errno is then EWOULDBLOCK when another holder kept
// it for the whole wait.
bool LockExclusively(int fd, std::chrono::milliseconds patience);

} // namespace platform
