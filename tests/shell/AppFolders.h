// What every whole-application test sets up first: a preferences folder of its own, the build's
// media, a settable clock, a recording sound output and scripted random numbers from a seed; and
// the settings and records files as the game keeps them (a two-byte header, then the text).
#pragma once

#include "common/TempFolder.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace apptest {

inline const std::string kSettingsFile = "ヌポランの設定";
inline const std::string kRecordsFile = "ヌポランの記録";

class AppFolders : public ::testing::Test {
protected:
    explicit AppFolders(std::uint32_t seed) : generator(seed) {}

    testutil::TempFolder config;
    platform::SettableClock clock{1'000'000};
    platform::RecordingSoundOutput sounds;
    std::mt19937 generator;

    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
        platform::Random::SetSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
    }

    void TearDown() override {
        ReleaseMainWindow();
        platform::Random::SetSource({});
        platform::ResourcesFolder::UseDefault();
        setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    }

    // Both files as the game keeps them: a two-byte header, then the text; "(none)" for a file
    // that is not there.
    void WriteSettings(const std::string& record) { WriteStored(kSettingsFile, record); }
    std::string SettingsFile() const { return ReadStored(kSettingsFile); }
    void WriteRecords(const std::string& text) { WriteStored(kRecordsFile, text); }
    std::string Records() const { return ReadStored(kRecordsFile); }

private:
    void WriteStored(const std::string& name, const std::string& text) {
        testutil::WriteFile(config / name, "00" + text);
    }
    std::string ReadStored(const std::string& name) const {
        return std::filesystem::exists(config / name) ? testutil::ReadFile(config / name)
                                                      : std::string("(none)");
    }
    std::string savedConfig_;
};

} // namespace apptest
