// What a piece of code writes on standard error. Unlike gtest's own capture this works in the
// child of a death test too (RunWherePermissionsBind runs its body there), where the death test
// holds gtest's capture already.
#pragma once

#include <functional>
#include <string>

namespace testutil {

std::string StandardErrorOf(const std::function<void()>& body);

} // namespace testutil
