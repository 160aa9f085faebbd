// A saver killed at any moment must leave its file holding either the record it had before or
// the one it was writing, whole, and findable again by the next run.
#include "support/ApplPreferences.h"

#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"

#include "common/ScopedConfigHome.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testutil::ReadFile;
using testutil::TempFolder;

namespace {

// Record number n: its number first, then bytes that depend on n all the way to a closing mark,
// so that a record cut short or mixed with another cannot pass for a whole one.
std::string Record(long n) {
    std::string record = "record " + std::to_string(n) + "\r\n";
    for (int i = 0; i < 48 * 1024; ++i)
        record += static_cast<char>('a' + (n + i) % 26);
    record += "\n設定 " + std::to_string(n) + " end";
    return record;
}

// The number of the whole record the text is, or none.
std::optional<long> WholeRecord(const std::string& text) {
    if (text.rfind("record ", 0) != 0) return std::nullopt;
    const long n = std::strtol(text.c_str() + 7, nullptr, 10);
    if (text != Record(n)) return std::nullopt;
    return n;
}

// The child's work until it is killed: save the next record, over and over, telling the
// parent through the pipe after each save.
[[noreturn]] void SaveForever(int done, const std::string& fileName) {
    ApplPreferences store(fileName, "Nupo");
    store.Restore();
    long n = WholeRecord(store.GetData()).value_or(-1000000);
    for (;;) {
        store.SetData(Record(++n));
        store.Save();
        const char mark = 's';
        if (write(done, &mark, 1) != 1) _exit(2);
    }
}

// Waits for count saves of the child; false when it took far too long.
bool AwaitSaves(int pipe, int count) {
    for (int i = 0; i < count; ++i) {
        pollfd wait{pipe, POLLIN, 0};
        char mark;
        if (poll(&wait, 1, 10000) != 1 || read(pipe, &mark, 1) != 1) return false;
    }
    return true;
}

// Run for each file the game keeps through a store: the settings and the records.
class ApplPreferencesCrash : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(ApplPreferencesCrash, KilledSaverLeavesTheOldOrTheNewRecordWhole) {
    const std::string FileName = GetParam();
    TempFolder temp;
    const std::filesystem::path prefs = temp / "config";
    testutil::ScopedConfigHome home(prefs);
    {
        ApplPreferences first(FileName, "Nupo");
        first.Restore();
        first.SetData(Record(0));
        first.Save();
    }

    // Each round lets the child finish a few saves (none in some rounds), then kills it a
    // moment later, somewhere inside the save it is busy with. A fixed seed keeps the rounds
    // alike from run to run; the waits for finished saves keep the test from depending on the
    // machine's speed.
    std::mt19937 random(1103);
    std::uniform_int_distribution<int> savesBefore(0, 3);
    std::uniform_int_distribution<int> moment(0, 1500); // microseconds; a save takes about one
    long last = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The child runs only the store's file calls and never returns into the test program,
        // so it needs no program of its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            try {
                SaveForever(pipeEnds[1], FileName);
            } catch (...) {
            }
            _exit(1);
        }
        close(pipeEnds[1]);
        const int saves = savesBefore(random);
        const bool saved = AwaitSaves(pipeEnds[0], saves);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(saved) << "round " << round << ": the saver did not save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saver stopped by itself";

        const std::string bytes = ReadFile(prefs / FileName);
        ASSERT_EQ(bytes.substr(0, 2), "00") << "round " << round;
        const std::optional<long> n = WholeRecord(bytes.substr(2));
        ASSERT_TRUE(n) << "round " << round << ": the file holds no whole record";
        // Every save the child reported finished is in the file.
        ASSERT_GE(*n, last + saves) << "round " << round;

        // The next run finds the file as its own, under its own name.
        auto file = platform::FolderItem::At(prefs / FileName);
        EXPECT_EQ(file->MacType(), "PREF") << "round " << round;
        EXPECT_EQ(file->MacCreator(), "Nupo") << "round " << round;
        ApplPreferences next(FileName, "Nupo");
        next.Restore();
        ASSERT_EQ(next.GetData(), Record(*n)) << "round " << round;
        last = *n;
    }
    EXPECT_FALSE(std::filesystem::exists(prefs / (FileName + "_1")));

    // The shadow files of the killed saves go with the next save.
    ApplPreferences next(FileName, "Nupo");
    next.Restore();
    next.SetData(Record(last + 1));
    next.Save();
    EXPECT_TRUE(testutil::HoldsNoShadow(prefs / platform::TemporaryItemsFolderName));
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, ApplPreferencesCrash,
                         ::testing::Values("ヌポランの設定", "ヌポランの記録"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.index == 0 ? "Settings" : "Records";
                         });
