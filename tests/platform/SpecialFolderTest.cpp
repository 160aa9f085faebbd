#include "platform/SpecialFolder.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

using platform::FolderItem;
using platform::FolderItemPtr;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

dev_t DeviceOf(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_dev;
}

} // namespace

TEST(SpecialFolder, PreferencesFolderIsTheConfigFolderMadeWhenMissing) {
    TempFolder temp;
    const auto config = temp / "new-user" / "config";
    ScopedEnv env("XDG_CONFIG_HOME", config.string());
    FolderItemPtr folder = platform::PreferencesFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Path(), config);
    EXPECT_TRUE(folder->IsFolder());
    struct stat info {};
    ASSERT_EQ(stat(config.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SpecialFolder, RelativeConfigHomeIsIgnored) {
    TempFolder temp;
    ScopedEnv home("HOME", temp.Path().string());
    for (const std::string value : {"relative/config", ""}) {
        ScopedEnv env("XDG_CONFIG_HOME", value);
        FolderItemPtr folder = platform::PreferencesFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->Path(), temp / ".config") << value;
        EXPECT_TRUE(folder->IsFolder());
    }
}

TEST(SpecialFolder, TemporaryItemsFolderLiesBesideTheFile) {
    TempFolder temp;
    FolderItemPtr tempItems = platform::TemporaryItemsFolder(*FolderItem::At(temp / "prefs"));
    ASSERT_TRUE(tempItems);
    EXPECT_EQ(tempItems->Path(), temp / platform::TemporaryItemsFolderName);
    EXPECT_TRUE(tempItems->IsFolder());
    EXPECT_EQ(DeviceOf(tempItems->Path()), DeviceOf(temp.Path()));
    // Asked again, the same folder.
    FolderItemPtr again = platform::TemporaryItemsFolder(*FolderItem::At(temp / "other"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Path(), tempItems->Path());
}

TEST(SpecialFolder, NoTemporaryItemsFolderWhereItsNameIsTaken) {
    TempFolder temp;
    TempFolder elsewhere;
    std::filesystem::create_directory(temp / "file-there");
    WriteFile(temp / "file-there" / platform::TemporaryItemsFolderName, "x");
    std::filesystem::create_directory(temp / "link-there");
    std::filesystem::create_directory_symlink(
        elsewhere.Path(), temp / "link-there" / platform::TemporaryItemsFolderName);

    for (const char* folder : {"file-there", "link-there", "missing-folder"})
        EXPECT_FALSE(platform::TemporaryItemsFolder(*FolderItem::At(temp / folder / "prefs")))
            << folder;
}
