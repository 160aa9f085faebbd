// A file that another process makes under the shadow file's name, after the settings store has
// found the name free and before it writes, is that process's own: the store must make its
// shadow only as a new file. The moment between the look and the write is made here by this
// program's own lstat, which makes the file as it reports that one name as free; it is a
// program of its own so that no other test meets that lstat.
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "support/ApplPreferences.h"
#include "support/ShadowFiler.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string& PathSeenAsFree() {
    static std::string path;
    return path;
}

} // namespace

extern "C" int lstat(const char* path, struct stat* info) {
    if (!PathSeenAsFree().empty() && PathSeenAsFree() == path) {
        testutil::WriteFile(path, "someone else's");
        errno = ENOENT;
        return -1;
    }
    return fstatat(AT_FDCWD, path, info, AT_SYMLINK_NOFOLLOW);
}

TEST(ShadowNameTaken, FileMadeUnderTheShadowsNameIsNeverWrittenOver) {
    testutil::TempFolder temp;
    const std::filesystem::path prefs = temp / "config";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", prefs.c_str(), 1);
    const std::string name = "ヌポランの設定";
    std::filesystem::create_directories(prefs / platform::TemporaryItemsFolderName);
    testutil::WriteFile(prefs / name, "000101");
    auto settings = platform::FolderItem::At(prefs / name);
    ASSERT_TRUE(settings->SetMacType("PREF"));
    ASSERT_TRUE(settings->SetMacCreator("Nupo"));
    const std::filesystem::path shadow =
        prefs / platform::TemporaryItemsFolderName /
        (name + "000001." + std::to_string(getpid()) + "." + ShadowFiler::Realm());

    ApplPreferences store(name, "Nupo");
    store.Restore();
    ASSERT_EQ(store.GetData(), "0101");
    store.SetData("1111");
    PathSeenAsFree() = shadow.string();
    store.Save();
    PathSeenAsFree().clear();

    EXPECT_EQ(testutil::ReadFile(shadow), "someone else's");
    EXPECT_EQ(testutil::ReadFile(prefs / name), "000101")
        << "the save gives up, the old file whole";
    setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
}
