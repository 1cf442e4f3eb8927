#include "desktop/TraySwitches.h"

#include "desktop/DesktopIntegration.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace quillbox {

TraySwitches::TraySwitches(QAction& iconSwitch, QAction& minimizeSwitch,
                           DesktopIntegration& desktop)
    : icon_(iconSwitch), minimize_(minimizeSwitch), desktop_(desktop) {}

TraySwitches::~TraySwitches() = default;

namespace {

class MinimizeWatch : public QObject {
public:
    MinimizeWatch(QWidget& window, std::function<bool()> hides)
        : window_(window), hides_(std::move(hides)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            window_.isMinimized() && hides_()) {
            // After the window system has finished minimizing, or the hiding is undone.
            QTimer::singleShot(0, &window_, [window = &window_] {
                if (window->isMinimized())
                    window->hide();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<bool()> hides_;
};

} // namespace

void TraySwitches::hideOnMinimize(QWidget& window) {
    minimizeWatch_ = std::make_unique<MinimizeWatch>(
        window, [this] { return minimize_.isChecked() && desktop_.canHideInTray(); });
}

void TraySwitches::restore(bool iconSwitch, bool minimizeSwitch) {
    icon_.setChecked(iconSwitch || minimizeSwitch);
    minimize_.setChecked(minimizeSwitch);
    iconFollowsSwitch();
}

void TraySwitches::iconFollowsSwitch() {
    if (icon_.isChecked()) {
        desktop_.setTrayIconVisible(true);
    } else {
        minimize_.setChecked(false);
        desktop_.setTrayIconVisible(false);
    }
}

void TraySwitches::iconSwitchChosen() {
    icon_.setChecked(!icon_.isChecked());
    iconFollowsSwitch();
}

void TraySwitches::minimizeSwitchChosen() {
    minimize_.setChecked(!minimize_.isChecked());
    if (minimize_.isChecked())
        icon_.setChecked(true);
}

bool TraySwitches::iconSwitchOn() const {
    return icon_.isChecked();
}

bool TraySwitches::minimizeSwitchOn() const {
    return minimize_.isChecked();
}

} // namespace quillbox
