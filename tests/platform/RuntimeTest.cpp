#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The variables that choose the toolkit's platform and display, set for one case and then put
// back as they were.
class ScopedDisplayEnvironment {
public:
    ScopedDisplayEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~ScopedDisplayEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    ScopedDisplayEnvironment(const ScopedDisplayEnvironment&) = delete;
    ScopedDisplayEnvironment& operator=(const ScopedDisplayEnvironment&) = delete;

    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
    }

private:
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                             "XDG_SESSION_TYPE"};
    std::vector<std::optional<std::string>> saved_;
};

// A display number that no X server here serves: Xvfb -displayfd takes the lowest free ones.
std::string UnservedDisplay() {
    for (int n = 4000;; ++n) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return ":" + std::to_string(n);
    }
}

} // namespace

// Where the toolkit would go to X11 alone, a display that cannot be reached is told before the
// toolkit starts; any other platform asked for is left to the toolkit.
TEST(RuntimeDisplay, AnX11PlatformWithoutAServerIsToldAndOthersAreLeftAlone) {
    const std::string unserved = UnservedDisplay();
    struct Case {
        const char* platform;
        const char* display;
        const char* session;
        std::vector<std::string> arguments;
        const char* reason; // nullptr: nothing missing
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, {}, "DISPLAY is not set"},
        {"", "", nullptr, {}, "DISPLAY is not set"},
        {"xcb", nullptr, nullptr, {}, "DISPLAY is not set"},
        {"xcb:nomitshm", nullptr, nullptr, {}, "DISPLAY is not set"},
        {nullptr, nullptr, "x11", {}, "DISPLAY is not set"},
        {nullptr, unserved.c_str(), nullptr, {}, "could not be opened"},
        {"xcb", unserved.c_str(), nullptr, {}, "could not be opened"},
        {"offscreen", nullptr, nullptr, {}, nullptr},
        {"wayland", nullptr, nullptr, {}, nullptr},
        {nullptr, nullptr, "wayland", {}, nullptr},
        {nullptr, nullptr, nullptr, {"-platform", "offscreen"}, nullptr},
        {"offscreen", nullptr, nullptr, {"-platform", "xcb"}, "DISPLAY is not set"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ScopedDisplayEnvironment environment;
        ScopedDisplayEnvironment::Set("QT_QPA_PLATFORM", c.platform);
        ScopedDisplayEnvironment::Set("DISPLAY", c.display);
        ScopedDisplayEnvironment::Set("XDG_SESSION_TYPE", c.session);
        std::vector<std::string> words = {"nuporan"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string reason =
            platform::Runtime::MissingDisplay(static_cast<int>(words.size()), argv.data());
        if (c.reason) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << n << ": " << reason;
            if (c.display && *c.display)
                EXPECT_NE(reason.find(c.display), std::string::npos) << n << ": " << reason;
        } else {
            EXPECT_EQ(reason, "") << n;
        }
        ++n;
    }
}
