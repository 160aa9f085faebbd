// The main window with its Game menu open, written as a PNG file for people to look at
// (game-menu.png beside the board pictures). On a real display (Xvfb) the picture is taken from
// the screen; on the offscreen platform the window and the open menu are drawn into one picture.
#include "platform/MenuBar.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "shell/Menu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path RenderFolder() {
    if (const char* dir = std::getenv("NUPORAN_RENDER_DIR"); dir && *dir) return dir;
    return std::filesystem::path(NUPORAN_BUILD_RESOURCES).parent_path() / "board-pictures";
}

TEST(MenuRender, TheOpenGameMenu) {
    platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
    platform::RecordingSoundOutput sounds;
    {
        Appl app;
        app.Open();
        class MainWindow& window = MainWindow();
        QWidget* top = window.Widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        auto* bar = top->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QAction* title = window.UntitledMenu1().Action();
        QMenu* menu = window.UntitledMenu1().Submenu();
        ASSERT_NE(menu, nullptr);
        // Opened as a click on its title opens it: below the title, after the enabling pass.
        bar->setActiveAction(title);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(200);
        EXPECT_TRUE(window.GameMenuStart().Enabled());
        EXPECT_EQ(window.GameMenuTurn0().Text(), "先手：赤（人間）");

        QImage picture;
        const QRect area = top->frameGeometry().united(menu->geometry()).adjusted(-8, -8, 8, 8);
        if (QGuiApplication::platformName() == "xcb") {
            QScreen* screen = top->screen();
            picture =
                screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        } else {
            picture = QImage(area.size(), QImage::Format_RGB32);
            picture.fill(Qt::darkGray);
            QPainter painter(&picture);
            painter.drawPixmap(top->geometry().topLeft() - area.topLeft(), top->grab());
            painter.drawPixmap(menu->geometry().topLeft() - area.topLeft(), menu->grab());
        }
        menu->hide();
        const std::filesystem::path folder = RenderFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "game-menu.png";
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
        window.Close();
        app.Close();
    }
    ReleaseMainWindow();
    platform::ResourcesFolder::UseDefault();
}

} // namespace
