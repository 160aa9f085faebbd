// The process: start-up, the event loop until the application quits, the final releases.
#include "platform/Runtime.h"
#include "shell/Appl.h"
#include "shell/FileTypes.h"
#include "shell/FinalReleases.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv) {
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
