#include "support/ShadowFiler.h"

#include "platform/FileExchange.h"
#include "platform/FolderLock.h"
#include "platform/SpecialFolder.h"
#include "platform/TextEncoding.h"

#include "common/StandardError.h"
#include "common/TempFolder.h"
#include "common/Unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FolderItem;
using platform::FolderItemPtr;
using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

// The files of the folder but the lock file, which stays there for the next filer.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != platform::LockFileName)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The shadow name of counter n for this process.
std::string Shadow(const std::string& stem, const char* counter) {
    return stem + counter + "." + std::to_string(getpid()) + "." + ShadowFiler::Realm();
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Reaches the exchange and its records, which the filer keeps to itself.
class ExposedFiler : public ShadowFiler {
public:
    using ShadowFiler::ShadowFiler;
    using ShadowFiler::TbExchangeFiles;
    const platform::MemoryBlock& FirstRecord() const { return *TheFSSP1; }
};

class ShadowFilerTest : public ::testing::Test {
protected:
    std::filesystem::path TemporaryItems() const {
        return temp.Path() / platform::TemporaryItemsFolderName;
    }
    FolderItemPtr Base(const std::string& name) const { return FolderItem::At(temp / name); }

    TempFolder temp;
};

} // namespace

TEST_F(ShadowFilerTest, ShadowNameIsAStemOfWholeCharactersAndACounter) {
    struct Case {
        std::string base;
        std::string stem;
    };
    const Case cases[] = {
        {std::string(30, 'n'), std::string(25, 'n')},
        {std::string(25, 'n'), std::string(25, 'n')},
        {Repeat("設", 9), Repeat("設", 8)},                             // 27 bytes: cut to 24
        {"a" + Repeat("設", 9), "a" + Repeat("設", 8)},                 // 28 bytes: cut to 25
        {"ab" + Repeat("設", 8), "ab" + Repeat("設", 7)},               // 26 bytes: cut to 23
        {Repeat("\xF0\x9F\x8D\x84", 7), Repeat("\xF0\x9F\x8D\x84", 6)}, // four-byte characters
        {"ヌポランの設定", "ヌポランの設定"},
    };
    for (const Case& c : cases) {
        ShadowFiler filer(Base(c.base));
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusShadow) << c.base;
        EXPECT_TRUE(filer.RefShadowAvail());
        FolderItemPtr shadow = filer.RefShadowFile();
        ASSERT_TRUE(shadow) << c.base;
        EXPECT_EQ(shadow->Path(), TemporaryItems() / Shadow(c.stem, "000001")) << c.base;
        EXPECT_FALSE(shadow->Exists()); // the caller makes it by writing to it
        // Even with the longest process id (seven digits) the name fits an FSSpec record, so
        // that the exchange can name it (where its characters have a Mac Japanese form).
        if (auto name = platform::ConvertToMacJapanese(shadow->Name())) {
            EXPECT_LE(name->size() + 7 - std::to_string(getpid()).size(), platform::FSSpecNameLimit)
                << c.base;
        }
    }
}

TEST_F(ShadowFilerTest, CounterSkipsTakenNames) {
    std::filesystem::create_directory(TemporaryItems());
    for (const char* n : {"000001", "000002", "000003", "000004", "000006"})
        WriteFile(TemporaryItems() / Shadow("prefs", n), "left over");
    ShadowFiler filer(Base("prefs"));
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusShadow);
    EXPECT_EQ(filer.RefShadowFile()->Path(), TemporaryItems() / Shadow("prefs", "000005"));
}

TEST_F(ShadowFilerTest, CleanUpMovesTheShadowIntoPlaceOfAMissingBase) {
    ShadowFiler filer(Base("prefs"));
    ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
    EXPECT_TRUE(filer.CleanUp());
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp);
    EXPECT_FALSE(filer.RefShadowFile());
    EXPECT_EQ(ReadFile(temp / "prefs"), "00new");
    EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
}

TEST_F(ShadowFilerTest, CleanUpReplacesAnExistingBaseAndLeavesNoShadow) {
    WriteFile(temp / "prefs", "00old contents, longer than the new");
    FolderItemPtr base = Base("prefs");
    ASSERT_TRUE(base->SetPermissions(0640));
    ShadowFiler filer(base);
    FolderItemPtr shadow = filer.RefShadowFile();
    ASSERT_TRUE(shadow->WriteBytes("00new"));
    shadow->SetMacType("PREF");
    shadow->SetMacCreator("Nupo");
    EXPECT_TRUE(filer.CleanUp());

    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp);
    EXPECT_EQ(ReadFile(temp / "prefs"), "00new");
    EXPECT_EQ(base->MacType(), "PREF");
    EXPECT_EQ(base->MacCreator(), "Nupo");
    EXPECT_EQ(base->Permissions(), 0640u); // the user's choice survives the exchange
    EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
}

