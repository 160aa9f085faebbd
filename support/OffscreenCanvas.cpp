/*
 * Keeps one offscreen picture that a subclass paints, and shows it in the control by copying it or
 * stretching it. CreateOffscreen sizes the picture to the fixed size or the control's size, calls
 * OffscreenCreated and PaintOffscreen, and asks for a repaint. DisposeOffscreen drops the picture
 * and calls OffscreenDisposed. Until a picture exists PaintCanvas fills white, and ScaledPosX/Y
 * map control points to picture points.
 */
#include "support/OffscreenCanvas.h"

#include "platform/Window.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void OffscreenCanvas::Event_Open() {
    // Initialize runs before the Created handler, so a handler sees whatever Initialize set up.
    Initialize();
    if (Created) Created();
}

void OffscreenCanvas::Event_Paint(platform::Graphics& g) { PaintCanvas(g); }

void OffscreenCanvas::CreateOffscreen(int depth, bool oldRenderer) {
    // Depths 1, 8, 16 and 24 are kept; any other value gives 32.
    ItsDepth = (depth == 1 || depth == 8 || depth == 16 || depth == 24) ? depth : 32;
    // The fixed size is used only when both sides are positive; otherwise the picture takes the
    // control's size at this moment.
    if (ItsFixedWidth > 0 && ItsFixedHeight > 0) {
        ItsWidth = ItsFixedWidth;
        ItsHeight = ItsFixedHeight;
    } else {
        ItsWidth = Width();
        ItsHeight = Height();
    }
    OffscreenPicture = platform::Picture::Create(ItsWidth, ItsHeight, ItsDepth);
    if (!OffscreenPicture) {
        OffscreenGraphics = nullptr;
        IsOffscreenAveil = false;
        // With the sizes at 0, ScaledPosX/Y return 0 and PaintCanvas fills white.
        ItsWidth = ItsHeight = ItsDepth = 0;
        return;
    }
    OffscreenGraphics = &OffscreenPicture->GetGraphics();
    OffscreenGraphics->UseOldRenderer = oldRenderer;
    IsOffscreenAveil = true;
    OffscreenCreated();
    PaintOffscreen();
    RefreshPicture(false);
}

void OffscreenCanvas::RefreshPicture(bool updateNow) {
    Refresh(false);
    if (updateNow && GetWindow()) GetWindow()->UpdateNow();
}

void OffscreenCanvas::RefreshPictureArea(const platform::DrawnArea& area) {
    if (area.Empty()) return;
    // The area is in picture coordinates, which match control coordinates only when the two sizes
    // agree.
    if (ItsWidth == Width() && ItsHeight == Height()) {
        RefreshRect(area.X, area.Y, area.Width, area.Height, false);
    } else {
        RefreshPicture(false);
    }
}

void OffscreenCanvas::DisposeOffscreen() {
    ItsDepth = 0;
    ItsWidth = ItsHeight = 0;
    OffscreenGraphics = nullptr;
    OffscreenPicture.reset();
    IsOffscreenAveil = false;
    OffscreenDisposed();
}

std::string OffscreenCanvas::VersionInfo() const { return "2012-05-03,1"; }

bool OffscreenCanvas::RefOffscreenAvail() const { return IsOffscreenAveil; }

int OffscreenCanvas::GetMouseLocalX() const { return MouseX() - Left(); }

int OffscreenCanvas::GetMouseLocalY() const { return MouseY() - Top(); }

namespace {

// position * picture / control, formed in 64 bits (the product of two large ints overflows an
// int) and held to the range of an int, which a picture larger than its control can leave.
int Scaled(int position, int picture, int control) {
    if (control == 0) return 0;
    // Example: a control 200 wide over a picture 400 wide maps position 50 to 50*400/200 = 100.
    const std::int64_t scaled = std::int64_t{position} * picture / control;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

} // namespace

int OffscreenCanvas::ScaledPosX(int x) const { return Scaled(x, ItsWidth, Width()); }

int OffscreenCanvas::ScaledPosY(int y) const { return Scaled(y, ItsHeight, Height()); }

bool OffscreenCanvas::IsPointIn(int x, int y) const {
    return x >= 0 && x < Width() && y >= 0 && y < Height();
}

void OffscreenCanvas::PaintCanvas(platform::Graphics& g) {
    if (!IsOffscreenAveil) {
        g.SetForeColor(platform::RGB(255, 255, 255));
        g.FillRect(0, 0, Width(), Height());
    } else if (ItsWidth == Width() && ItsHeight == Height()) {
        g.DrawPicture(*OffscreenPicture, 0, 0);
    } else {
        g.DrawPicture(*OffscreenPicture, 0, 0, Width(), Height(), 0, 0, ItsWidth, ItsHeight);
    }
}
