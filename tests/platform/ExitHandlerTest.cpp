// The application's handler for a process that ends through exit() from inside the event loop:
// asked for once per process, however many windows and loops there are.
#include "platform/Application.h"
#include "platform/Window.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <dlfcn.h>

namespace {

// Every handler this program asks exit() to run, counted on its way to the C library.
int HandlersAsked = 0;

} // namespace

extern "C" int on_exit(void (*function)(int, void*), void* argument) noexcept {
    ++HandlersAsked;
    using Real = int (*)(void (*)(int, void*), void*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "on_exit"));
    return real ? real(function, argument) : -1;
}

namespace {

TEST(ExitHandler, IsAskedForOncePerProcess) {
    std::vector<std::unique_ptr<platform::Window>> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(std::make_unique<platform::Window>());
    {
        platform::Application app;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            // Windows made while the loop runs.
            for (int i = 0; i < 3; ++i)
                windows.push_back(std::make_unique<platform::Window>());
            app.Quit();
        });
        QTimer::singleShot(10000, &context, [&] {
            ADD_FAILURE() << "the loop did not end";
            app.Quit();
        });
        app.Run();
    }
    EXPECT_EQ(HandlersAsked, 1) << "the loop's start asks for it, the first time only";
    platform::Application again;
    QObject context;
    QTimer::singleShot(0, &context, [&] { again.Quit(); });
    again.Run();
    windows.push_back(std::make_unique<platform::Window>());
    EXPECT_EQ(HandlersAsked, 1);
}

} // namespace