// A shadow that is not there when CleanUp comes (never written, or removed by another process
// after it was written) leaves nothing to put in place: CleanUp fails and touches no file.
TEST_F(ShadowFilerTest, CleanUpWithoutTheShadowFailsAndTouchesNothing) {
    struct Case {
        const char* what;
        bool written;
        bool baseBefore;
    };
    const Case cases[] = {
        {"never written", false, true},
        {"removed after it was written", true, true},
        {"removed after it was written, no base yet", true, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(temp / "prefs");
        if (c.baseBefore) WriteFile(temp / "prefs", "00old");
        ShadowFiler filer(Base("prefs"));
        ASSERT_TRUE(filer.RefShadowAvail()) << c.what;
        if (c.written) {
            ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new")) << c.what;
            ASSERT_TRUE(filer.RefShadowFile()->Delete()) << c.what;
        }
        EXPECT_FALSE(filer.CleanUp()) << c.what;
        EXPECT_EQ(filer.RefError(), ENOENT) << c.what;
        EXPECT_TRUE(filer.RefShadowLost()) << c.what;
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp) << c.what;
        if (c.baseBefore)
            EXPECT_EQ(ReadFile(temp / "prefs"), "00old") << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(temp / "prefs")) << c.what;
        EXPECT_TRUE(FilesIn(TemporaryItems()).empty()) << c.what;
        // Used up: a second CleanUp or an Abort touches no file either.
        filer.Abort();
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusAborted);
        if (c.baseBefore) {
            EXPECT_EQ(ReadFile(temp / "prefs"), "00old") << c.what;
        }
    }
    // A shadow that is there is no lost one.
    ShadowFiler filer(Base("prefs"));
    ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
    EXPECT_TRUE(filer.CleanUp());
    EXPECT_FALSE(filer.RefShadowLost());
    EXPECT_EQ(ReadFile(temp / "prefs"), "00new");
}

TEST_F(ShadowFilerTest, AbortDropsTheShadowAndKeepsTheBase) {
    WriteFile(temp / "prefs", "00old");
    ShadowFiler filer(Base("prefs"));
    ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
    filer.Abort();
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusAborted);
    EXPECT_FALSE(filer.RefShadowFile());
    EXPECT_FALSE(filer.RefShadowAvail());
    EXPECT_EQ(ReadFile(temp / "prefs"), "00old");
    EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
}

TEST_F(ShadowFilerTest, FolderAsBaseIsLeftAlone) {
    std::filesystem::create_directory(temp / "prefs");
    WriteFile(temp / "prefs" / "inside", "x");
    ShadowFiler filer(Base("prefs"));
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusFolder);
    EXPECT_FALSE(filer.RefShadowFile());
    EXPECT_FALSE(filer.RefShadowAvail());
    filer.CleanUp();
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp);
    EXPECT_EQ(ReadFile(temp / "prefs" / "inside"), "x");
}

TEST_F(ShadowFilerTest, WithoutATemporaryItemsFolderTheBaseIsWrittenInPlace) {
    WriteFile(TemporaryItems(), "a file where the folder would be");
    WriteFile(temp / "prefs", "00old");
    FolderItemPtr base = Base("prefs");
    ShadowFiler filer(base);
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusNoTemporary);
    EXPECT_FALSE(filer.RefShadowAvail());
    ASSERT_TRUE(filer.RefShadowFile());
    EXPECT_EQ(filer.RefShadowFile()->Path(), base->Path());
    ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
    filer.CleanUp();
    EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp);
    EXPECT_EQ(ReadFile(temp / "prefs"), "00new");
}

TEST_F(ShadowFilerTest, RecordCarriesTheFolderAndTheNameCutTo63Bytes) {
    const std::string shortName = "ヌポランの設定";
    const std::string longName = Repeat("あ", 40); // 80 bytes in Mac Japanese
    for (const std::string& name : {shortName, longName}) {
        WriteFile(temp / name, "00old");
        WriteFile(temp / "other", "00new");
        FolderItemPtr base = Base(name);
        ExposedFiler filer(base);
        const bool exchanged = filer.TbExchangeFiles(base, Base("other"));

        const platform::MemoryBlock& record = filer.FirstRecord();
        std::string expected = platform::ConvertToMacJapanese(name).value();
        if (expected.size() > 63) expected.resize(63);
        EXPECT_EQ(record.Int16Value(0), base->MacVRefNum());
        EXPECT_EQ(record.Int32Value(2), base->MacDirID());
        EXPECT_EQ(record.PString(6), expected);

        // Only a record that names its file exactly is used for the exchange.
        const bool exact = name == shortName;
        EXPECT_EQ(exchanged, exact) << name;
        EXPECT_EQ(ReadFile(temp / name), exact ? "00new" : "00old");
    }
}

