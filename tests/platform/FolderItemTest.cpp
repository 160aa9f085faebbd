#include "platform/FolderItem.h"

#include "platform/Checksum.h"

#include "common/FileSizeLimit.h"
#include "common/LockPatience.h"
#include "common/TempFolder.h"
#include "common/WritingMark.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::FolderItem;
using platform::FolderItemPtr;
using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

TEST(FolderItem, ChildTakesOnlyPlainNames) {
    TempFolder temp;
    FolderItemPtr folder = FolderItem::At(temp.Path());
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "/etc", std::string("a\0b", 3)})
        EXPECT_FALSE(folder->Child(bad)) << bad;

    for (const std::string good : {"ヌポランの設定", "a b", "...", ".hidden", "x_1"}) {
        FolderItemPtr child = folder->Child(good);
        ASSERT_TRUE(child) << good;
        EXPECT_EQ(child->Name(), good);
        EXPECT_EQ(child->Path(), temp.Path() / good);
        EXPECT_EQ(child->Parent()->Path(), temp.Path());
    }
}

TEST(FolderItem, KindsOfItems) {
    TempFolder temp;
    FolderItemPtr folder = FolderItem::At(temp.Path());
    WriteFile(temp / "file", "x");
    std::filesystem::create_directory(temp / "sub");
    std::filesystem::create_symlink(temp / "nowhere", temp / "dangling");
    std::filesystem::create_symlink(temp / "file", temp / "link");
    ASSERT_EQ(mkfifo((temp / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        bool exists;
        bool isFolder;
        bool isRegularFile;
    };
    for (const Case c : {Case{"file", true, false, true}, Case{"sub", true, true, false},
                         Case{"dangling", true, false, false}, Case{"missing", false, false, false},
                         Case{"link", true, false, true}, Case{"pipe", true, false, false}}) {
        FolderItemPtr item = folder->Child(c.name);
        EXPECT_EQ(item->Exists(), c.exists) << c.name;
        EXPECT_EQ(item->IsFolder(), c.isFolder) << c.name;
        EXPECT_EQ(item->IsRegularFile(), c.isRegularFile) << c.name;
    }
    // Delete takes the link itself, never what it points at.
    EXPECT_TRUE(folder->Child("dangling")->Delete());
    EXPECT_FALSE(folder->Child("dangling")->Exists());
    EXPECT_TRUE(folder->Child("sub")->Delete());
    EXPECT_FALSE(folder->Child("missing")->Delete());
}

TEST(FolderItem, BytesTravelUnchanged) {
    TempFolder temp;
    FolderItemPtr file = FolderItem::At(temp / "data");
    const std::string bytes = std::string("00\r\n\n\r\0\xff\xfe", 9) + "ヌポラン\t0\r";
    ASSERT_TRUE(file->WriteBytes(bytes));
    EXPECT_EQ(ReadFile(temp / "data"), bytes);
    EXPECT_EQ(file->ReadBytes(), bytes);
    EXPECT_EQ(file->ReadBytes(2), "00");

    // Replace empties the file first; a shorter text leaves nothing of the longer one behind.
    ASSERT_TRUE(file->WriteBytes("ab"));
    EXPECT_EQ(file->ReadBytes(), "ab");
}

TEST(FolderItem, NewFileIsNeverWrittenOverAnother) {
    TempFolder temp;
    WriteFile(temp / "taken", "old");
    FolderItemPtr taken = FolderItem::At(temp / "taken");
    EXPECT_FALSE(taken->WriteBytes("new", FolderItem::Creation::New));
    EXPECT_EQ(ReadFile(temp / "taken"), "old");

    FolderItemPtr fresh = FolderItem::At(temp / "fresh");
    EXPECT_TRUE(fresh->WriteBytes("new", FolderItem::Creation::New));
    EXPECT_EQ(ReadFile(temp / "fresh"), "new");
}

TEST(FolderItem, WriteTellsAFileNeverMadeFromAWriteCutShort) {
    // A caller that cleans up after a failed write must know whether it made the file: a file
    // it did not make is someone else's.
    TempFolder temp;
    WriteFile(temp / "taken", "old");
    using Result = FolderItem::WriteResult;
    struct Case {
        const char* what;
        std::filesystem::path file;
        FolderItem::Creation creation;
        Result expected;
    };
    const Case cases[] = {
        {"new over a taken name", temp / "taken", FolderItem::Creation::New, Result::NotCreated},
        {"in a missing folder", temp / "no-folder" / "file", FolderItem::Creation::Replace,
         Result::NotCreated},
        {"a folder", temp.Path(), FolderItem::Creation::Replace, Result::NotCreated},
        {"new and free", temp / "fresh", FolderItem::Creation::New, Result::Written},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderItem::At(c.file)->Write("new", c.creation), c.expected) << c.what;
    EXPECT_EQ(ReadFile(temp / "taken"), "old");
    EXPECT_EQ(ReadFile(temp / "fresh"), "new");

    // A file size limit stops the write part way, as a full disk would; the file was made.
    const auto cut = testutil::WithFileSizeLimit(4096, [&] {
        return FolderItem::At(temp / "cut")
            ->Write(std::string(64 * 1024, 'n'), FolderItem::Creation::New);
    });
    EXPECT_EQ(cut, Result::Incomplete);
    EXPECT_TRUE(std::filesystem::exists(temp / "cut"));
}

// A write in place that stops part way leaves a file that starts with the new bytes and ends
// with the old ones: it must be known for half written until a write in place goes through.
TEST(FolderItem, AWriteInPlaceStoppedPartWayLeavesTheFileMarkedHalfWritten) {
    TempFolder temp;
    const auto file = FolderItem::At(temp / "file");
    ASSERT_EQ(file->Write(std::string(8192, 'o')), FolderItem::WriteResult::Written);
    EXPECT_FALSE(file->IsHalfWritten());

    const auto cut =
        testutil::WithFileSizeLimit(4096, [&] { return file->Write(std::string(8192, 'n')); });
    EXPECT_EQ(cut, FolderItem::WriteResult::Incomplete);
    EXPECT_EQ(ReadFile(temp / "file"), std::string(4096, 'n') + std::string(4096, 'o'));
    EXPECT_TRUE(file->IsHalfWritten());

    ASSERT_EQ(file->Write("whole"), FolderItem::WriteResult::Written);
    EXPECT_EQ(ReadFile(temp / "file"), "whole");
    EXPECT_FALSE(file->IsHalfWritten());
}

// A write in place stopped after its last byte but before its mark went (here in a child that
// ends at that moment) leaves the new contents whole, marked with their length and checksum:
// the file is not taken for half written.
TEST(FolderItem, AWriteInPlaceStoppedAfterItsLastByteLeavesAWholeFile) {
    TempFolder temp;
    const auto file = FolderItem::At(temp / "file");
    ASSERT_EQ(file->Write("old contents, longer than the new"), FolderItem::WriteResult::Written);
    ASSERT_TRUE(testutil::StoppedAfterTheLastByte([&] { file->Write("foobar"); }));

    EXPECT_EQ(ReadFile(temp / "file"), "foobar");
    EXPECT_EQ(testutil::WritingMark(temp / "file"), "6 85944171f73967e8");
    EXPECT_FALSE(file->IsHalfWritten());
    // The next write in place takes the mark away with it.
    ASSERT_EQ(file->Write("next"), FolderItem::WriteResult::Written);
    EXPECT_EQ(testutil::WritingMark(temp / "file"), std::nullopt);
}

// A marked file is half written unless it holds exactly the contents that its mark describes.
TEST(FolderItem, AMarkedFileIsHalfWrittenUnlessItHoldsWhatTheMarkDescribes) {
    const std::string text = "00new record\r";
    const std::string sum = platform::Fnv1a64Text(text);
    std::string otherSum = sum;
    otherSum[15] = otherSum[15] == '0' ? '1' : '0';
    std::string upperSum = sum;
    for (char& digit : upperSum)
        digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    ASSERT_NE(upperSum, sum);
    struct Case {
        const char* what;
        std::string contents;
        std::optional<std::string> mark;
        bool halfWritten;
    };
    const Case cases[] = {
        {"no mark", text, std::nullopt, false},
        {"the mark of these contents", text, std::to_string(text.size()) + " " + sum, false},
        {"the mark of empty contents", "", "0 cbf29ce484222325", false},
        {"a length one too long", text, std::to_string(text.size() + 1) + " " + sum, true},
        {"a length one too short", text, std::to_string(text.size() - 1) + " " + sum, true},
        {"another checksum", text, std::to_string(text.size()) + " " + otherSum, true},
        {"the mark of earlier writers", text, "1", true},
        {"stopped part way: the new start, the old end", "00new recordold tail",
         std::to_string(text.size()) + " " + sum, true},
        {"stopped before the cut: the new text, then more", text + "old",
         std::to_string(text.size()) + " " + sum, true},
        {"an empty mark", text, "", true},
        {"no length", text, " " + sum, true},
        {"capital digits", text, std::to_string(text.size()) + " " + upperSum, true},
        {"a checksum cut short", text, std::to_string(text.size()) + " " + sum.substr(1), true},
        {"a longer mark", text, std::to_string(text.size()) + " " + sum + " ", true},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        std::filesystem::remove(temp / "file");
        WriteFile(temp / "file", c.contents);
        if (c.mark) {
            ASSERT_TRUE(testutil::SetWritingMark(temp / "file", *c.mark));
        }
        EXPECT_EQ(FolderItem::At(temp / "file")->IsHalfWritten(), c.halfWritten) << c.what;
    }
}

// Two writers in place of one file take turns: one that holds the file's lock is waited for,
// but never for ever.
TEST(FolderItem, WritersInPlaceTakeTurnsButNeverWaitForEver) {
    testutil::RenewLockPatience();
    TempFolder temp;
    WriteFile(temp / "file", "old contents");
    const int other = open((temp / "file").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    auto writing = std::async(std::launch::async,
                              [&] { return FolderItem::At(temp / "file")->WriteBytes("new"); });
    const bool waited =
        writing.wait_for(std::chrono::milliseconds(500)) == std::future_status::timeout;
    EXPECT_TRUE(waited) << "the write did not wait for the other writer";
    EXPECT_EQ(ReadFile(temp / "file"), "old contents");
    const bool ended = writing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    close(other); // lets an unbounded wait end, so that the test can
    EXPECT_TRUE(ended) << "the write waited until the other writer let go";
    EXPECT_TRUE(writing.get());
    EXPECT_EQ(ReadFile(temp / "file"), "new");
}

TEST(FolderItem, OnlyRegularFilesAreRead) {
    TempFolder temp;
    ASSERT_EQ(mkfifo((temp / "pipe").c_str(), 0600), 0);
    // A pipe without a writer would block an ordinary read forever.
    EXPECT_FALSE(FolderItem::At(temp / "pipe")->ReadBytes());
    EXPECT_FALSE(FolderItem::At(temp / "pipe")->WriteBytes("x"));
    EXPECT_FALSE(FolderItem::At(temp.Path())->ReadBytes());
    EXPECT_FALSE(FolderItem::At(temp / "missing")->ReadBytes());
    EXPECT_FALSE(FolderItem::At(temp.Path())->WriteBytes("x"));
    EXPECT_FALSE(FolderItem::At(temp / "no-folder" / "file")->WriteBytes("x"));
}

TEST(FolderItem, TypeAndCreatorCodes) {
    TempFolder temp;
    WriteFile(temp / "prefs", "00");
    FolderItemPtr file = FolderItem::At(temp / "prefs");
    // A file never given codes has none, which is not the same as an empty code.
    EXPECT_EQ(file->MacType(), std::nullopt);
    EXPECT_EQ(file->MacCreator(), std::nullopt);
    ASSERT_TRUE(file->SetMacType("PREF"));
    ASSERT_TRUE(file->SetMacCreator("Nupo"));
    EXPECT_EQ(file->MacType(), "PREF");
    EXPECT_EQ(file->MacCreator(), "Nupo");
    ASSERT_TRUE(file->SetMacType(""));
    EXPECT_EQ(file->MacType(), "");
    // A value too long for a code still reads as a value.
    const std::string longCode(100, 'L');
    ASSERT_TRUE(file->SetMacCreator(longCode));
    EXPECT_EQ(file->MacCreator(), longCode);

    EXPECT_EQ(FolderItem::At(temp / "missing")->MacType(), std::nullopt);
    EXPECT_FALSE(FolderItem::At(temp / "missing")->SetMacType("PREF"));
}

TEST(FolderItem, MoveReplacesInOneStepButNeverAFolder) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "sub");
    WriteFile(temp / "new", "new");
    WriteFile(temp / "sub" / "target", "old");
    FolderItemPtr source = FolderItem::At(temp / "new");

    EXPECT_FALSE(source->MoveFileTo(*FolderItem::At(temp / "sub")));
    EXPECT_EQ(ReadFile(temp / "new"), "new");

    ASSERT_TRUE(source->MoveFileTo(*FolderItem::At(temp / "sub" / "target")));
    EXPECT_FALSE(std::filesystem::exists(temp / "new"));
    EXPECT_EQ(ReadFile(temp / "sub" / "target"), "new");

    EXPECT_FALSE(FolderItem::At(temp / "gone")->MoveFileTo(*FolderItem::At(temp / "x")));
}

TEST(FolderItem, FolderNumbersFindTheirFolderAgain) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "a");
    std::filesystem::create_directory(temp / "b");
    FolderItemPtr a1 = FolderItem::At(temp / "a" / "one");
    FolderItemPtr a2 = FolderItem::At(temp / "a" / "two");
    FolderItemPtr b1 = FolderItem::At(temp / "b" / "one");

    EXPECT_EQ(a1->MacDirID(), a2->MacDirID());
    EXPECT_NE(a1->MacDirID(), b1->MacDirID());
    EXPECT_NE(a1->MacDirID(), 0);
    EXPECT_EQ(a1->MacVRefNum(), b1->MacVRefNum());
    EXPECT_LT(a1->MacVRefNum(), 0);
    // The same folder reached by another path keeps its number.
    EXPECT_EQ(FolderItem::At(temp / "b" / ".." / "a" / "x")->MacDirID(), a1->MacDirID());

    FolderItemPtr found = FolderItem::FromMacDirID(a1->MacVRefNum(), a1->MacDirID());
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::filesystem::equivalent(found->Path(), temp / "a"));
    EXPECT_FALSE(FolderItem::FromMacDirID(a1->MacVRefNum(), 999999));
    EXPECT_FALSE(FolderItem::FromMacDirID(static_cast<std::int16_t>(a1->MacVRefNum() - 100),
                                          a1->MacDirID()));

    // Another folder now standing at the path is not the numbered one.
    const std::int16_t volume = a1->MacVRefNum();
    const std::int32_t id = a1->MacDirID();
    std::filesystem::rename(temp / "a", temp / "a-moved");
    std::filesystem::create_directory(temp / "a");
    EXPECT_FALSE(FolderItem::FromMacDirID(volume, id));
    EXPECT_NE(a1->MacDirID(), id);

    EXPECT_EQ(FolderItem::At(temp / "missing" / "x")->MacDirID(), 0);
}

TEST(FolderItem, PermissionsAndWriteability) {
    TempFolder temp;
    WriteFile(temp / "f", "x");
    FolderItemPtr file = FolderItem::At(temp / "f");
    ASSERT_TRUE(file->SetPermissions(0640));
    EXPECT_EQ(file->Permissions(), 0640u);
    EXPECT_TRUE(file->IsWriteable());
    EXPECT_EQ(FolderItem::At(temp / "missing")->Permissions(), std::nullopt);
    if (geteuid() != 0) { // permissions do not bind the superuser
        ASSERT_TRUE(file->SetPermissions(0440));
        EXPECT_FALSE(file->IsWriteable());
    }
}
