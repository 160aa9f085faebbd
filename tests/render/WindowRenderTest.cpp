// The About window and every tab of the help window with the media the build rendered, written
// as PNG files for people to look at (the Japanese must show whole and unclipped).
//
// The pictures go to the folder named by NUPORAN_RENDER_DIR, else to window-pictures beside the
// build's resources folder.
#include "platform/Canvas.h"
#include "platform/ResourcesFolder.h"
#include "platform/TabPanel.h"
#include "shell/AboutWindow.h"
#include "shell/HelpTexts.h"
#include "shell/HelpWindow.h"
#include "support/assets/Assets.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path WindowPictureFolder() {
    if (const char* dir = std::getenv("NUPORAN_RENDER_DIR"); dir && *dir) return dir;
    return std::filesystem::path(NUPORAN_BUILD_RESOURCES).parent_path() / "window-pictures";
}

class WindowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
        ASSERT_TRUE(IconPict()) << "the build has no rendered media";
    }
    void TearDown() override {
        ReleaseAboutWindow();
        ReleaseHelpWindow();
        platform::ResourcesFolder::UseDefault();
    }

    // The window as it shows, once the toolkit has laid it out and painted it.
    static void Save(platform::Window& window, const std::string& name) {
        window.Show();
        QApplication::processEvents();
        const QImage image = window.Widget()->grab().toImage();
        EXPECT_EQ(image.width(), window.Width());
        const std::filesystem::path folder = WindowPictureFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
    }
};

TEST_F(WindowRenderTest, AboutWindowWithIconAndWithLogo) {
    class AboutWindow& about = AboutWindow();
    Save(about, "about.png");
    about.AppIcon_MouseEnter(about.AppIcon());
    Save(about, "about-logo.png");
    about.Close();
}

TEST_F(WindowRenderTest, EveryHelpTab) {
    class HelpWindow& help = HelpWindow();
    for (int tab = 0; tab < HelpTexts::kTabCount; ++tab) {
        help.TabPanel1().SetValue(tab);
        Save(help, "help-" + std::to_string(tab + 1) + ".png");
    }
    help.Close();
}

} // namespace
