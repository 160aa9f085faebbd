/*
 * Joins a tab bar to a stack of page widgets, and hands them to the rest of the program as one
 * control. Each appended caption adds a hidden page as large as the panel and a tab. The bar's
 * currentChanged signal drives Show, so only the current page is visible. Place moves a control
 * onto a page by reparenting its widget, and PageOf finds that page again from the widget's
 * parent.
 */
#include "platform/TabPanel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

namespace platform {

namespace {

// The tab row's height, which window layouts count on for what they place below it; it holds
// captions of up to 12 pixels.
constexpr int kTabHeight = 22;

// Keeps Qt's own widths for the tabs but fixes the height of every tab.
class TabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(kTabHeight);
        return size;
    }
    QSize minimumTabSizeHint(int index) const override {
        QSize size = QTabBar::minimumTabSizeHint(index);
        size.setHeight(kTabHeight);
        return size;
    }
};

} // namespace

// The tabs on top, the pages beneath them, each page as large as the whole panel so that a
// control keeps the same place relative to the panel on every page; the frame is painted under
// the pages.
class TabPanelWidget : public QWidget {
public:
    // The base line is off because paintEvent draws the panel's own frame under the tabs.
    TabPanelWidget() : bar_(new TabBar(this)) {
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        bar_->setUsesScrollButtons(false);
        QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int page) { Show(page); });
    }

    QTabBar& Bar() const { return *bar_; }
    const std::vector<QWidget*>& Pages() const { return pages_; }

    void AppendPage(const QString& caption) {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        page->hide();
        pages_.push_back(page);
        // A page made later stacks above the bar; raising the bar keeps the tabs visible and
        // clickable over the full-size pages.
        bar_->raise();
        // The first tab selects itself and shows its page.
        bar_->addTab(caption);
        Show(bar_->currentIndex());
    }

protected:
    // Pages follow the whole panel's size; the bar spans the width at the height of its own hint.
    void resizeEvent(QResizeEvent*) override {
        bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
        for (QWidget* page : pages_) page->setGeometry(rect());
    }

    // A new font changes the bar's size hint, so the bar is placed again before the base class
    // handles the event.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame starts one pixel above the bar's bottom edge: with a 22-pixel hint, at row 21.
        const int top = bar_->sizeHint().height() - 1;
        frame.rect = QRect(0, top, width(), height() - top);
        frame.shape = QTabBar::RoundedNorth;
        frame.tabBarSize = bar_->sizeHint();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }

private:
    // A current index of -1 hides every page.
    void Show(int current) {
        for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
            pages_[static_cast<std::size_t>(i)]->setVisible(i == current);
        }
    }

    QTabBar* bar_;
    std::vector<QWidget*> pages_;
};

TabPanel::TabPanel() : WidgetControl(std::make_unique<TabPanelWidget>()) {}

// The cast holds because the constructor always gives this control a TabPanelWidget.
TabPanelWidget& TabPanel::PanelWidget() const { return static_cast<TabPanelWidget&>(*Widget()); }

void TabPanel::AppendTab(const std::string& caption) {
    PanelWidget().AppendPage(QString::fromStdString(caption));
}

int TabPanel::TabCount() const { return PanelWidget().Bar().count(); }

std::string TabPanel::Caption(int page) const {
    return PanelWidget().Bar().tabText(page).toStdString();
}

int TabPanel::Value() const { return PanelWidget().Bar().currentIndex(); }

void TabPanel::SetValue(int page) {
    if (page >= 0 && page < TabCount()) PanelWidget().Bar().setCurrentIndex(page);
}

void TabPanel::Place(WidgetControl& control, int page) {
    if (page < 0 || page >= TabCount()) return;
    const int left = control.Left();
    const int top = control.Top();
    const bool visible = control.Visible();
    // The place and visibility are read before this call because QWidget::setParent hides the
    // widget; SetBounds and SetVisible then restore both under the new parent.
    control.Widget()->setParent(PanelWidget().Pages()[static_cast<std::size_t>(page)]);
    control.SetBounds(left, top, control.Width(), control.Height());
    control.SetVisible(visible);
}

// A control that was never placed has a parent that is no page, so it gets -1.
int TabPanel::PageOf(const WidgetControl& control) const {
    const auto& pages = PanelWidget().Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (control.Widget()->parentWidget() == pages[i]) return static_cast<int>(i);
    }
    return -1;
}

} // namespace platform
