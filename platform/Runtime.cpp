#include "platform/Runtime.h"

#include <QApplication>

namespace platform {

Runtime::Runtime(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
}

Runtime::~Runtime() = default;

} // namespace platform
