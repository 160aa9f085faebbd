/*
 * Checks OffscreenCanvas by driving a subclass that records its hooks and paints a known picture:
 * a red top-left quarter on blue. Each test sets bounds, then creates or disposes the offscreen
 * picture, then inspects depth, size, hook order or the pixels delivered to a QImage. The tests
 * also cover point tests, pointer coordinates and position scaling between the control and a
 * picture of a different size. One test uses a real window and an event filter to show that
 * creating the picture repaints the control by itself.
 */
#include "support/OffscreenCanvas.h"

#include "platform/Pointer.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using platform::RGB;

namespace {

// Records the hooks in the order they run and paints a recognisable picture: a red square in
// the top-left quarter, the rest blue.
class RecordingCanvas : public OffscreenCanvas {
public:
    // Hook names in call order; the tests compare the whole sequence, so each hook must push
    // exactly once per call.
    std::vector<std::string> calls;

    // A picture is only made at this size when both values are non-zero; otherwise it follows the
    // control's bounds (see FixedSizeNeedsBothDimensions).
    void SetFixed(int w, int h) { ItsFixedWidth = w, ItsFixedHeight = h; }
    int Depth() const { return ItsDepth; }
    int PictureWidth() const { return ItsWidth; }
    int PictureHeight() const { return ItsHeight; }
    int FixedWidth() const { return ItsFixedWidth; }
    // False without graphics, so the check is meaningful after disposal too.
    bool OldRenderer() const { return OffscreenGraphics && OffscreenGraphics->UseOldRenderer; }
    // Reports 0 when no picture exists, letting the depth tests tell "not made" apart from any
    // real depth.
    int PictureDepth() const { return OffscreenPicture ? OffscreenPicture->Depth() : 0; }

protected:
    void Initialize() override { calls.push_back("Initialize"); }
    void OffscreenCreated() override { calls.push_back("OffscreenCreated"); }
    void OffscreenDisposed() override { calls.push_back("OffscreenDisposed"); }
    // The red square spans ItsWidth / 2 by ItsHeight / 2, so for a 20 x 10 picture it covers x
    // 0..9 and y 0..4.
    void PaintOffscreen() override {
        calls.push_back("PaintOffscreen");
        OffscreenGraphics->SetForeColor(RGB(0, 0, 255));
        OffscreenGraphics->FillRect(0, 0, ItsWidth, ItsHeight);
        OffscreenGraphics->SetForeColor(RGB(255, 0, 0));
        OffscreenGraphics->FillRect(0, 0, ItsWidth / 2, ItsHeight / 2);
    }
};

QImage Paint(platform::Canvas& canvas) {
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
    // Filled black first so that white pixels can only come from the canvas itself, for example
    // its no-picture background.
    image.fill(Qt::black);
    QPainter painter(&image);
    canvas.DeliverPaint(painter);
    return image;
}

} // namespace

TEST(OffscreenCanvas, OpenRunsInitializeThenCreated) {
    RecordingCanvas canvas;
    canvas.Created = [&] { canvas.calls.push_back("Created"); };
    canvas.Event_Open();
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"Initialize", "Created"}));

    // Without a Created handler, Event_Open still runs Initialize and skips the missing handler.
    RecordingCanvas bare; // no Created handler attached
    bare.Event_Open();
    EXPECT_EQ(bare.calls, (std::vector<std::string>{"Initialize"}));
}

TEST(OffscreenCanvas, DepthMapping) {
    // Pairs of requested and resulting depth: 1, 8, 16, 24 and 32 are kept, and any other value,
    // including 0 and negatives, becomes 32.
    const std::pair<int, int> cases[] = {{1, 1}, {8, 8}, {16, 16}, {24, 24}, {32, 32},
                                         {12, 32}, {0, 32}, {-8, 32}};
    for (auto [asked, made] : cases) {
        RecordingCanvas canvas;
        canvas.SetBounds(0, 0, 20, 10);
        // The second argument selects the old renderer for even depths, so 1 checks false and -8
        // checks true.
        canvas.CreateOffscreen(asked, asked % 2 == 0);
        EXPECT_EQ(canvas.Depth(), made) << asked;
        EXPECT_EQ(canvas.PictureDepth(), made) << asked;
        EXPECT_EQ(canvas.OldRenderer(), asked % 2 == 0) << asked;
        EXPECT_TRUE(canvas.RefOffscreenAvail());
    }
}

