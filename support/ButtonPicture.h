// A set of picture buttons laid over one base picture. It is not a control: its owner forwards
// mouse positions in its own coordinates, repaints when RefUpdated says the look changed, and
// has the composed picture painted into its own drawing context at a fixed offset. One press is
// tracked from mouse-down to mouse-up; the pushed look shows only while the pointer stays over
// the pressed button. Masks hit where a pixel's brightness is below one half.
#pragma once

#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"

class ButtonPicture {
public:
    ButtonPicture(platform::PicturePtr base, int offsetX, int offsetY, int depth,
                  bool oldRenderer);

    platform::PicturePtr GetPicture();
    std::string VersionInfo() const;
    void AddButton(platform::PicturePtr normal, platform::PicturePtr pushed,
                   const platform::PicturePtr& mask);
    int MouseDown(int x, int y);
    int MouseUp(int x, int y);
    int MouseMove(int x, int y);
    // Indexes of no button are ignored.
    void ButtonEnable(int index);
    void ButtonDisable(int index);
    bool RefUpdated() const;
    void PaintButton(platform::Graphics& g);

protected:
    int MouseTest(int x, int y) const;
    void MakePicture(int pushed);

    platform::PicturePtr ItsBasePicture;
    std::vector<platform::PicturePtr> ItsPushedPicture;
    std::vector<platform::PicturePtr> ItsMask;
    int NumberOfButtons = 0;
    platform::PicturePtr ItsPicture;
    platform::Graphics* ItsGraphics = nullptr;
    int ItsWidth = 0;
    int ItsHeight = 0;
    int ItsDepth = 0;
    int CurrentButton = -1;
    std::vector<bool> ButtonEnabled;
    bool MouseOnButton = false;
    std::vector<platform::PicturePtr> ItsNormalPicture;
    bool IsPictureUpdated = false;
    int OffsetX = 0;
    int OffsetY = 0;
    int CurrentPosition = -1;
    bool CurrentMouse = false;

private:
    void SetEnabled(int index, bool enabled);
};
