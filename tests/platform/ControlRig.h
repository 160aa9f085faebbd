// A shown window to place standard controls on, so that tests can drive them through the
// toolkit's own mouse and key events as a person would.
#pragma once

#include "platform/Window.h"

#include <QCoreApplication>

#include <memory>

class ControlRig {
public:
    ControlRig() {
        window.SetFixedSize(500, 320);
        window.Show();
    }

    // Places a control of the kind at the bounds, with the window's text size.
    template <typename T>
    std::shared_ptr<T> Place(int left, int top, int width, int height) {
        auto control = std::make_shared<T>();
        control->SetBounds(left, top, width, height);
        control->SetTextSize(12);
        window.AddControl(control);
        // Lets the shown control lay itself out before it is looked at or clicked.
        QCoreApplication::processEvents();
        return control;
    }

    platform::Window window;
};
