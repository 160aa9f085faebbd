#include "platform/ResourcesFolder.h"

#include "common/TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using platform::ResourcesFolder;

namespace {

class ResourcesFolderTest : public ::testing::Test {
protected:
    void TearDown() override { ResourcesFolder::UseDefault(); }
};

} // namespace

TEST_F(ResourcesFolderTest, ChosenFolderOrNoneReplacesTheLookupUntilDefaultIsRestored) {
    testutil::TempFolder media;
    ResourcesFolder::SetFolder(media.Path());
    EXPECT_EQ(ResourcesFolder::Locate(), media.Path());

    ResourcesFolder::SetFolder(std::nullopt);
    EXPECT_EQ(ResourcesFolder::Locate(), std::nullopt);

    // Once restored, the lookup no longer answers with the chosen folder.
    ResourcesFolder::SetFolder(media.Path());
    ResourcesFolder::UseDefault();
    EXPECT_NE(ResourcesFolder::Locate(), media.Path());
}

// The default lookup takes "resources" beside the executable only when it is a folder, and finds
// it as soon as it is there.
TEST_F(ResourcesFolderTest, FolderBesideTheExecutableIsFoundOnlyWhenItIsAFolder) {
    const std::filesystem::path beside =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "resources";
    if (std::filesystem::exists(beside)) GTEST_SKIP() << beside << " exists already";
    // Run by a user who may not write beside the executable (the build belongs to another).
    if (access(beside.parent_path().c_str(), W_OK) != 0) {
        GTEST_SKIP() << beside.parent_path() << " cannot be written by this user";
    }
    ResourcesFolder::UseDefault();

    struct Case {
        const char* what;
        bool makeFolder;
        bool makeFile;
        bool found;
    };
    for (const Case& c : {Case{"nothing", false, false, false}, Case{"a file", false, true, false},
                          Case{"a folder", true, false, true}}) {
        if (c.makeFolder) std::filesystem::create_directory(beside);
        if (c.makeFile) testutil::WriteFile(beside, "not a folder");
        const auto located = ResourcesFolder::Locate();
        std::filesystem::remove(beside);
        EXPECT_EQ(located == beside, c.found) << c.what;
    }
}
