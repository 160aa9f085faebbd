// Two games on one preferences folder quitting at the same moment: two processes save different
// records into one file at once, round after round. After each round the file holds one of the
// two new records, whole, with the store's type and creator; never the old one, never a mix. No
// shadow file is left behind. The same holds where no shadow file can be had and both write the
// file in place.
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "support/ApplPreferences.h"

#include "common/ScopedConfigHome.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

constexpr int RoundCount = 80;

// A record that tells its round and its saver from its first byte to its last. The two savers'
// records differ in length, so that one cut to the other's length cannot pass for whole.
std::string Record(int round, char saver) {
    std::string record = "round " + std::to_string(round) + " saver " + saver + "\r";
    record += std::string(saver == 'a' ? 16 * 1024 : 20 * 1024, saver);
    record += "\r記録 " + std::to_string(round) + saver;
    return record;
}

// The child: restores the store, then waits at the gate, saves its record and ends; its exit
// code tells whether Save reported the record written.
pid_t StartSaver(const std::string& fileName, const std::string& record, int gate) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    ApplPreferences store(fileName, "Nupo");
    store.Restore();
    store.SetData(record);
    char go;
    if (read(gate, &go, 1) != 1) _exit(3);
    _exit(store.Save() ? 0 : 1);
}

int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class ConcurrentSaves : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { std::filesystem::create_directories(Prefs()); }
    std::filesystem::path Prefs() const { return temp_.Path() / "config"; }
    void Rounds(bool inPlace);

private:
    TempFolder temp_;
    testutil::ScopedConfigHome home_{temp_.Path() / "config"};
};

} // namespace

// The rounds, with shadow files or (inPlace) without.
void ConcurrentSaves::Rounds(bool inPlace) {
    const std::string name = GetParam();
    const std::filesystem::path file = Prefs() / name;
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    if (inPlace) WriteFile(tempItems, "a file where the folder would be");
    const auto started = std::chrono::steady_clock::now();
    int rounds = 0;
    int lostBoth = 0;
    for (int round = 0; round < RoundCount; ++round) {
        WriteFile(file, "00old record of round " + std::to_string(round));
        auto item = platform::FolderItem::At(file);
        ASSERT_TRUE(item->SetMacType("PREF"));
        ASSERT_TRUE(item->SetMacCreator("Nupo"));

        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        const pid_t a = StartSaver(name, Record(round, 'a'), gate[0]);
        const pid_t b = StartSaver(name, Record(round, 'b'), gate[0]);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        close(gate[0]);
        // Both pass the gate at once.
        ASSERT_EQ(write(gate[1], "gg", 2), 2);
        close(gate[1]);
        EXPECT_EQ(Wait(a), 0) << "round " << round;
        EXPECT_EQ(Wait(b), 0) << "round " << round;

        const std::string held = ReadFile(file);
        const bool whole = held == "00" + Record(round, 'a') || held == "00" + Record(round, 'b');
        if (!whole) ++lostBoth;
        EXPECT_TRUE(whole) << "round " << round << " left: " << held.substr(0, 40);
        EXPECT_EQ(item->MacType(), "PREF") << "round " << round;
        EXPECT_EQ(item->MacCreator(), "Nupo") << "round " << round;
        if (!inPlace) {
            EXPECT_TRUE(testutil::HoldsNoShadow(tempItems)) << "round " << round;
        }
        ++rounds;
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) break;
    }
    EXPECT_EQ(lostBoth, 0) << "of " << rounds << " rounds";
    // The rounds must be enough to meet the overlap of the two saves.
    EXPECT_GE(rounds, 20);
}

TEST_P(ConcurrentSaves, EndWithOneWholeNewRecordAndItsCodes) {
    Rounds(false);
}

TEST_P(ConcurrentSaves, InPlaceEndWithOneWholeNewRecordAndItsCodes) {
    Rounds(true);
}

INSTANTIATE_TEST_SUITE_P(BothFiles, ConcurrentSaves,
                         ::testing::Values("ヌポランの設定", "ヌポランの記録"));
