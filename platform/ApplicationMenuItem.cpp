/*
 * Gives the About item Qt's About menu role when it is constructed.
 */
#include "platform/ApplicationMenuItem.h"

#include <QAction>

namespace platform {

ApplicationMenuItem::ApplicationMenuItem() { Action()->setMenuRole(QAction::AboutRole); }

} // namespace platform
