/*
 * Tests how the platform layer picks the preferences folder and the temporary items folder.
 * PreferencesFolder follows XDG_CONFIG_HOME when it is absolute, falls back to HOME's .config
 * otherwise, and makes the folder with owner-only permission when it is missing.
 * TemporaryItemsFolder is looked for beside a given file, and no folder is expected when its name
 * is taken by a file or a link, when the parent is missing, or when the process cannot make files
 * in it. ScopedEnv lets each test change the environment without leaking the change into later
 * tests.
 */
#include "platform/SpecialFolder.h"

#include "common/TempFolder.h"
#include "common/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::FolderItem;
using platform::FolderItemPtr;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // Saves the old value before overwriting it, so the destructor can tell a variable that was
    // set from one that was absent; the last argument 1 makes setenv replace an existing value.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Unsets rather than sets empty when there was no old value, because getenv answers an empty
    // string for one and null for the other, and RelativeConfigHomeIsIgnored tries the empty one.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as given, not copied: the name must outlive the object, which holds for the string
    // literals the tests pass.
    const char* name_;
    std::optional<std::string> old_;
};

// The device number of the file system holding the path; two paths with equal numbers lie on the
// same file system.
dev_t DeviceOf(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_dev;
}

} // namespace

// The config path is two levels below a folder that exists, so the call must make both missing
// levels, not just the last.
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
    // The mask keeps only the permission bits; 0700 is read, write and search for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// XDG_CONFIG_HOME is taken only when absolute; a relative path and an empty value both fall back
// to HOME's .config, which the call also makes, since the temporary HOME starts without it.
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

// The folder is made in the folder of the given file, which need not exist itself: prefs is never
// written.
TEST(SpecialFolder, TemporaryItemsFolderLiesBesideTheFile) {
    TempFolder temp;
    FolderItemPtr tempItems = platform::TemporaryItemsFolder(*FolderItem::At(temp / "prefs"));
    ASSERT_TRUE(tempItems);
    EXPECT_EQ(tempItems->Path(), temp / platform::TemporaryItemsFolderName);
    EXPECT_TRUE(tempItems->IsFolder());
    // Equal device numbers show the folder is on the same file system as the file beside it.
    EXPECT_EQ(DeviceOf(tempItems->Path()), DeviceOf(temp.Path()));
    // Asked again, the same folder.
    FolderItemPtr again = platform::TemporaryItemsFolder(*FolderItem::At(temp / "other"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Path(), tempItems->Path());
}

// Three places where the name cannot be used: a folder holding a regular file of that name, one
// holding a symbolic link of that name to a real folder elsewhere, and a folder that does not
// exist. Each must give a null result, not some other folder.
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

// A hidden folder that this process may not make files in serves no better than none: one made
// read-only, one without search permission, another user's (one that a run as root made). One
// that can be written and searched serves, readable or not.
TEST(SpecialFolder, NoTemporaryItemsFolderWhereNoFileCanBeMadeInIt) {
    // One row per permission set: mode is applied with chmod, rootsOwn marks the row that needs
    // another user's folder, and serves is whether a folder is expected back.
    struct Case {
        const char* what;
        unsigned mode;
        bool rootsOwn;
        bool serves;
    };
    const Case cases[] = {
        {"read-only (0500)", 0500, false, false},
        {"without search permission (0600)", 0600, false, false},
        {"without any permission (0000)", 0000, false, false},
        {"root's (0700)", 0700, true, false},
        {"write and search only (0300)", 0300, false, true},
        {"the user's own (0700)", 0700, false, true},
    };
    for (const Case& c : cases) {
        // Making a folder owned by someone else needs root, so without it that row is reported and
        // skipped rather than failed.
        if (c.rootsOwn && geteuid() != 0) {
            std::cout << "not tried: " << c.what << ", only root can make another user's folder\n";
            continue;
        }
        TempFolder temp;
        const auto tempItems = temp / platform::TemporaryItemsFolderName;
        std::filesystem::create_directory(tempItems);
        // A chmod failure would leave the row testing the wrong mode, so it stops the test.
        ASSERT_EQ(chmod(tempItems.c_str(), c.mode), 0) << c.what;
        // Runs the check through the testutil helper for the temporary folder; only the root-owned
        // row passes the hidden folder's path as the last argument.
        testutil::RunWherePermissionsBind(
            temp.Path(),
            [&] {
                const FolderItemPtr found =
                    platform::TemporaryItemsFolder(*FolderItem::At(temp / "prefs"));
                EXPECT_EQ(found != nullptr, c.serves) << c.what;
            },
            c.rootsOwn ? std::vector{tempItems} : std::vector<std::filesystem::path>{});
        // Owner permission is restored after each row, so the folder can be removed when temp goes
        // out of scope, even after a 0000 or 0500 row.
        chmod(tempItems.c_str(), 0700);
    }
}
