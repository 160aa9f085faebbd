// The toolkit's runtime for one process: made first in main, before any window, picture or
// sound, and ended last.
#pragma once

#include <memory>

class QApplication;

namespace platform {

class Runtime {
public:
    Runtime(int& argc, char** argv);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    std::unique_ptr<QApplication> app_;
};

} // namespace platform
