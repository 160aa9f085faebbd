// The lock that processes changing one folder's files take: a regular file in the folder, held
// exclusively, and waited for a bounded time only.
#include "platform/FolderLock.h"

#include "common/LockPatience.h"
#include "common/StandardError.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::FolderLock;
using testutil::TempFolder;

namespace {

// The lock as another process would hold it: the lock file opened apart and locked. Locks of
// separate opens of a file bind each other within one process too.
class OtherHolder {
public:
    explicit OtherHolder(const std::filesystem::path& folder)
        : fd_(open((folder / platform::LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    }
    ~OtherHolder() { Release(); }
    bool TryLock() { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void Release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Generous against the patience, so that a busy machine never makes a bounded wait look
// unbounded.
constexpr auto LongEnough = std::chrono::seconds(30);

} // namespace

TEST(FolderLock, IsARegularFileInTheFolderHeldExclusively) {
    TempFolder temp;
    {
        const FolderLock lock(temp.Path());
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_FALSE(lock.WasBusy());
        struct stat info {};
        ASSERT_EQ(lstat((temp / platform::LockFileName).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_FALSE(OtherHolder(temp.Path()).TryLock()) << "the lock binds others";
    }
    EXPECT_TRUE(OtherHolder(temp.Path()).TryLock()) << "and goes with the object";
}

// A holder that never lets go (a process stopped while it held the lock) is waited for only
// the patience; the lock is then not held, and the object says that it was busy.
TEST(FolderLock, AHolderThatNeverLetsGoIsWaitedForABoundedTime) {
    testutil::RenewLockPatience();
    TempFolder temp;
    OtherHolder other(temp.Path());
    ASSERT_TRUE(other.TryLock());
    const auto started = std::chrono::steady_clock::now();
    auto making = std::async(std::launch::async, [&] {
        const FolderLock lock(temp.Path());
        return std::make_pair(lock.IsHeld(), lock.WasBusy());
    });
    if (making.wait_for(LongEnough) != std::future_status::ready) {
        other.Release(); // lets an unbounded wait end, so that the test can
        making.wait();
        FAIL() << "the lock was waited for until its holder let go";
    }
    const auto [held, busy] = making.get();
    EXPECT_FALSE(held);
    EXPECT_TRUE(busy);
    EXPECT_GE(std::chrono::steady_clock::now() - started, FolderLock::Patience);
}

// A holder that lets go within the patience is waited for, and the lock is then had.
TEST(FolderLock, AHolderThatLetsGoSoonIsWaitedFor) {
    testutil::RenewLockPatience();
    TempFolder temp;
    OtherHolder other(temp.Path());
    ASSERT_TRUE(other.TryLock());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Release();
    });
    const FolderLock lock(temp.Path(), LongEnough);
    letGo.join();
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_FALSE(lock.WasBusy());
}

// The patience is the process's, not each lock's: once a wait has run out (told in one line that
// names the lock's file), later locks of this process, of any folder and of files written in
// place, are tried and not waited for, and tell nothing more, until a lock is had; the next
// holder that does not let go is then waited for, and told, again.
TEST(FolderLock, AWaitThatRanOutIsTheProcesssLastUntilALockIsHad) {
    using Clock = std::chrono::steady_clock;
    testutil::RenewLockPatience();
    TempFolder first;
    TempFolder second;
    OtherHolder holdsFirst(first.Path());
    OtherHolder holdsSecond(second.Path());
    ASSERT_TRUE(holdsFirst.TryLock());
    ASSERT_TRUE(holdsSecond.TryLock());
    const auto told = [](const std::filesystem::path& file, const char* seconds) {
        return "ヌポラン: another process kept \"" + file.string() + "\" locked for " + seconds +
               " s; the game saves its files without waiting for it.\n";
    };

    const auto started = Clock::now();
    std::string said = testutil::StandardErrorOf([&] {
        const FolderLock lock(first.Path());
        EXPECT_TRUE(lock.WasBusy());
    });
    const auto ranOut = Clock::now();
    EXPECT_GE(ranOut - started, FolderLock::Patience);
    EXPECT_EQ(said, told(first / platform::LockFileName, "2"));

    said = testutil::StandardErrorOf([&] {
        const FolderLock otherFolder(second.Path());
        EXPECT_TRUE(otherFolder.WasBusy());
        const FolderLock sameFolder(first.Path());
        EXPECT_TRUE(sameFolder.WasBusy());
        // A file written in place is locked the same way.
        const int inPlace = open((first / platform::LockFileName).c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_FALSE(platform::LockExclusively(inPlace, FolderLock::Patience,
                                               first / platform::LockFileName));
        EXPECT_EQ(errno, EWOULDBLOCK);
        close(inPlace);
    });
    const auto tried = Clock::now();
    EXPECT_EQ(said, "");
    // Three waits of their own would take three patiences; trying takes no time at all.
    EXPECT_LT(tried - ranOut, FolderLock::Patience)
        << std::chrono::duration<double>(tried - ranOut).count() << " s";

    holdsSecond.Release();
    EXPECT_TRUE(FolderLock(second.Path()).IsHeld());
    const auto renewed = Clock::now();
    said = testutil::StandardErrorOf([&] {
        const FolderLock lock(first.Path(), std::chrono::milliseconds(300));
        EXPECT_TRUE(lock.WasBusy());
    });
    EXPECT_GE(Clock::now() - renewed, std::chrono::milliseconds(300));
    EXPECT_EQ(said, told(first / platform::LockFileName, "0.3"));

    holdsFirst.Release();
    EXPECT_TRUE(FolderLock(first.Path()).IsHeld());
}

TEST(FolderLock, AFolderThatIsNotThereGivesNoLockAndIsNotBusy) {
    TempFolder temp;
    const FolderLock lock(temp / "missing");
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.WasBusy());
}