// A second CreateOffscreen with no dispose between runs OffscreenCreated and PaintOffscreen again,
// and never OffscreenDisposed.
TEST(OffscreenCanvas, CreatingAgainRepeatsTheHooksWithoutDisposing) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 20, 10);
    canvas.CreateOffscreen(8, true);
    canvas.CreateOffscreen(8, true);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"OffscreenCreated", "PaintOffscreen",
                                                      "OffscreenCreated", "PaintOffscreen"}));
    canvas.DisposeOffscreen();
    EXPECT_EQ(canvas.calls.back(), "OffscreenDisposed");
    EXPECT_FALSE(canvas.RefOffscreenAvail());
    EXPECT_EQ(canvas.Depth(), 0);
    EXPECT_EQ(canvas.PictureWidth(), 0);
}

// Zero bounds make creation fail, and then neither OffscreenCreated nor PaintOffscreen runs.
TEST(OffscreenCanvas, AFailedCreationLeavesNoPictureAndRunsNoHook) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 0, 0); // a picture of no size cannot be made
    canvas.CreateOffscreen(32, false);
    EXPECT_FALSE(canvas.RefOffscreenAvail());
    EXPECT_EQ(canvas.Depth(), 0);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(OffscreenCanvas, PaintsWhiteWithoutAPicture) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 8, 6);
    // (7, 5) is the bottom-right pixel of the 8 x 6 control, so the whole area is painted white,
    // not left black.
    EXPECT_EQ(Paint(canvas).pixel(7, 5), qRgb(255, 255, 255));

    canvas.CreateOffscreen(32, true);
    EXPECT_EQ(Paint(canvas).pixel(0, 0), qRgb(255, 0, 0));
    canvas.DisposeOffscreen();
    EXPECT_EQ(Paint(canvas).pixel(0, 0), qRgb(255, 255, 255));
}

TEST(OffscreenCanvas, CopiesPixelForPixelThenStretchesWhenTheControlGrew) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 20, 10);
    canvas.CreateOffscreen(32, true);
    QImage same = Paint(canvas);
    // (9, 4) is the last red pixel and (10, 5) the first blue one, which shows a 1:1 copy.
    EXPECT_EQ(same.pixel(9, 4), qRgb(255, 0, 0));
    EXPECT_EQ(same.pixel(10, 5), qRgb(0, 0, 255));

    canvas.SetBounds(0, 0, 40, 20); // the picture stays 20 x 10 and is stretched
    EXPECT_EQ(canvas.PictureWidth(), 20);
    QImage grown = Paint(canvas);
    // At twice the size, source x = 17 / 2 = 8 and y = 7 / 2 = 3 fall in the red quarter, and (23,
    // 13) maps to (11, 6), which is blue.
    EXPECT_EQ(grown.pixel(17, 7), qRgb(255, 0, 0));
    EXPECT_EQ(grown.pixel(23, 13), qRgb(0, 0, 255));
    EXPECT_EQ(grown.pixel(39, 19), qRgb(0, 0, 255));
}

TEST(OffscreenCanvas, FixedSizeNeedsBothDimensions) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 30, 20);
    // A height of 0 voids the fixed size, so the picture takes the 30 x 20 bounds.
    canvas.SetFixed(100, 0);
    canvas.CreateOffscreen(32, false);
    EXPECT_EQ(canvas.PictureWidth(), 30);
    EXPECT_EQ(canvas.PictureHeight(), 20);

    canvas.SetFixed(100, 50);
    canvas.CreateOffscreen(32, false);
    EXPECT_EQ(canvas.PictureWidth(), 100);
    EXPECT_EQ(canvas.PictureHeight(), 50);
    canvas.DisposeOffscreen();
    // Disposing keeps the fixed size setting.
    EXPECT_EQ(canvas.FixedWidth(), 100);
}

