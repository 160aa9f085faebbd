// Permissions do not bind the superuser, and CI runs the tests as root. A check of how the game
// meets a read-only file or folder therefore runs, under root, in a child process that has
// become the ordinary user "nobody" and owns the test's folder tree; elsewhere it runs as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace testutil {

// Runs body where file permissions bind; the child's failures fail the calling test. Under root,
// the items of rootsOwn (inside tree) stay root's, as another user's items are to the body; run
// as an ordinary user, every item is the body's own.
void RunWherePermissionsBind(const std::filesystem::path& tree, const std::function<void()>& body,
                             const std::vector<std::filesystem::path>& rootsOwn = {});

} // namespace testutil
