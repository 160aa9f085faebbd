// A menu item: an entry of a menu, a menu's title in the menu bar, or the holder of a submenu,
// whose own items are appended to it. Code finds items by Name; an indexed family of items shares
// one name and tells its members apart by Index.
//
// Checked and Enabled change only when the program sets them: choosing a checked item does not
// clear its mark. A Text of "-" makes a separator. KeyboardShortcut takes the form "Cmd+T", which
// here means Ctrl+T.
//
// Choosing an item runs its own Event_Action first; when that does not handle the command, the
// handler attached to the item's name on the window in front, then the one on the application.
// Every item is held by the menu it was appended to. A removed item stays alive until the event
// loop is back in charge, so an item may remove itself, or its menu's items, from its own action
// or from an enabling pass while its menu is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace platform {

class MenuItem {
public:
    MenuItem();
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The member's number in an indexed family; -1 for an item of no family.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    // Whether every enabling pass enables the item by itself.
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool on) { autoEnable_ = on; }
    const std::string& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(const std::string& shortcut);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool IsSeparator() const { return text_ == "-"; }

    // The submenu: items appended to this one.
    void Append(std::shared_ptr<MenuItem> item);
    // Removes the item at that position of the submenu; other positions are ignored.
    void Remove(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    // The submenu's item at that position, or nullptr.
    MenuItem* Item(int index) const;
    // The submenu's first item of that name, or nullptr.
    MenuItem* Child(const std::string& name) const;
    // The first item of that name anywhere below this one, submenus included, or nullptr; the
    // second form asks for the member of an indexed family.
    MenuItem* FindItem(const std::string& name) const;
    MenuItem* FindItem(const std::string& name, int index) const;
    // The item FindItem finds, which must be there and of that class: a name that finds none is
    // a fault of the program, which ends with a report that names it.
    template <typename T = MenuItem> T& ItemNamed(const std::string& name) const {
        T* found = dynamic_cast<T*>(FindItem(name));
        if (!found) NoItemNamed(name, -1);
        return *found;
    }
    template <typename T = MenuItem> T& ItemNamed(const std::string& name, int index) const {
        T* found = dynamic_cast<T*>(FindItem(name, index));
        if (!found) NoItemNamed(name, index);
        return *found;
    }
    // The item this one was appended to, or nullptr.
    MenuItem* Parent() const { return parent_; }

    // The item's own answer to being chosen; true when it handled the command.
    virtual bool Event_Action() { return false; }

    // Chooses the item as a person would from an open menu: nothing happens for a separator or a
    // disabled item; otherwise the command goes to Event_Action, the window in front and the
    // application, in this order, until one handles it. Returns whether one did.
    bool Choose();

    // Pops the submenu up at the pointer after an enabling pass, and returns the item the person
    // chose (already carried out), or nullptr.
    MenuItem* PopUp();
    // Stands in for the person in front of a popped-up menu: given the menu, it answers the item
    // to choose or nullptr, and PopUp never waits for a person. An empty seam restores the real
    // pop-up.
    using PopupSeam = std::function<MenuItem*(MenuItem& menu)>;
    static void SetPopupSeam(PopupSeam seam);

    // Runs every item of the subtree, this one first, through the function.
    void ForEach(const std::function<void(MenuItem&)>& function);

    // For the platform: the toolkit's action of the item and its submenu (nullptr until the item
    // has a submenu).
    QAction* Action() const { return action_.get(); }
    QMenu* Submenu() const { return menu_.get(); }

    // Frees the items removed since the event loop last ran; the platform calls it when it is safe.
    static void FreeRemovedItems();

protected:
    // A menu bar lays out its own items; other items put them into their submenu.
    virtual void ShowChild(MenuItem& child);
    virtual void HideChild(MenuItem& child);
    virtual bool IsMenuBar() const { return false; }

private:
    friend class MenuBar;
    void EnsureSubmenu();
    // index -1: the item of no family.
    [[noreturn]] void NoItemNamed(const std::string& name, int index) const;

    std::string name_;
    std::string text_;
    int index_ = -1;
    bool autoEnable_ = false;
    std::string shortcut_;
    bool checked_ = false;
    bool poppingUp_ = false;
    MenuItem* parent_ = nullptr;
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QAction> action_;
};

} // namespace platform
