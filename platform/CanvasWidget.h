// The Qt widget behind a Canvas: it forwards paint and mouse events to its control.
#pragma once

#include <QWidget>

namespace platform {

class Canvas;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(Canvas& owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Canvas& owner_;
};

} // namespace platform
