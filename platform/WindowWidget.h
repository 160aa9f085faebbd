// The Qt widget behind a Window.
#pragma once

#include <QWidget>

namespace platform {

class Window;

class WindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(Window& owner);

    Window& Owner() const { return owner_; }

private:
    Window& owner_;
};

} // namespace platform
