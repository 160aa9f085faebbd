// The Qt widget behind a Window: it hands the window system's close requests, activation and
// the key and mouse presses that no control took to the window, which decides, and has the
// window lay out its menu bar and content on resize.
#pragma once

#include <QWidget>

namespace platform {

class Window;

class WindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit WindowWidget(Window& owner);

    Window& Owner() const { return owner_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Window& owner_;
};

} // namespace platform
