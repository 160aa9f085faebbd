/*
 * Under root, a death-test child hands the test's tree to "nobody", drops root's groups, group and
 * user, and runs body there; otherwise body runs in this process.
 */
#include "common/Unprivileged.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace testutil {

namespace {

void BecomeNobody(const std::filesystem::path& tree,
                  const std::vector<std::filesystem::path>& rootsOwn) {
    const passwd* nobody = getpwnam("nobody");
    // Without a "nobody" entry, both ids fall back to 65534.
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (lchown(tree.c_str(), uid, gid) != 0) _exit(3);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        // Items in rootsOwn keep root as owner, so body meets them as another user's.
        if (std::find(rootsOwn.begin(), rootsOwn.end(), entry.path()) != rootsOwn.end()) continue;
        if (lchown(entry.path().c_str(), uid, gid) != 0) _exit(3);
    }
    // Groups and group go first: after setuid the process can no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(4);
}

} // namespace

void RunWherePermissionsBind(const std::filesystem::path& tree, const std::function<void()>& body,
                             const std::vector<std::filesystem::path>& rootsOwn) {
    if (geteuid() != 0) {
        body();
        return;
    }
    // The child exits with 1 when body recorded a gtest failure, and with 3 or 4 when ownership or
    // ids could not change; each fails the expected exit code 0 in the calling test.
    EXPECT_EXIT(
        {
            BecomeNobody(tree, rootsOwn);
            body();
            std::fflush(nullptr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace testutil
