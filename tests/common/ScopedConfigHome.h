// Points XDG_CONFIG_HOME, and with it the game's preferences folder, at a folder of the test's
// own for the object's life; then back to what it was.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testutil {

class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScopedConfigHome() {
        if (old_)
            setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

private:
    std::optional<std::string> old_;
};

} // namespace testutil
