/*
 * Runs the end-of-process releases one after another, dropping the cached assets and the window
 * accessors' holds before the file types.
 */
#include "shell/FinalReleases.h"

#include "shell/AboutWindow.h"
#include "shell/FileTypes.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "support/assets/Assets.h"

void FinalReleases() {
    ReleaseAssets();
    ReleaseMainWindow();
    ReleaseAboutWindow();
    ReleaseHelpWindow();
    FileTypes::ReleaseFileTypes();
}
