// The yardstick of bench/idle_cpu.py: a bare Qt window of the board's size (384 x 384) with a
// 20 ms timer that does nothing, the least any window with the game's poll can cost.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(384, 384);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(20);
    return QApplication::exec();
}
