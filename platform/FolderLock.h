// An exclusive advisory lock on a folder, held from the object's making to its end.
//
// Processes that change a folder's files in several steps take the lock over those steps, so that
// their steps never interleave and a file that one of them made for a step still to come is never
// taken by another for a leftover. Making the object waits while another process holds the lock.
// The system lets the lock go when its process ends, however it ends, so a killed holder never
// leaves the folder locked.
//
// The lock binds only processes that take it too; within one process, one lock on a folder at
// a time (a second one waits for the first, for ever).
#pragma once

#include <filesystem>

namespace platform {

class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether the lock is held: false when the folder could not be opened or locked.
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace platform
