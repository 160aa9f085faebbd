// Every kind of standard control on a window of the player-entry window's size, with its
// Japanese captions at text size 12 and its small fixed sizes, written as entry-controls.png
// beside the build's resources folder (or into NUPORAN_RENDER_DIR) for people to look at.
#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Uses NUPORAN_RENDER_DIR when it is set and not empty; otherwise it returns the parent of the
// build's resources folder itself, with no subfolder, so the picture lands beside the resources.
std::filesystem::path RenderFolder() {
    if (const char* dir = std::getenv("NUPORAN_RENDER_DIR"); dir && *dir) return dir;
    return std::filesystem::path(NUPORAN_BUILD_RESOURCES).parent_path();
}

// Creates a control of type T, gives it its bounds and text size 12, and adds it to the window.
// The pointer it returns lets the caller set captions, rows and values after the control is
// placed.
template <typename T>
std::shared_ptr<T> Place(Window& window, int left, int top, int width, int height) {
    auto control = std::make_shared<T>();
    control->SetBounds(left, top, width, height);
    control->SetTextSize(12);
    window.AddControl(control);
    return control;
}

// Every button is 20 pixels high. Only the two arrow buttons pass bold.
std::shared_ptr<PushButton> Button(Window& window, const std::string& caption, int left, int top,
                                   int width, bool bold = false) {
    auto button = Place<PushButton>(window, left, top, width, 20);
    button->SetCaption(caption);
    button->SetBold(bold);
    return button;
}

} // namespace

TEST(EntryControlsPicture, EveryControlWithItsCaptions) {
    Window window;
    window.SetTitle("対戦設定");
    window.SetFixedSize(500, 320);
    window.SetFrameButtons(false, false);

    auto delRecord = Button(window, "削除", 360, 130, 55);
    auto delAll = Button(window, "全削除", 428, 130, 55);
    // Both delete buttons are disabled, so the picture holds greyed buttons beside enabled ones.
    delRecord->SetEnabled(false);
    delAll->SetEnabled(false);
    Button(window, "↓", 258, 80, 25, true);
    Button(window, "↑", 220, 80, 25, true);
    Button(window, "新規", 310, 80, 40);
    Button(window, "削除", 363, 80, 40);
    Button(window, "変更", 372, 20, 38);
    auto level = Place<PopupMenu>(window, 215, 50, 50, 20);
    for (const char* item : {"常", "出", "欠"}) level->AddRow(item);
    // Index 1 selects "出", the second of the three rows.
    level->SetListIndex(1);
    auto name = Place<TextField>(window, 215, 19, 150, 22);
    name->SetText("権兵衛");
    Button(window, "閉じる", 430, 15, 60);
    auto enable = Place<CheckBox>(window, 430, 45, 50, 20);
    enable->SetCaption("有効");
    enable->SetValue(true);
    auto players = Place<ListBox>(window, 10, 10, 190, 140);
    players->SetColumnCount(2);
    // Only the first column gets a width, 150. The mark column is left to share the rest of the
    // 190-pixel list.
    players->SetColumnWidths("150");
    const std::vector<std::pair<const char*, const char*>> people = {
        {"権兵衛", ""}, {"花子", "常"}, {"太郎", "出"}, {"八兵衛", "欠"}};
    for (const auto& [who, mark] : people) {
        players->AddRow(who);
        // LastIndex is the row AddRow just made, so each mark goes beside its own name. The first
        // person has an empty mark.
        players->SetCell(players->LastIndex(), 1, mark);
    }
    players->SetListIndex(1);
    auto allowDelete = Place<CheckBox>(window, 430, 75, 60, 20);
    allowDelete->SetCaption("削除可");
    auto records = Place<ListBox>(window, 10, 160, 480, 150);
    records->SetColumnCount(7);
    // There are seven columns but only six widths. The widths given add up to 40+155+80+40+55+55 =
    // 425 of the list's 480 pixels, and the seventh column, "引分", shares what remains.
    records->SetColumnWidths("40,155,80,40,55,55");
    records->SetHasHeading(true);
    const char* headings[] = {"No.", "対戦相手", "ゲーム", "手番", "勝", "負", "引分"};
    for (int column = 0; column < 7; ++column) records->SetHeading(column, headings[column]);
    using A = ListBox::Alignment;
    // The entries pair with columns 0 to 6: number columns are right-aligned and pulled 3 pixels
    // in, text columns are pushed 3 pixels out, and the turn column is centred.
    const std::vector<std::pair<A, int>> looks = {{A::Right, -3}, {A::Default, 3},
                                                  {A::Default, 3}, {A::Center, 0},
                                                  {A::Right, -3}, {A::Right, -3},
                                                  {A::Right, -3}};
    for (int column = 0; column < 7; ++column) {
        records->SetColumnAlignment(column, looks[column].first);
        records->SetColumnAlignmentOffset(column, looks[column].second);
    }
    const std::vector<std::vector<const char*>> rows = {
        {"1", "太郎", "ヌポラン", "先＿", "12", "3", "1"},
        {"2", "太郎", "ヌポラン", "＿後", "4", "10", "0"},
        {"3", "Mac", "初心者向け", "先＿", "7", "7", "2"}};
    for (const auto& row : rows) {
        // AddRow fills column 0 with the row's number, and SetCell fills columns 1 to 6.
        records->AddRow(row[0]);
        for (int column = 1; column < 7; ++column)
            records->SetCell(records->LastIndex(), column, row[column]);
    }
    records->SetListIndex(2);
    window.Open();
    window.Show();
    // The columns that share the rest get their widths once the shown list has been laid out.
    QCoreApplication::processEvents();

    // The grab has the window's fixed 500×320 size, which the next two assertions check.
    const QImage picture = window.Widget()->grab().toImage();
    ASSERT_EQ(picture.width(), 500);
    ASSERT_EQ(picture.height(), 320);
    const std::filesystem::path file = RenderFolder() / "entry-controls.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    // A column given a width keeps it after the layout has shared out the rest.
    EXPECT_EQ(records->ColumnWidth(3), 40);
    EXPECT_EQ(players->ColumnWidth(0), 150);
}
