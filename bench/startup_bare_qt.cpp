// The smallest Qt widget program: shows a window and ends after its first
// paint. The yardstick for KarvelP's start-up.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.showMaximized();
    return app.exec();
}
