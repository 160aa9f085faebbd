// The About and help windows as the help menu's two commands show them, with the main window
// behind them, and what the process lets go of at its end.
#include "common/TempFolder.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/Rectangle.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "platform/TabPanel.h"
#include "platform/TextArea.h"
#include "registry/GamePlayerEntryWindow.h"
#include "shell/AboutWindow.h"
#include "shell/Appl.h"
#include "shell/FileTypes.h"
#include "shell/FinalReleases.h"
#include "shell/HelpTexts.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/Menu.h"
#include "support/TargetSystemDisplay.h"
#include "support/assets/Assets.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QAction>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void PressKey(QWidget* widget, int key, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, int x, int y) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void PointerEnters(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void PointerLeaves(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// A person opens the menus (which runs the enabling pass) and picks the item; false when it is
// not offered.
bool Pick(const std::string& name) {
    platform::MenuBar::ForceEnablingPass();
    platform::MenuItem* item = Menu()->FindItem(name);
    EXPECT_NE(item, nullptr) << name;
    if (!item || !item->Enabled()) return false;
    item->Action()->trigger();
    return true;
}

bool Offered(const std::string& name) {
    platform::MenuBar::ForceEnablingPass();
    return Menu()->FindItem(name)->Enabled();
}

// What the window manager does with a click on the window's minimise box.
void Minimize(platform::Window& window) {
    window.Widget()->setWindowState(window.Widget()->windowState() | Qt::WindowMinimized);
}

void BringToFront(platform::Window& window) {
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Widget()));
    ASSERT_EQ(platform::Window::Frontmost(), &window);
}

// The application with its main window, the build's media, and a modal wait that runs what the
// test wants done while the About window shows.
class HelpMenuTest : public ::testing::Test {
protected:
    testutil::TempFolder config;
    std::string savedConfig;
    std::unique_ptr<Appl> app;
    std::function<void(class AboutWindow&)> whileAboutShows;
    int modalShows = 0;

    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig = old;
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
        platform::Window::SetModalWait([this](platform::Window& window) {
            ++modalShows;
            auto* about = dynamic_cast<class AboutWindow*>(&window);
            ASSERT_NE(about, nullptr);
            EXPECT_TRUE(window.IsModal());
            EXPECT_TRUE(window.Visible());
            if (whileAboutShows) whileAboutShows(*about);
        });
        app = std::make_unique<Appl>();
        app->Open();
        MainWindow();
    }

    void TearDown() override {
        platform::Window::SetModalWait({});
        if (!MainWindow().IsClosed()) MainWindow().Close();
        app->Close();
        app.reset();
        ReleaseMainWindow();
        ReleaseAboutWindow();
        ReleaseHelpWindow();
        platform::ResourcesFolder::UseDefault();
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }

    static int OpenWindowsOf(const std::function<bool(platform::Window*)>& kind) {
        int count = 0;
        for (int i = 0; i < platform::Window::WindowCount(); ++i) {
            if (kind(platform::Window::WindowAt(i))) ++count;
        }
        return count;
    }
    static int AboutWindows() {
        return OpenWindowsOf([](platform::Window* w) { return dynamic_cast<class AboutWindow*>(w); });
    }
    static int HelpWindows() {
        return OpenWindowsOf([](platform::Window* w) { return dynamic_cast<class HelpWindow*>(w); });
    }
};

TEST_F(HelpMenuTest, AboutWindowShowsNameNoticeIconAndBadge) {
    bool ran = false;
    whileAboutShows = [&](class AboutWindow& about) {
        ran = true;
        EXPECT_EQ(about.Title(), "ヌポランについて");
        EXPECT_EQ(about.Width(), 200);
        EXPECT_EQ(about.Height(), 80);
        EXPECT_TRUE(about.HasBackColor());
        EXPECT_EQ(about.BackColor(), platform::RGB(255, 255, 255));
        EXPECT_EQ(about.AppName().Text(), "ヌポラン 10.1.0");
        EXPECT_EQ(about.AppCopy().Text(), "© 2026 ヌポラン開発チーム");
        EXPECT_EQ(about.AppName().TextSize(), 12);
        EXPECT_EQ(about.AppIcon().Backdrop(), IconPict());
        EXPECT_TRUE(IconPict());
        struct Bounds {
            const platform::WidgetControl& control;
            int left, top, width, height;
        };
        for (const Bounds& b : {Bounds{about.AppName(), 64, 24, 100, 16},
                                Bounds{about.AppCopy(), 16, 56, 180, 16},
                                Bounds{about.AppIcon(), 16, 16, 32, 32},
                                Bounds{about.TheTargetSystemDisplay(), 180, 3, 16, 8}}) {
            EXPECT_EQ(b.control.Left(), b.left) << b.control.Name();
            EXPECT_EQ(b.control.Top(), b.top) << b.control.Name();
            EXPECT_EQ(b.control.Width(), b.width) << b.control.Name();
            EXPECT_EQ(b.control.Height(), b.height) << b.control.Name();
        }
        // Centred over the main window (give or take the window frame's few pixels).
        const QPoint offset =
            about.Widget()->geometry().center() - MainWindow().Widget()->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 6) << offset.x() << "," << offset.y();
        about.Close();
    };
    EXPECT_TRUE(app->_AppleAbout_Action());
    EXPECT_TRUE(ran);
}