TEST_F(ShadowFilerTest, CutNameNeverExchangesAnotherFile) {
    // The first 63 bytes of the base's name are the whole name of another file: a record of
    // the cut name would swap that file's contents away.
    const std::string name(70, 'p');
    WriteFile(temp / name, "00old");
    WriteFile(temp / name.substr(0, 63), "someone else's");
    ShadowFiler filer(Base(name));
    ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
    filer.CleanUp();
    EXPECT_EQ(ReadFile(temp / name), "00new");
    EXPECT_EQ(ReadFile(temp / name.substr(0, 63)), "someone else's");
    EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
}

TEST_F(ShadowFilerTest, ReadOnlyBaseIsNotReplaced) {
    WriteFile(temp / "prefs", "00old");
    testutil::RunWherePermissionsBind(temp.Path(), [&] {
        FolderItemPtr base = Base("prefs");
        ASSERT_TRUE(base->SetPermissions(0444));
        ShadowFiler filer(base);
        ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
        EXPECT_FALSE(filer.CleanUp());
        EXPECT_EQ(filer.RefError(), EACCES);
        EXPECT_EQ(ReadFile(temp / "prefs"), "00old");
        EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
    });
}

// Where the exchange fails, and putting the shadow in place fails after it, the old file stays
// as it was: the base file is never removed ahead of a move that might not come. Both fail here
// because the temporary-items folder has become read-only after the shadow was written.
TEST_F(ShadowFilerTest, FailedExchangeAndMoveLeaveTheOldFileWhole) {
    WriteFile(temp / "prefs", "00old");
    testutil::RunWherePermissionsBind(temp.Path(), [&] {
        ShadowFiler filer(Base("prefs"));
        ASSERT_TRUE(filer.RefShadowAvail());
        ASSERT_TRUE(filer.RefShadowFile()->WriteBytes("00new"));
        std::filesystem::permissions(TemporaryItems(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
        EXPECT_FALSE(filer.CleanUp());
        EXPECT_EQ(filer.RefError(), EACCES);
        std::filesystem::permissions(TemporaryItems(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadFile(temp / "prefs"), "00old");
        EXPECT_EQ(filer.RefStatus(), ShadowFiler::StatusCleanedUp);
    });
}

namespace {

// Reads one line (up to a line end) from a pipe; empty when it closed first.
std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

int ExitCode(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Two processes replacing one file at the same moment, the second without the lock that the
// first holds (it waits its bounded time, then goes on): each names a shadow of its own, so that
// both replacements go through and the file ends holding the one put in place last, whole.
TEST_F(ShadowFilerTest, TwoProcessesNeverShareAShadowName) {
    WriteFile(temp / "prefs", "00old");
    int named[2];
    int go[2];
    ASSERT_EQ(pipe(named), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Names its shadow under the lock, tells the parent, and writes it only when told to.
        ShadowFiler filer(Base("prefs"));
        const std::string shadow = filer.RefShadowFile()->Path().string() + "\n";
        if (write(named[1], shadow.data(), shadow.size()) != ssize_t(shadow.size())) _exit(2);
        char mark;
        if (read(go[0], &mark, 1) != 1) _exit(3);
        if (!filer.RefShadowFile()->WriteBytes("00child")) _exit(4);
        _exit(filer.CleanUp() ? 0 : 5);
    }
    close(named[1]);
    close(go[0]);
    const std::string childShadow = ReadLine(named[0]);
    close(named[0]);
    ASSERT_FALSE(childShadow.empty());

    std::unique_ptr<ShadowFiler> filer;
    const std::string said =
        testutil::StandardErrorOf([&] { filer = std::make_unique<ShadowFiler>(Base("prefs")); });
    EXPECT_NE(said.find("locked"), std::string::npos) << said;
    EXPECT_EQ(said.find("ヌポラン:"), said.rfind("ヌポラン:")) << "one line: " << said;
    ASSERT_TRUE(filer->RefShadowAvail());
    EXPECT_NE(filer->RefShadowFile()->Path().string(), childShadow);
    ASSERT_TRUE(filer->RefShadowFile()->WriteBytes("00parent"));

    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    EXPECT_EQ(ExitCode(child), 0);
    EXPECT_TRUE(filer->CleanUp());
    EXPECT_EQ(ReadFile(temp / "prefs"), "00parent");
    EXPECT_TRUE(FilesIn(TemporaryItems()).empty());
}

// Leftovers are the shadows that are plainly abandoned: of this realm and a process that is gone,
// or of this process (it has no filer alive while it looks), or untouched for LeftoverAge. A
// shadow of this realm whose process still runs may be written right now, with or without the
// lock, and stays. So does a fresh shadow of another realm (another container, another machine)
// or of an earlier version's name, whose process id says nothing here: a process that this one
// cannot see is told by a gone one's id in such a name.
TEST_F(ShadowFilerTest, LeftoversAreTheShadowsThatArePlainlyAbandoned) {
    std::filesystem::create_directory(TemporaryItems());
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(ExitCode(gone), 0);
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        pause();
        _exit(0);
    }
    const std::string realm = ShadowFiler::Realm();
    std::string otherRealm = realm;
    otherRealm[0] = otherRealm[0] == 'a' ? 'b' : 'a';
    const std::string goneId = std::to_string(gone);
    const std::string runningId = std::to_string(running);
    const std::string ownId = std::to_string(getpid());
    const std::string upperRealm = "ABCDEF0123456789";

    enum class Age { Fresh, ShortOfTheAge, PastTheAge };
    struct Case {
        std::string name;
        Age age;
        bool removed;
    };
    const Case cases[] = {
        {"prefs000001." + goneId + "." + realm, Age::Fresh, true},
        {"prefs000002." + ownId + "." + realm, Age::Fresh, true},
        {"prefs000003." + runningId + "." + realm, Age::Fresh, false},
        {"prefs000004." + runningId + "." + realm, Age::PastTheAge, true},
        {"prefs000005." + goneId + "." + otherRealm, Age::Fresh, false},
        {"prefs000006." + goneId + "." + otherRealm, Age::ShortOfTheAge, false},
        {"prefs000007." + goneId + "." + otherRealm, Age::PastTheAge, true},
        {"prefs000008." + goneId, Age::Fresh, false},
        {"prefs000009." + ownId, Age::Fresh, false},
        {"prefs000010." + goneId, Age::PastTheAge, true},
        // No shadows of prefs, however old.
        {"prefs000001", Age::PastTheAge, false},
        {"prefs_1000001." + goneId + "." + realm, Age::PastTheAge, false},
        {"other000001." + goneId + "." + realm, Age::PastTheAge, false},
        {"prefs000011." + goneId + "." + upperRealm, Age::PastTheAge, false},
        {"prefs000012." + goneId + "." + realm + "0", Age::PastTheAge, false},
        {"prefs000013." + goneId + ".", Age::PastTheAge, false},
        {"prefs00001." + goneId + "." + realm, Age::PastTheAge, false},
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const Case& c : cases) {
        WriteFile(TemporaryItems() / c.name, "shadow");
        if (c.age == Age::ShortOfTheAge)
            std::filesystem::last_write_time(
                TemporaryItems() / c.name, now - ShadowFiler::LeftoverAge + std::chrono::hours(1));
        if (c.age == Age::PastTheAge)
            std::filesystem::last_write_time(
                TemporaryItems() / c.name, now - ShadowFiler::LeftoverAge - std::chrono::hours(1));
    }
    // A folder under a shadow's name is none of a filer's.
    const std::string folder = "prefs000014." + goneId + "." + realm;
    std::filesystem::create_directory(TemporaryItems() / folder);

    ShadowFiler::RemoveLeftovers(Base("prefs"));
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(TemporaryItems() / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(TemporaryItems() / folder));
}

// The realm is what the processes that see one another's ids share: a child of this process has
// this one's, a process in another process-id namespace another.
TEST(ShadowFilerRealm, IsSharedByTheProcessesThatSeeOneAnother) {
    const std::string realm = ShadowFiler::Realm();
    EXPECT_EQ(realm.size(), 16u);
    EXPECT_EQ(realm.find_first_not_of("0123456789abcdef"), std::string::npos) << realm;
    EXPECT_EQ(ShadowFiler::Realm(), realm);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string line = ShadowFiler::Realm() + "\n";
        _exit(write(ends[1], line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1);
    }
    close(ends[1]);
    EXPECT_EQ(ReadLine(ends[0]), realm);
    close(ends[0]);
    EXPECT_EQ(ExitCode(child), 0);
}

TEST(ShadowFilerRealm, DiffersInAnotherProcessIdNamespace) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's own children are born into the new namespace; without the privilege for
        // one, a namespace of users of its own gives it.
        std::string line;
        if (unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) {
            line = std::string("none: ") + std::strerror(errno) + "\n";
        } else {
            const pid_t inside = fork();
            if (inside == 0) {
                line = ShadowFiler::Realm() + "\n";
                _exit(write(ends[1], line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1);
            }
            _exit(inside > 0 && ExitCode(inside) == 0 ? 0 : 1);
        }
        _exit(write(ends[1], line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1);
    }
    close(ends[1]);
    const std::string inside = ReadLine(ends[0]);
    close(ends[0]);
    EXPECT_EQ(ExitCode(child), 0);
    if (inside.rfind("none: ", 0) == 0) GTEST_SKIP() << "no process-id namespace here, " << inside;
    EXPECT_EQ(inside.size(), 16u) << inside;
    EXPECT_NE(inside, ShadowFiler::Realm());
}
