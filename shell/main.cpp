// The process: start-up, the event loop until the application quits, the final releases.
#include "platform/Runtime.h"
#include "shell/Appl.h"
#include "shell/FileTypes.h"
#include "shell/FinalReleases.h"
#include "shell/MainWindow.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Without a display the toolkit would abort with a report of its own; nothing has been read
    // or written yet.
    if (const std::string missing = platform::Runtime::MissingDisplay(argc, argv);
        !missing.empty()) {
        std::cerr << "ヌポラン: the game needs a graphical session (X11, or Wayland through "
                     "XWayland): "
                  << missing << ".\n";
        return 1;
    }
    platform::Runtime runtime(argc, argv);
    int code = 0;
    {
        FileTypes::InitFileTypes();
        Appl app;
        // The application's Open runs before the main window is built, whose Open needs it.
        app.Open();
        MainWindow();
        code = app.Run();
        FinalReleases();
    }
    return code;
}
