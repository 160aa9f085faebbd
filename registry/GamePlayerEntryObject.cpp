/*
 * Gives a player its id-based name and level, and cleans names set later.
 */
#include "registry/GamePlayerEntryObject.h"

#include <algorithm>

// Id 5 starts as "5", absent; id -2 starts as "-2", fixed.
GamePlayerEntryObject::GamePlayerEntryObject(int id)
    : ItsID(id), ItsName(std::to_string(id)), ItsLevel(id < 1 ? FixedLevel : AbsentLevel) {}

void GamePlayerEntryObject::SetName(const std::string& name) {
    ItsName = CleanName(name);
}

std::string GamePlayerEntryObject::CleanName(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return name;
}
