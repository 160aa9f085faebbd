// The process's patience for locks that another process keeps (platform/FolderLock.h) is spent by
// a wait that runs out and renewed by any lock had. A test that waits for such a lock starts by
// renewing it, whatever the tests before it left.
#pragma once

#include "common/TempFolder.h"
#include "platform/FolderLock.h"

namespace testutil {

inline void RenewLockPatience() {
    const TempFolder free;
    const platform::FolderLock lock(free.Path());
}

} // namespace testutil