TEST(OffscreenCanvas, PointInsideAndScaling) {
    RecordingCanvas canvas;
    canvas.SetBounds(0, 0, 384, 200);
    EXPECT_TRUE(canvas.IsPointIn(0, 0));
    EXPECT_TRUE(canvas.IsPointIn(383, 199));
    EXPECT_FALSE(canvas.IsPointIn(384, 0));
    EXPECT_FALSE(canvas.IsPointIn(-1, 0));
    EXPECT_FALSE(canvas.IsPointIn(0, 200));

    canvas.SetFixed(192, 100);
    canvas.CreateOffscreen(8, true);
    // With a 192 x 100 picture on a 384 x 200 control, positions are halved: 10 * 192 / 384 = 5.
    EXPECT_EQ(canvas.ScaledPosX(10), 5);
    // 383 * 192 / 384 = 191.5, truncated to 191.
    EXPECT_EQ(canvas.ScaledPosX(383), 191);
    EXPECT_EQ(canvas.ScaledPosY(199), 99);
    EXPECT_EQ(canvas.ScaledPosX(-3), -1); // truncation toward zero

    // Far positions scale without overflow; a picture larger than the control holds the result
    // to the range of an int.
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // Max * 192 / 384 is computed without overflow and gives Max / 2.
    EXPECT_EQ(canvas.ScaledPosX(Max), Max / 2);
    EXPECT_EQ(canvas.ScaledPosY(Min), Min / 2);
    canvas.SetFixed(768, 400);
    canvas.CreateOffscreen(8, true);
    EXPECT_EQ(canvas.ScaledPosX(1000), 2000);
    // Doubling Max would overflow, so the result is clamped to Max; Min is clamped likewise.
    EXPECT_EQ(canvas.ScaledPosX(Max), Max);
    EXPECT_EQ(canvas.ScaledPosY(Min), Min);

    // Zero bounds leave nothing to divide by, and scaling then answers 0.
    canvas.SetBounds(0, 0, 0, 0);
    EXPECT_EQ(canvas.ScaledPosX(10), 0);
    EXPECT_EQ(canvas.ScaledPosY(10), 0);
}

TEST(OffscreenCanvas, MouseInControlCoordinates) {
    platform::Window window;
    auto canvas = std::make_shared<RecordingCanvas>();
    canvas->SetBounds(30, 40, 100, 100);
    window.AddControl(canvas);
    platform::Pointer::SetSource([](const platform::Window*) {
        // The fake pointer at (35, 47) minus the control origin (30, 40) gives the local (5, 7).
        return platform::PointerState{35, 47, false};
    });
    EXPECT_EQ(canvas->GetMouseLocalX(), 5);
    EXPECT_EQ(canvas->GetMouseLocalY(), 7);
    // Clears the fake pointer source so later tests are not affected.
    platform::Pointer::SetSource({});
}

// Making the picture shows it: the control is repainted from it without anyone asking.
TEST(OffscreenCanvas, CreatingThePictureRepaintsTheControl) {
    // Counts paint events reaching the widget and never swallows them.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    platform::Window window;
    auto canvas = std::make_shared<RecordingCanvas>();
    canvas->SetBounds(0, 0, 100, 100);
    window.AddControl(canvas);
    window.Show();
    PaintCounter counter;
    canvas->Widget()->installEventFilter(&counter);
    // Flushes the paints queued by Show, so that the count starts from a quiet widget.
    QCoreApplication::processEvents();
    const int before = counter.paints;
    // A second flush must add nothing; otherwise the later increase would prove nothing.
    QCoreApplication::processEvents();
    ASSERT_EQ(counter.paints, before) << "nothing asked for a repaint";
    canvas->CreateOffscreen(32, false);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, before);
    window.Close();
}

TEST(OffscreenCanvas, Version) { EXPECT_EQ(RecordingCanvas().VersionInfo(), "2012-05-03,1"); }
