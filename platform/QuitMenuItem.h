// The quit item: choosing it quits the application, closing every window, unless the item's
// name has a handler on the window in front or on the application that handles it first.
#pragma once

#include "platform/MenuItem.h"

namespace platform {

class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem();

    bool Event_Action() override;
};

} // namespace platform
