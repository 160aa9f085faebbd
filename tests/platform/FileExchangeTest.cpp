/*
 * Tests the exchange of two files' contents, given either as folder items or as records that name
 * a file by volume number, folder number and encoded name. Each test checks the result code and
 * what the files hold afterwards. Refused exchanges must leave both files exactly as they were.
 * The item tests also show that the type code and permissions travel with the contents.
 */
#include "platform/FileExchange.h"

#include "platform/TextEncoding.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

using platform::FolderItem;
using platform::FolderItemPtr;
using platform::MemoryBlock;
using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

// Builds a record FSSpecSize bytes long with the volume number as 16 bits at offset 0, the folder
// number as 32 bits at offset 2, and the name as a length-prefixed string from offset 6, so the
// name's length byte is the byte at offset 6.
std::shared_ptr<MemoryBlock> Record(std::int16_t volume, std::int32_t folder,
                                    const std::string& encodedName) {
    auto record = MemoryBlock::Create(platform::FSSpecSize);
    record->SetInt16Value(0, volume);
    record->SetInt32Value(2, folder);
    record->SetPString(6, encodedName);
    return record;
}

// Names an existing item by its own volume and folder numbers; value() takes the converted name,
// so every name passed here must have a Mac Japanese form.
std::shared_ptr<MemoryBlock> RecordOf(const FolderItem& item) {
    return Record(item.MacVRefNum(), item.MacDirID(),
                  platform::ConvertToMacJapanese(item.Name()).value());
}

} // namespace

// Each path ends up holding the other's bytes, and the type code "PREF" and permissions 0644 move
// with the new contents to base while shadow is left with no type code at all.
TEST(FileExchange, SwapsContentsWithTheirAttributes) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "hidden");
    WriteFile(temp / "ヌポランの設定", "00old");
    WriteFile(temp / "hidden" / "shadow", "00new");
    FolderItemPtr base = FolderItem::At(temp / "ヌポランの設定");
    FolderItemPtr shadow = FolderItem::At(temp / "hidden" / "shadow");
    base->SetPermissions(0600);
    shadow->SetPermissions(0644);
    shadow->SetMacType("PREF");

    ASSERT_EQ(platform::ExchangeFiles(*base, *shadow), platform::ExchangeDone);
    EXPECT_EQ(ReadFile(temp / "ヌポランの設定"), "00new");
    EXPECT_EQ(ReadFile(temp / "hidden" / "shadow"), "00old");
    EXPECT_EQ(base->MacType(), "PREF");
    EXPECT_EQ(shadow->MacType(), std::nullopt);
    EXPECT_EQ(base->Permissions(), 0644u);
}

// A missing second file gives ExchangeNoFile and a folder gives ExchangeNotAFile; the checks below
// show that neither call writes, creates or removes anything.
TEST(FileExchange, RefusesWhatIsNoPairOfFiles) {
    TempFolder temp;
    WriteFile(temp / "a", "a");
    std::filesystem::create_directory(temp / "dir");
    FolderItemPtr a = FolderItem::At(temp / "a");

    EXPECT_EQ(platform::ExchangeFiles(*a, *FolderItem::At(temp / "missing")),
              platform::ExchangeNoFile);
    EXPECT_EQ(platform::ExchangeFiles(*a, *FolderItem::At(temp / "dir")),
              platform::ExchangeNotAFile);
    EXPECT_EQ(ReadFile(temp / "a"), "a");
    EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "dir"));
}

// Both names are Japanese and pass through the Mac Japanese conversion in RecordOf, and the second
// file sits in a subfolder with a different folder number.
TEST(FileExchange, RecordsNameTheFilesToSwap) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "t");
    WriteFile(temp / "ヌポランの記録", "old");
    WriteFile(temp / "t" / "ヌポランの記録000001", "new");
    FolderItemPtr base = FolderItem::At(temp / "ヌポランの記録");
    FolderItemPtr shadow = FolderItem::At(temp / "t" / "ヌポランの記録000001");

    ASSERT_EQ(platform::FSpExchangeFiles(*RecordOf(*base), *RecordOf(*shadow)),
              platform::ExchangeDone);
    EXPECT_EQ(ReadFile(temp / "ヌポランの記録"), "new");
    EXPECT_EQ(ReadFile(temp / "t" / "ヌポランの記録000001"), "old");
}

// Each case pairs a valid record of "a" with a faulty second record: an unknown folder or volume
// gives ExchangeNoFolder, a well-formed name of no file gives ExchangeNoFile, and an empty name or
// a 20-byte block gives ExchangeBadRecord.
TEST(FileExchange, RecordsThatNameNoFileChangeNothing) {
    TempFolder temp;
    WriteFile(temp / "a", "a");
    WriteFile(temp / "b", "b");
    FolderItemPtr a = FolderItem::At(temp / "a");
    auto good = RecordOf(*a);
    auto shortRecord = MemoryBlock::Create(20);

    struct Case {
        const char* what;
        std::shared_ptr<MemoryBlock> record;
        int result;
    };
    const Case cases[] = {
        {"unknown folder", Record(a->MacVRefNum(), 987654, "b"), platform::ExchangeNoFolder},
        {"unknown volume", Record(-30000, a->MacDirID(), "b"), platform::ExchangeNoFolder},
        {"missing name", Record(a->MacVRefNum(), a->MacDirID(), "c"), platform::ExchangeNoFile},
        {"empty name", Record(a->MacVRefNum(), a->MacDirID(), ""), platform::ExchangeBadRecord},
        {"not Mac Japanese", Record(a->MacVRefNum(), a->MacDirID(), "b\x82"),
         platform::ExchangeNoFile},
        {"record too short", shortRecord, platform::ExchangeBadRecord},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FSpExchangeFiles(*good, *c.record), c.result) << c.what;

    // A length byte above 63 is no record of a file, whatever its bytes say.
    auto tooLong = Record(a->MacVRefNum(), a->MacDirID(), "b");
    // Overwrites the length byte written by SetPString, so the record keeps the bytes of "b" but
    // claims a 64-byte name.
    tooLong->SetByte(6, 64);
    EXPECT_EQ(platform::FSpExchangeFiles(*good, *tooLong), platform::ExchangeBadRecord);

    // After seven refused exchanges, both files still hold their first bytes.
    EXPECT_EQ(ReadFile(temp / "a"), "a");
    EXPECT_EQ(ReadFile(temp / "b"), "b");
}