// However often the command comes while the window shows, there is one About window; once it
// has closed, the next command makes a new one.
TEST_F(HelpMenuTest, OneAboutWindowAtATime) {
    class AboutWindow* first = nullptr;
    whileAboutShows = [&](class AboutWindow& about) {
        first = &about;
        EXPECT_EQ(&AboutWindow(), &about);
        EXPECT_EQ(&AboutWindow(), &about);
        EXPECT_EQ(AboutWindows(), 1);
        about.Close();
    };
    app->_AppleAbout_Action();
    EXPECT_EQ(AboutWindows(), 0);

    class AboutWindow* second = nullptr;
    whileAboutShows = [&](class AboutWindow& about) {
        second = &about;
        EXPECT_FALSE(about.IsClosed());
        EXPECT_EQ(AboutWindows(), 1);
        about.Close();
    };
    app->_AppleAbout_Action();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(modalShows, 2);
}

TEST_F(HelpMenuTest, AboutClosesOnAKeyOrAClickButNotOnAModifierAlone) {
    struct Case {
        const char* what;
        std::function<void(class AboutWindow&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"letter", [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_A, "a"); }, true},
        {"return", [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_Return, "\r"); }, true},
        {"escape", [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_Escape, ""); }, true},
        {"arrow", [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_Up, ""); }, true},
        {"function key", [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_F1, ""); }, true},
        {"click on the window", [](class AboutWindow& w) { Press(w.Widget(), 100, 70); }, true},
        {"click on the name", [](class AboutWindow& w) { Press(w.AppName().Widget(), 5, 5); },
         true},
        {"click on the icon", [](class AboutWindow& w) { Press(w.AppIcon().Widget(), 5, 5); },
         true},
        {"click on the badge",
         [](class AboutWindow& w) { Press(w.TheTargetSystemDisplay().Widget(), 2, 2); }, true},
        {"shift",
         [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_Shift, "", Qt::ShiftModifier); },
         false},
        {"control",
         [](class AboutWindow& w) {
             PressKey(w.Widget(), Qt::Key_Control, "", Qt::ControlModifier);
         },
         false},
        {"alt",
         [](class AboutWindow& w) { PressKey(w.Widget(), Qt::Key_Alt, "", Qt::AltModifier); },
         false},
        {"pointer over the icon", [](class AboutWindow& w) { PointerEnters(w.AppIcon().Widget()); },
         false},
    };
    for (const Case& c : cases) {
        bool closed = false;
        whileAboutShows = [&](class AboutWindow& about) {
            c.act(about);
            closed = about.IsClosed();
            about.Close();
        };
        app->_AppleAbout_Action();
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_FALSE(MainWindow().IsClosed()) << c.what;
    }
}

// The logo shows exactly while the pointer is over the icon, and a new window starts on the icon.
TEST_F(HelpMenuTest, IconShowsTheLogoOnlyWhileThePointerIsOverIt) {
    ASSERT_TRUE(IconPict());
    ASSERT_TRUE(ZentorikPict());
    ASSERT_NE(IconPict(), ZentorikPict());
    struct Step {
        bool enter;
        bool logo;
    };
    const std::vector<Step> steps = {{true, true},  {false, false}, {true, true}, {true, true},
                                     {false, false}, {false, false}, {true, true}};
    whileAboutShows = [&](class AboutWindow& about) {
        QWidget* icon = about.AppIcon().Widget();
        int n = 0;
        for (const Step& s : steps) {
            s.enter ? PointerEnters(icon) : PointerLeaves(icon);
            EXPECT_EQ(about.AppIcon().Backdrop(), s.logo ? ZentorikPict() : IconPict()) << n;
            ++n;
        }
        // Closed with the pointer still on the icon.
        PressKey(about.Widget(), Qt::Key_Space, " ");
    };
    app->_AppleAbout_Action();
    whileAboutShows = [&](class AboutWindow& about) {
        EXPECT_EQ(about.AppIcon().Backdrop(), IconPict());
        about.Close();
    };
    app->_AppleAbout_Action();
    EXPECT_EQ(modalShows, 2);
}

