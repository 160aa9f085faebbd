// The tab panel control: a row of tabs, 22 pixels high, over a framed area, one page per tab, one
// page showing at a time. Controls of the window are placed on a page; they show only while their page does, and
// keep their place in the window's coordinates. A control that lies inside another control of a
// page (a picture inside a frame) belongs to that control's page: place it there too.
#pragma once

#include <string>
#include <vector>

#include "platform/WidgetControl.h"

class QTabBar;

namespace platform {

class TabPanelWidget;

class TabPanel : public WidgetControl {
public:
    TabPanel();

    // Adds a page at the end, with its tab's caption.
    void AppendTab(const std::string& caption);
    int TabCount() const;
    std::string Caption(int page) const;

    // The page that shows, counted from 0; -1 while the panel has none.
    int Value() const;
    // Shows that page; a page the panel does not have is ignored.
    void SetValue(int page);

    // Moves a control of the window onto a page, in the same place in the window; placing it on a
    // page the panel does not have does nothing.
    void Place(WidgetControl& control, int page);
    // The page the control was placed on, or -1.
    int PageOf(const WidgetControl& control) const;

private:
    TabPanelWidget& PanelWidget() const;
};

} // namespace platform
