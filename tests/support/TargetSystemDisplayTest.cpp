#include "support/TargetSystemDisplay.h"

#include "platform/ResourcesFolder.h"
#include "platform/Window.h"

#include "common/TempFolder.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Five 16 x 8 badges in a column. The fifth has a colour of its own at every pixel; the others
// are flat colours that appear nowhere in it.
QImage BadgeColumn() {
    QImage image(16, 40, QImage::Format_RGB32);
    for (int cell = 0; cell < 5; ++cell) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                image.setPixel(x, cell * 8 + y,
                               cell == 4 ? qRgb(x * 15, y * 30, 200) : qRgb(40 * cell, 250, 0));
            }
        }
    }
    return image;
}

QImage Shot(platform::Window& window) {
    return window.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The picture cache never forgets a loaded picture, so the missing case comes first.
TEST(TargetSystemDisplay, ShowsExactlyTheFifthBadgeWhereverItLies) {
    testutil::TempFolder media;
    platform::ResourcesFolder::SetFolder(media.Path());

    platform::Window window;
    window.SetFixedSize(220, 40);
    auto badge = std::make_shared<TargetSystemDisplay>();
    badge->SetBounds(180, 3, 16, 8);
    window.AddControl(badge);

    // Without the picture: a frame, and nothing of what lay there before.
    const QImage blank = Shot(window);
    for (int y = 3; y < 11; ++y) {
        EXPECT_EQ(blank.pixel(180, y), qRgb(128, 128, 128)) << y;
        EXPECT_EQ(blank.pixel(195, y), qRgb(128, 128, 128)) << y;
    }
    EXPECT_EQ(blank.pixel(186, 6), qRgb(232, 232, 232));

    ASSERT_TRUE(
        BadgeColumn().save(QString::fromStdString((media / "TargetSystemPict.png").string())));
    for (const QPoint at : {QPoint(180, 3), QPoint(0, 0), QPoint(37, 29)}) {
        badge->SetBounds(at.x(), at.y(), 16, 8);
        const QImage shot = Shot(window);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(shot.pixel(at.x() + x, at.y() + y), qRgb(x * 15, y * 30, 200))
                    << "pixel " << x << "," << y << " of the badge at " << at.x() << "," << at.y();
            }
        }
    }
    platform::ResourcesFolder::UseDefault();
}
