// The floor of a start-up: a Qt widgets program with one empty window of the main
// window's size, ending as soon as that window has been painted.
#include "ProbeClock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                reportMoment("shown");
                QCoreApplication::exit(0);
            });
        }
        return handled;
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    reportMoment("main");
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(756, 524);
    window.show();
    return QApplication::exec();
}
