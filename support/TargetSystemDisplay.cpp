#include "support/TargetSystemDisplay.h"

#include "support/assets/Assets.h"

namespace {

constexpr int BadgeWidth = 16;
constexpr int BadgeHeight = 8;
// Top of this build's cell in TargetSystemPict.
constexpr int BadgeTop = 32;

} // namespace

TargetSystemDisplay::TargetSystemDisplay() {
    SetBounds(0, 0, BadgeWidth, BadgeHeight);
}

void TargetSystemDisplay::Event_Paint(platform::Graphics& g) {
    if (const platform::PicturePtr badges = TargetSystemPict()) {
        g.DrawPicture(*badges, 0, 0, BadgeWidth, BadgeHeight, 0, BadgeTop, BadgeWidth, BadgeHeight);
        return;
    }
    // The media are missing: a blank badge rather than whatever the window held there.
    g.SetForeColor(platform::RGB(128, 128, 128));
    g.FillRect(0, 0, BadgeWidth, BadgeHeight);
    g.SetForeColor(platform::RGB(232, 232, 232));
    g.FillRect(1, 1, BadgeWidth - 2, BadgeHeight - 2);
}

std::string TargetSystemDisplay::VersionInfo() const {
    return "2011-12-22,1";
}
