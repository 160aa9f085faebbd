// The target-system badge: a 16 x 8 canvas showing which system this build is for.
//
// TargetSystemPict holds one 16 x 8 badge per system, stacked in a column; this build is the
// fifth. Without that picture the badge shows an empty grey frame instead.
#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/Graphics.h"

class TargetSystemDisplay : public platform::Canvas {
public:
    TargetSystemDisplay();

    void Event_Paint(platform::Graphics& g) override;
    std::string VersionInfo() const;
};
