// A double-buffered canvas control. A subclass draws the whole scene into one offscreen picture
// (PaintOffscreen) whenever its state changes; painting the control only copies that picture,
// stretched when the control's size differs from it. Created takes the place of the Open event.
#pragma once

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/DrawingList.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

class OffscreenCanvas : public platform::Canvas {
public:
    // Raised by Event_Open right after Initialize, when a handler is attached.
    std::function<void()> Created;

    void Event_Open() override;
    void Event_Paint(platform::Graphics& g) override;
    // Makes (or makes again) the offscreen picture at the given depth and paints it once.
    void CreateOffscreen(int depth, bool oldRenderer);
    void DisposeOffscreen();
    std::string VersionInfo() const;
    bool RefOffscreenAvail() const;
    // The pointer in control coordinates.
    int GetMouseLocalX() const;
    int GetMouseLocalY() const;
    // A control coordinate as a picture coordinate.
    int ScaledPosX(int x) const;
    int ScaledPosY(int y) const;
    bool IsPointIn(int x, int y) const;

protected:
    virtual void PaintOffscreen() {}
    void RefreshPicture(bool updateNow);
    // Asks for a repaint of the part of the control that shows that area of the picture (the
    // whole control where the picture is stretched over it); none for an empty area.
    void RefreshPictureArea(const platform::DrawnArea& area);
    virtual void Initialize() {}
    virtual void OffscreenCreated() {}
    virtual void OffscreenDisposed() {}
    virtual void PaintCanvas(platform::Graphics& g);

    platform::PicturePtr OffscreenPicture;
    platform::Graphics* OffscreenGraphics = nullptr;
    int ItsWidth = 0;
    int ItsHeight = 0;
    int ItsDepth = 0;
    bool IsOffscreenAveil = false;
    int ItsFixedWidth = 0;
    int ItsFixedHeight = 0;
};
