// The application-menu item (the About item): where a platform has an application menu it may
// show the item there; here it stays in the menu it was appended to and behaves as any item.
#pragma once

#include "platform/MenuItem.h"

namespace platform {

class ApplicationMenuItem : public MenuItem {
public:
    ApplicationMenuItem();
};

} // namespace platform
