// The player-entry window with players and their match records, written as PNG files for people
// to look at: every caption, heading, name and level must show whole in its control.
//
// The pictures go to the folder named by NUPORAN_RENDER_DIR, else beside the build's resources
// folder: entry-window.png (a registered player and one of his records selected, "削除可"
// ticked) and entry-window-main.png (the main player selected).
#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "registry/GamePlayerEntryWindow.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path RenderFolder() {
    if (const char* dir = std::getenv("NUPORAN_RENDER_DIR"); dir && *dir) return dir;
    return std::filesystem::path(NUPORAN_BUILD_RESOURCES).parent_path();
}

class PictureWindow : public GamePlayerEntryWindow {
public:
    PictureWindow() {
        Open();
        DefineMacPlayer("Mac");
        DefineGameType("標準\r千鳥足");
        Registry.SetupRecords("0\t1\t5\r1\t0\t権兵衛\t0\r1\t1\t太郎\t1\r1\t2\t花子\t2\r"
                              "1\t3\t八兵衛\t3\r1\t5\t長谷川五郎左衛門\t3\r"
                              "2\t1\t0\t0\t12\t3\t1\r2\t0\t1\t0\t4\t10\t0\r2\t1\t-1\t1\t7\t7\t2\r"
                              "2\t2\t1\t1\t0\t1\t0\r2\t1\t5\t0\t103\t98\t12\r");
    }
};

void Save(platform::Window& window, const std::string& name) {
    window.Show();
    QApplication::processEvents();
    const QImage image = window.Widget()->grab().toImage();
    EXPECT_EQ(image.width(), 500);
    EXPECT_EQ(image.height(), 320);
    const std::filesystem::path file = RenderFolder() / name;
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

} // namespace

TEST(EntryWindowPicture, PlayersAndRecords) {
    PictureWindow window;
    window.Show();
    window.PlayerEntryBox()->SetListIndex(1);
    window.GameRecordBox()->SetListIndex(2);
    window.AllowDeleteCheck()->SetValue(true);
    ASSERT_EQ(window.GameRecordBox()->ListCount(), 5);
    Save(window, "entry-window.png");

    window.PlayerEntryBox()->SetListIndex(0);
    ASSERT_EQ(window.GameRecordBox()->ListCount(), 2);
    Save(window, "entry-window-main.png");
}