// Without a wait of the test's own, the About window runs its own event loop, in which the
// main window's timers go on; a key ends it.
TEST_F(HelpMenuTest, AboutReturnsOnceAKeyHasClosedItWhileTheGameTicksOn) {
    platform::Window::SetModalWait({});
    int ticksSeen = 0;
    bool rescued = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        class AboutWindow& about = AboutWindow();
        if (++ticksSeen == 3) PressKey(about.Widget(), Qt::Key_Q, "q");
    });
    closer.start(1);
    // The rescue goes with the test: left pending, it would end a later test's event loop.
    QTimer::singleShot(20000, &closer, [&] {
        rescued = true;
        QCoreApplication::exit(1);
    });
    EXPECT_TRUE(app->_AppleAbout_Action());
    closer.stop();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(ticksSeen, 3);
    EXPECT_EQ(AboutWindows(), 0);
}

// A window manager may draw a minimise box on the About window all the same. Its click closes
// the window as any click does: the modal showing ends and the main window answers again,
// instead of every other window waiting for a window that is not on the screen.
TEST_F(HelpMenuTest, MinimisingTheAboutWindowClosesItAndTheGameGoesOn) {
    platform::Window::SetModalWait({});
    bool rescued = false;
    QTimer::singleShot(0, [] { Minimize(AboutWindow()); });
    // The rescue goes with the test: left pending, it would end a later test's event loop.
    QObject rescue;
    QTimer::singleShot(20000, &rescue, [&] {
        rescued = true;
        AboutWindow().Close();
    });
    EXPECT_TRUE(app->_AppleAbout_Action());
    EXPECT_FALSE(rescued);
    EXPECT_EQ(AboutWindows(), 0);
    EXPECT_FALSE(MainWindow().IsClosed());
    BringToFront(MainWindow());
    EXPECT_TRUE(Offered("GameMenuStart"));
}

// A window the person minimised comes back from its menu item in front, with the focus: the help
// window from "ヌポランの説明...", the player-entry window from "対戦設定...".
TEST_F(HelpMenuTest, MinimisedWindowsComeBackFromTheirMenuItems) {
    struct Case {
        const char* item;
        std::function<platform::Window*()> window;
    };
    const auto entryWindow = []() -> platform::Window* {
        for (int i = 0; platform::Window* w = platform::Window::WindowAt(i); ++i) {
            if (dynamic_cast<GamePlayerEntryWindow*>(w)) return w;
        }
        return nullptr;
    };
    const Case cases[] = {
        {"HelpApp", [] { return &static_cast<platform::Window&>(HelpWindow()); }},
        {"GameMenuPlayerEntry", entryWindow},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Pick(c.item)) << c.item;
        platform::Window* window = c.window();
        ASSERT_NE(window, nullptr) << c.item;
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget())) << c.item;
        Minimize(*window);
        ASSERT_TRUE(window->Widget()->isMinimized()) << c.item;
        BringToFront(MainWindow());

        ASSERT_TRUE(Pick(c.item)) << c.item;
        EXPECT_EQ(c.window(), window) << c.item;
        EXPECT_FALSE(window->Widget()->isMinimized()) << c.item;
        EXPECT_TRUE(window->Visible()) << c.item;
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->Widget())) << c.item;
        EXPECT_EQ(platform::Window::Frontmost(), window) << c.item;
        window->Hide();
    }
}

