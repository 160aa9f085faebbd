/*
 * Checks how cursors are read from PNG files. MouseCursor::Open takes the hot spot from the
 * picture's "hotspot" text, uses the centre when that text is absent or malformed, and clamps it
 * into the picture. It keeps clear pixels clear, and gives no cursor for missing, damaged, empty,
 * folder or oversized files. ResourceFile::GetCursor finds a number's <number>.png in the cursors
 * subfolder of the folder set through ResourcesFolder.
 */
#include "platform/Application.h"
#include "platform/MouseCursor.h"
#include "platform/ResourceFile.h"
#include "platform/ResourcesFolder.h"

#include "common/TempFolder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using platform::MouseCursor;
using platform::ResourcesFolder;

namespace {

// A cursor file of the given size; the hot spot text is left out when it is none.
void WriteCursor(const std::filesystem::path& file, int width, int height,
                 const std::optional<std::string>& hotspot) {
    // Opaque black with one fully clear top-left pixel, which ClearPixelsStayClear checks.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    // The hot spot is stored as PNG text under the key "hotspot".
    if (hotspot) image.setText(QStringLiteral("hotspot"), QString::fromStdString(*hotspot));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
}

} // namespace

TEST(CursorFile, HotSpotIsReadFromTheFileAndKeptInsideThePicture) {
    testutil::TempFolder folder;
    struct Case {
        std::optional<std::string> hotspot;
        int x;
        int y;
    };
    // A 16 x 12 cursor: its centre is (8, 6).
    const Case cases[] = {
        {"3,5", 3, 5}, {" 15 , 11 ", 15, 11}, {std::nullopt, 8, 6}, {"", 8, 6},     {"7", 8, 6},
        {"a,b", 8, 6}, {"1,2,3", 8, 6},       {"40,2", 15, 2},      {"-4,7", 0, 7}, {"2,99", 2, 11},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto file = folder / ("cursor" + std::to_string(n++) + ".png");
        WriteCursor(file, 16, 12, c.hotspot);
        const auto cursor = MouseCursor::Open(file);
        ASSERT_TRUE(cursor) << c.hotspot.value_or("(none)");
        EXPECT_EQ(cursor->HotX(), c.x) << c.hotspot.value_or("(none)");
        EXPECT_EQ(cursor->HotY(), c.y) << c.hotspot.value_or("(none)");
        EXPECT_EQ(cursor->Cursor().hotSpot(), QPoint(c.x, c.y));
        EXPECT_EQ(cursor->Width(), 16);
        EXPECT_EQ(cursor->Height(), 12);
    }
}

TEST(CursorFile, ClearPixelsStayClear) {
    testutil::TempFolder folder;
    WriteCursor(folder / "c.png", 8, 8, "0,0");
    const auto cursor = MouseCursor::Open(folder / "c.png");
    ASSERT_TRUE(cursor);
    const QImage shown = cursor->Cursor().pixmap().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(4, 4)), 255);
}

TEST(CursorFile, MissingOrDamagedFileIsNoCursor) {
    testutil::TempFolder folder;
    // A valid PNG signature followed by no picture data.
    testutil::WriteFile(folder / "damaged.png", "\x89PNG\r\n\x1a\n but nothing more");
    testutil::WriteFile(folder / "empty.png", "");
    std::filesystem::create_directory(folder / "folder.png");
    for (const char* name : {"missing.png", "damaged.png", "empty.png", "folder.png"}) {
        EXPECT_FALSE(MouseCursor::Open(folder / name)) << name;
    }
}

TEST(ResourceFile, CursorNumberNamesItsFileInTheCursorsFolder) {
    testutil::TempFolder media;
    WriteCursor(media / "cursors" / "168.png", 16, 16, "1,2");
    WriteCursor(media / "cursors" / "169.png", 24, 20, "5,6");
    // A matching name outside cursors/ is not found, so a lookup reads only that subfolder.
    WriteCursor(media / "170.png", 16, 16, "0,0"); // not in the cursors folder
    const platform::ResourceFile resources;

    ResourcesFolder::SetFolder(media.Path());
    const auto c168 = resources.GetCursor(168);
    const auto c169 = resources.GetCursor(169);
    ASSERT_TRUE(c168);
    ASSERT_TRUE(c169);
    EXPECT_EQ(c168->Width(), 16);
    EXPECT_EQ(c168->HotY(), 2);
    EXPECT_EQ(c169->Width(), 24);
    EXPECT_EQ(c169->HotY(), 6);
    EXPECT_FALSE(resources.GetCursor(170));
    EXPECT_FALSE(resources.GetCursor(-168));

    // With no folder set, no cursor is found. UseDefault comes last so that later tests do not see
    // this test's folder setting.
    ResourcesFolder::SetFolder(std::nullopt);
    EXPECT_FALSE(resources.GetCursor(168));
    ResourcesFolder::UseDefault();
}

// A picture beyond a cursor's sane size is no cursor either: the window system would be asked to
// make a cursor of millions of pixels.
TEST(CursorFile, OversizedPictureIsNoCursor) {
    testutil::TempFolder folder;
    struct Case {
        int width;
        int height;
        bool cursor;
    };
    // 256 pixels on each side is still accepted; one more pixel in either direction is refused.
    const Case cases[] = {{256, 256, true}, {257, 8, false}, {8, 257, false}, {3000, 3000, false}};
    for (const Case& c : cases) {
        const auto file =
            folder / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        WriteCursor(file, c.width, c.height, "0,0");
        EXPECT_EQ(MouseCursor::Open(file) != nullptr, c.cursor) << c.width << " x " << c.height;
    }
}
