// One player of the registry: the main player (id 0, also the stand-in "人間" while the registry
// is off), a registered player (ids 1 and up) or a computer player (ids -1 and down), with a name
// and a level that says whether the side menus offer the player.
//
// A name never holds TAB, CR or LF: they would split the player's field or line in the records
// file, so SetName makes each of them a space. Every other byte is kept as given.
#pragma once

#include <memory>
#include <string>

class GamePlayerEntryObject {
public:
    // Levels: 0 fixed (main and computer players), then the three a registered player can have.
    static constexpr int FixedLevel = 0;
    static constexpr int AlwaysLevel = 1;  // "常"
    static constexpr int PresentLevel = 2; // "出": for this run only, stored as absent
    static constexpr int AbsentLevel = 3;  // "欠"

    // Named by the id's decimal digits; level 0 for ids below 1, else absent.
    explicit GamePlayerEntryObject(int id);

    bool IsMacPlayer() const { return ItsID < 0; }
    void SetName(const std::string& name);
    const std::string& RefName() const { return ItsName; }
    int RefID() const { return ItsID; }
    // Any value is held, also one outside the four levels (from a hand-edited records file).
    void SetLevel(int level) { ItsLevel = level; }
    int RefLevel() const { return ItsLevel; }
    bool IsPresent() const { return ItsLevel < AbsentLevel; }
    // The level the records file keeps: "出" becomes "欠", every other level stays.
    int RefSaveLevel() const { return ItsLevel == PresentLevel ? AbsentLevel : ItsLevel; }

    // The name with every TAB, CR and LF made a space.
    static std::string CleanName(std::string name);

protected:
    int ItsID;
    std::string ItsName;
    int ItsLevel;
};

using GamePlayerEntryObjectPtr = std::shared_ptr<GamePlayerEntryObject>;