TEST_F(HelpMenuTest, HelpWindowHasSevenTabsOfReadOnlyText) {
    EXPECT_TRUE(app->_HelpApp_Action());
    class HelpWindow& help = HelpWindow();
    EXPECT_EQ(help.Title(), "ヌポランの説明");
    EXPECT_EQ(help.Width(), 400);
    EXPECT_EQ(help.Height(), 370);
    EXPECT_TRUE(help.Visible());
    EXPECT_FALSE(help.IsModal());
    EXPECT_EQ(help.BackColor(), platform::RGB(255, 255, 255));

    platform::TabPanel& panel = help.TabPanel1();
    const std::vector<std::string> captions = {"目的", "操作", "解説", "履歴",
                                               "使用条件", "感謝", "大感謝"};
    ASSERT_EQ(panel.TabCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(panel.Caption(i), captions[static_cast<size_t>(i)]);
    EXPECT_EQ(panel.Value(), 0);

    // The picture and its frame belong to the first tab only.
    EXPECT_EQ(panel.PageOf(help.Rectangle1()), 0);
    EXPECT_EQ(panel.PageOf(help.Canvas1()), 0);
    EXPECT_EQ(help.Canvas1().Backdrop(), HelpPict());
    EXPECT_TRUE(HelpPict());
    EXPECT_EQ(help.Rectangle1().TopLeftColor(), platform::RGB(0, 0, 0));
    EXPECT_EQ(help.Rectangle1().FillColor(), platform::RGB(255, 255, 255));

    platform::TextArea* fields[] = {&help.EditField1(), &help.EditField2(), &help.EditField3(),
                                    &help.EditField4(), &help.EditField5(), &help.EditField6(),
                                    &help.EditField7()};
    for (int tab = 0; tab < 7; ++tab) {
        platform::TextArea& field = *fields[tab];
        EXPECT_EQ(panel.PageOf(field), tab) << tab;
        EXPECT_EQ(field.Left(), 6) << tab;
        EXPECT_EQ(field.Top(), 23) << tab;
        EXPECT_EQ(field.Width(), 388) << tab;
        // Down to the picture's frame on the first tab, to 365 pixels on the others.
        EXPECT_EQ(field.Top() + field.Height(), tab == 0 ? 303 : 365) << tab;
        EXPECT_TRUE(field.ReadOnly()) << tab;
        EXPECT_EQ(field.Text(), HelpTexts::Texts()[static_cast<size_t>(tab)]) << tab;
    }
}

// What a newcomer asks of each tab, as phrases its text must hold; the window's own text areas
// are read, so a text under the wrong tab, or a tab that stops answering, fails.
TEST_F(HelpMenuTest, EachTabAnswersWhatItMustCover) {
    struct Tab {
        int number;
        std::vector<std::string> phrases;
    };
    const std::vector<Tab> tabs = {
        {1,
         {"両端から", "ルーレット", "先に着いた方が勝ち", "二度通ります", "もう1マス先", "1回休み",
          "2回休み", "どちらが先でもかまいません", "90度", "「？」のマスに止まった側",
          "次にどちらかの駒がそのマスに止まったときから", "千鳥足モード", "下の絵"}},
        {2,
         {"「開始」", "ルーレットをクリック", "引き分け",
          "人間からMacへ、またはMacから人間へ替えると", "結果の表示は消えます", "「千鳥足」",
          "「先手：赤」「後手：青」", "「交替」", "「起動時」", "「効果音」", "「有効」",
          "主プレイヤー", "「新規」を押せるのは、一覧でプレイヤーを選んでいないときだけ",
          "何も書かれていないところ", "選択が外れて", "「削除可」にチェックを付けてから「削除」",
          "「変更」", "「常」", "「出」", "「欠」", "「↑」「↓」",
          "まずその成績を選び、それから「削除可」にチェック", "成績を選ぶとチェックは外れる",
          "「全削除」も押せるようになり", "自分自身と対戦"}},
        {3, {"すごろく", "「？」のマス", "何人でも", "100％", "引き分け"}},
        {4, {"10.1.0", "新しい版が上"}},
        {5, {"MIT", "無保証"}},
        {6, {"Qt 6", "PulseAudio", "Noto Sans CJK"}},
        {7, {"千鳥足モード", "ご提案"}},
    };
    // What the texts must no longer say: the old names of the pictured squares, a result that
    // stays until the next game whatever happens, and "削除可" ticked before the record is chosen
    // (choosing a record unticks it).
    const std::vector<std::string> wrong = {"悪酔茸", "旋回",
                                            "結果は次のゲームを始めるまで盤に残ります。\r",
                                            "先に「削除可」にチェック"};
    EXPECT_TRUE(app->_HelpApp_Action());
    class HelpWindow& help = HelpWindow();
    for (const Tab& tab : tabs) {
        auto* field = dynamic_cast<platform::TextArea*>(
            help.ControlByName("EditField" + std::to_string(tab.number)));
        ASSERT_NE(field, nullptr) << tab.number;
        const std::string text = field->Text();
        for (const std::string& phrase : tab.phrases)
            EXPECT_NE(text.find(phrase), std::string::npos) << "tab " << tab.number << ": " << phrase;
        for (const std::string& phrase : wrong)
            EXPECT_EQ(text.find(phrase), std::string::npos) << "tab " << tab.number << ": " << phrase;
    }
    // The squares go by the names the picture under the rules writes beside them.
    for (const char* name : HelpTexts::kSquareNames) {
        const std::string named = std::string(name) == "？" ? "「？」" : name;
        EXPECT_NE(help.EditField1().Text().find(named), std::string::npos) << named;
        EXPECT_NE(help.EditField2().Text().find(named), std::string::npos) << named;
    }
}

// Every paragraph opens with an ideographic space; a line of its own in 【】 is a heading.
TEST(HelpTexts, LinesEndInCarriageReturnsAndParagraphsOpenWithAnIdeographicSpace) {
    const std::string indent = "\u3000";
    for (const std::string& text : HelpTexts::Texts()) {
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(text.back(), '\r');
        size_t start = 0;
        int paragraphs = 0;
        while (start < text.size()) {
            const size_t end = text.find('\r', start);
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (line.empty() || line.rfind("【", 0) == 0) continue;
            EXPECT_EQ(line.rfind(indent, 0), 0u) << line;
            ++paragraphs;
        }
        EXPECT_GT(paragraphs, 0) << text;
    }
}

// The thanks say what each product does for the game: the sound goes to the sound server through
// PulseAudio's client library, not through Qt.
TEST(HelpTexts, ThanksSayWhatEachProductDoes) {
    const std::string& thanks = HelpTexts::Texts()[5];
    const auto lineAfter = [&](const std::string& product) {
        const size_t at = thanks.find("・" + product);
        if (at == std::string::npos) return std::string();
        const size_t start = thanks.find('\r', at) + 1;
        return thanks.substr(start, thanks.find('\r', start) - start);
    };
    const std::string qt = lineAfter("Qt 6");
    const std::string pulse = lineAfter("PulseAudio");
    EXPECT_NE(qt.find("ウインドウ"), std::string::npos) << qt;
    EXPECT_EQ(qt.find("音"), std::string::npos) << qt;
    EXPECT_NE(pulse.find("効果音"), std::string::npos) << pulse;
}

TEST_F(HelpMenuTest, HelpTextsCannotBeChanged) {
    app->_HelpApp_Action();
    class HelpWindow& help = HelpWindow();
    for (int tab = 0; tab < 7; ++tab) {
        help.TabPanel1().SetValue(tab);
        const std::string name = "EditField" + std::to_string(tab + 1);
        auto& field = static_cast<platform::TextArea&>(*help.ControlByName(name));
        const std::string before = field.Text();
        auto& editor = static_cast<QPlainTextEdit&>(*field.Widget());
        editor.selectAll();
        PressKey(&editor, Qt::Key_X, "x");
        PressKey(&editor, Qt::Key_Delete, "\x7F");
        PressKey(&editor, Qt::Key_X, "\x18", Qt::ControlModifier);
        editor.moveCursor(QTextCursor::End);
        PressKey(&editor, Qt::Key_Backspace, "\b");
        PressKey(&editor, Qt::Key_Return, "\r");
        EXPECT_EQ(field.Text(), before) << name;
    }
}

// The second command brings the same window back, on the tab it was left on; a window closed in
// between gives way to a new one on the first tab.
TEST_F(HelpMenuTest, OneHelpWindowBroughtBackOnItsTab) {
    app->_HelpApp_Action();
    class HelpWindow* first = &HelpWindow();
    first->TabPanel1().SetValue(3);
    first->Hide();
    EXPECT_TRUE(app->_HelpApp_Action());
    EXPECT_EQ(&HelpWindow(), first);
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->TabPanel1().Value(), 3);

    EXPECT_FALSE(first->_FileClose_Action());
    EXPECT_TRUE(first->IsClosed());
    EXPECT_EQ(HelpWindows(), 0);
    EXPECT_FALSE(MainWindow().IsClosed());
    app->_HelpApp_Action();
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_FALSE(HelpWindow().IsClosed());
    EXPECT_EQ(HelpWindow().TabPanel1().Value(), 0);
}

