#include "platform/MenuHandlers.h"

#include "platform/MenuItem.h"

namespace platform {

void MenuHandlers::Add(const std::string& name, std::function<bool()> handler) {
    Add(name, Handler([handler = std::move(handler)](int) { return handler && handler(); }));
}

void MenuHandlers::Add(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

bool MenuHandlers::Handle(const MenuItem& item) const {
    const auto found = handlers_.find(item.Name());
    if (found == handlers_.end() || !found->second) return false;
    // A copy: the handler may attach another handler to its own name while it runs.
    const Handler handler = found->second;
    return handler(item.Index());
}

} // namespace platform
