/*
 * Composes a base picture with the normal or pushed looks of its buttons into one picture, and
 * turns forwarded mouse positions into button indexes. AddButton fills parallel per-button lists:
 * looks, a one-bit mask and an enabled flag. MouseTest and MakePicture walk these lists in index
 * order. MouseDown records the pressed button, MouseMove switches its pushed look as the pointer
 * leaves and returns, and MouseUp reports it only when released over it. Every redraw sets
 * IsPictureUpdated; GetPicture and PaintButton clear it.
 */
#include "support/ButtonPicture.h"

#include "platform/Pointer.h"

ButtonPicture::ButtonPicture(platform::PicturePtr base, int offsetX, int offsetY, int depth,
                             bool oldRenderer)
    : ItsBasePicture(std::move(base)), ItsPushedPicture(1), ItsMask(1), ButtonEnabled(1, false),
      ItsNormalPicture(1), OffsetX(offsetX), OffsetY(offsetY) {
    // Without a base picture the size stays 0 by 0, so every MouseTest misses.
    if (ItsBasePicture) {
        ItsWidth = ItsBasePicture->Width();
        ItsHeight = ItsBasePicture->Height();
    }
    // Depths 8 and 16 are kept; any other value, 0 included, gives 32.
    ItsDepth = (depth == 8 || depth == 16) ? depth : 32;
    ItsPicture = platform::Picture::Create(ItsWidth, ItsHeight, ItsDepth);
    if (ItsPicture) {
        ItsGraphics = &ItsPicture->GetGraphics();
        ItsGraphics->UseOldRenderer = oldRenderer;
    }
    MakePicture(-1);
    // Taken now so that the first MouseMove compares against the pointer's real state.
    CurrentMouse = platform::Pointer::Current(nullptr).ButtonDown;
}

platform::PicturePtr ButtonPicture::GetPicture() {
    IsPictureUpdated = false;
    return ItsPicture;
}

std::string ButtonPicture::VersionInfo() const { return "2012-05-23,1"; }

void ButtonPicture::AddButton(platform::PicturePtr normal, platform::PicturePtr pushed,
                              const platform::PicturePtr& mask) {
    const auto i = static_cast<std::size_t>(NumberOfButtons);
    // The lists start with one slot each, so the first button uses slot 0 and only later buttons
    // grow them.
    if (ItsNormalPicture.size() <= i) {
        ItsNormalPicture.resize(i + 1);
        ItsPushedPicture.resize(i + 1);
        ItsMask.resize(i + 1);
        ButtonEnabled.resize(i + 1);
    }
    ItsNormalPicture[i] = std::move(normal);
    ItsPushedPicture[i] = std::move(pushed);
    // A black-and-white copy of the mask, whatever its depth, so a hit test reads one pixel.
    ItsMask[i] = mask ? platform::Picture::Create(mask->Width(), mask->Height(), 1) : nullptr;
    if (ItsMask[i]) {
        platform::Graphics& g = ItsMask[i]->GetGraphics();
        g.UseOldRenderer = true;
        g.DrawPicture(*mask, 0, 0);
    }
    // A new button is neither drawn nor hit until ButtonEnable names its index.
    ButtonEnabled[i] = false;
    NumberOfButtons = NumberOfButtons + 1;
}

int ButtonPicture::MouseTest(int x, int y) const {
    const int lx = x - OffsetX;
    const int ly = y - OffsetY;
    if (lx < 0 || lx >= ItsWidth || ly < 0 || ly >= ItsHeight) return -1;
    // Where masks overlap, the lower index wins.
    for (int i = 0; i < NumberOfButtons; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!ButtonEnabled[n] || !ItsMask[n]) continue;
        // Outside a mask smaller than the base picture reads white: no hit.
        if (ItsMask[n]->Pixel(lx, ly).Value() < 0.5) return i;
    }
    return -1;
}

int ButtonPicture::MouseDown(int x, int y) {
    CurrentMouse = true;
    CurrentPosition = MouseTest(x, y);
    CurrentButton = CurrentPosition;
    MouseOnButton = CurrentButton >= 0;
    MakePicture(CurrentButton);
    return CurrentButton;
}

int ButtonPicture::MouseUp(int x, int y) {
    CurrentMouse = false;
    CurrentPosition = MouseTest(x, y);
    if (CurrentButton < 0) return -1;
    // Example: a press on 2 released over 3, or outside, gives -1; released over 2 it gives 2.
    const int result = CurrentPosition == CurrentButton ? CurrentButton : -1;
    CurrentButton = -1;
    MakePicture(-1);
    return result;
}

int ButtonPicture::MouseMove(int x, int y) {
    const bool previous = CurrentMouse;
    CurrentMouse = platform::Pointer::Current(nullptr).ButtonDown;
    CurrentPosition = MouseTest(x, y);
    if (CurrentButton < 0) {
        // A press that began outside every button, or one already seen, hovers over nothing.
        if (CurrentMouse && previous) return -1;
        return CurrentPosition;
    }
    // While a press is held, the pushed look follows the pointer: leaving the pressed button
    // redraws it normal, coming back redraws it pushed, and the pressed index is returned either
    // way.
    if (MouseOnButton && CurrentPosition != CurrentButton) {
        MakePicture(-1);
        MouseOnButton = false;
    } else if (!MouseOnButton && CurrentPosition == CurrentButton) {
        MakePicture(CurrentButton);
        MouseOnButton = true;
    }
    return CurrentButton;
}

void ButtonPicture::MakePicture(int pushed) {
    IsPictureUpdated = true;
    if (!ItsGraphics) return;
    // Each look is drawn at the origin over the whole base in index order, so later buttons paint
    // over earlier ones.
    if (ItsBasePicture) ItsGraphics->DrawPicture(*ItsBasePicture, 0, 0);
    for (int i = 0; i < NumberOfButtons; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!ButtonEnabled[n]) continue;
        const platform::PicturePtr& look = i == pushed ? ItsPushedPicture[n] : ItsNormalPicture[n];
        if (look) ItsGraphics->DrawPicture(*look, 0, 0);
    }
}

void ButtonPicture::ButtonEnable(int index) {
    SetEnabled(index, true);
}

void ButtonPicture::ButtonDisable(int index) {
    SetEnabled(index, false);
}

// An index that names no button slot is ignored: writing it would reach past the lists.
void ButtonPicture::SetEnabled(int index, bool enabled) {
    if (index < 0 || static_cast<std::size_t>(index) >= ButtonEnabled.size()) return;
    ButtonEnabled[static_cast<std::size_t>(index)] = enabled;
    // Redrawing with no pushed look also drops the pushed look of a press in progress.
    MakePicture(-1);
}

bool ButtonPicture::RefUpdated() const { return IsPictureUpdated; }

void ButtonPicture::PaintButton(platform::Graphics& g) {
    if (ItsPicture) g.DrawPicture(*ItsPicture, OffsetX, OffsetY);
    IsPictureUpdated = false;
}
