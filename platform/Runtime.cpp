#include "platform/Runtime.h"

#include "platform/SoundStream.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace platform {

Runtime::Runtime(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
}

std::string Runtime::MissingDisplay(int argc, char** argv) {
    const char* env = std::getenv("QT_QPA_PLATFORM");
    std::string_view platform = env ? env : "";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform") platform = argv[i + 1];
    }
    // A platform's name may carry options after a colon ("xcb:...").
    platform = platform.substr(0, platform.find(':'));
    if (!platform.empty() && platform != "xcb") return {};
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (platform.empty() && session && std::string_view(session) == "wayland") return {};

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached) return {};
    return std::string("the display \"") + display + "\" could not be opened";
}

// The audio thread ends before the toolkit does, whether or not a sound server is there.
Runtime::~Runtime() {
    SoundStream::CloseDevice();
}

} // namespace platform
