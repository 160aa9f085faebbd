// The menu handlers of one window or of the application: one per item name, each serving every
// item of that name (an indexed family shares one handler, which is told the chosen item's index).
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

class MenuItem;

class MenuHandlers {
public:
    // A handler answers true when it handled the command.
    using Handler = std::function<bool(int index)>;

    // Attaches the handler to the name, replacing one attached before.
    void Add(const std::string& name, std::function<bool()> handler);
    void Add(const std::string& name, Handler handler);
    // Runs the handler of the item's name with the item's index; false when there is none or it
    // did not handle the command.
    bool Handle(const MenuItem& item) const;

private:
    std::map<std::string, Handler> handlers_;
};

} // namespace platform
