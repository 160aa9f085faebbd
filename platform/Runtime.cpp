#include "platform/Runtime.h"

#include "platform/SoundStream.h"

#include <QApplication>

namespace platform {

Runtime::Runtime(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
}

// The audio thread ends before the toolkit does, whether or not a sound server is there.
Runtime::~Runtime() {
    SoundStream::CloseDevice();
}

} // namespace platform