// The help menu's two commands answer whichever window is in front: the main window, the help
// window, or another window that has no menu handlers of its own.
TEST_F(HelpMenuTest, AboutAndHelpAnswerWithAnyWindowInFront) {
    platform::Window other;
    other.SetFixedSize(120, 60);
    enum Front { Main, Help, Other };
    for (const Front front : {Main, Help, Other}) {
        if (front == Help) app->_HelpApp_Action();
        platform::Window& window = front == Main   ? static_cast<platform::Window&>(MainWindow())
                                   : front == Help ? static_cast<platform::Window&>(HelpWindow())
                                                   : other;
        BringToFront(window);
        const int shown = modalShows;
        whileAboutShows = [](class AboutWindow& about) { about.Close(); };
        EXPECT_TRUE(Pick("AppleAbout")) << front;
        EXPECT_EQ(modalShows, shown + 1) << front;
        EXPECT_EQ(AboutWindows(), 0) << front;

        EXPECT_TRUE(Pick("HelpApp")) << front;
        EXPECT_EQ(HelpWindows(), 1) << front;
        EXPECT_TRUE(HelpWindow().Visible()) << front;
        HelpWindow().Close();
    }
    other.Close();
}

// Ctrl+W closes the help window while it is in front; with the main window in front "閉じる" is
// not offered and the key does nothing, the help window behind staying open.
TEST_F(HelpMenuTest, CtrlWClosesTheHelpWindowInFrontOnly) {
    app->_HelpApp_Action();
    class HelpWindow* help = &HelpWindow();
    BringToFront(*help);
    EXPECT_TRUE(Offered("FileClose"));
    EXPECT_FALSE(Offered("GameMenuStart"));
    QTest::keyClick(help->Widget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(help->IsClosed());
    EXPECT_FALSE(MainWindow().IsClosed());

    app->_HelpApp_Action();
    help = &HelpWindow();
    BringToFront(MainWindow());
    EXPECT_FALSE(Offered("FileClose"));
    EXPECT_TRUE(Offered("GameMenuStart"));
    QTest::keyClick(MainWindow().Widget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(help->IsClosed());
    EXPECT_FALSE(MainWindow().IsClosed());
    EXPECT_EQ(HelpWindows(), 1);

    // Chosen from the menu while the help window is in front, "閉じる" closes it too.
    BringToFront(*help);
    EXPECT_TRUE(Pick("FileClose"));
    EXPECT_TRUE(help->IsClosed());
}

// The main window closes the help window with it, and with it the application ends.
TEST_F(HelpMenuTest, ClosingTheMainWindowClosesTheHelpWindow) {
    app->_HelpApp_Action();
    class HelpWindow& help = HelpWindow();
    MainWindow().Close();
    EXPECT_TRUE(help.IsClosed());
    EXPECT_EQ(platform::Window::WindowCount(), 0);
}

// At the end the cached sounds and cursors go, the pictures stay, and the windows the accessors
// held are destroyed.
TEST(FinalReleases, SoundsCursorsAndWindowsGoPicturesStay) {
    platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
    FileTypes::InitFileTypes();
    {
        Appl app;
        app.Open();
        MainWindow();
        app._HelpApp_Action();
        std::weak_ptr<platform::Sound> sound = MoveSnd();
        std::weak_ptr<platform::MouseCursor> cursor = ButtonCursor();
        std::weak_ptr<platform::Picture> picture = BackPict();
        std::weak_ptr<platform::Picture> icon = IconPict();
        ASSERT_FALSE(sound.expired());
        ASSERT_FALSE(cursor.expired());
        ASSERT_FALSE(picture.expired());
        QPointer<QWidget> main = MainWindow().Widget();
        QPointer<QWidget> help = HelpWindow().Widget();
        app.Quit();
        app.Close();

        FinalReleases();
        EXPECT_TRUE(sound.expired());
        EXPECT_TRUE(cursor.expired());
        EXPECT_FALSE(picture.expired());
        EXPECT_FALSE(icon.expired());
        EXPECT_TRUE(main.isNull());
        EXPECT_TRUE(help.isNull());
        EXPECT_EQ(FileTypes::PrefsData(), nullptr);
    }
    platform::ResourcesFolder::UseDefault();
}

} // namespace
