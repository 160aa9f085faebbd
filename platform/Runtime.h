// The toolkit's runtime for one process: made first in main, before any window, picture or
// sound, and ended last.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace platform {

class Runtime {
public:
    Runtime(int& argc, char** argv);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Why the toolkit could not show a window: where it would use X11 alone (QT_QPA_PLATFORM
    // unset or "xcb", and no other platform named on the command line), an X server that cannot
    // be reached makes it abort the process, so it is asked first. The reason in a few words, or
    // empty when the display answers or another platform is asked for. A Wayland session is left
    // to the toolkit, which tries Wayland before X11 there.
    static std::string MissingDisplay(int argc, char** argv);

private:
    std::unique_ptr<QApplication> app_;
};

} // namespace platform
