#include "tests/support/ModalCatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace quillbox::test {

ModalCatcher::ModalCatcher(QObject* parent) : QObject(parent) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalCatcher::poll);
    timer_.start();
}

void ModalCatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("quillboxCaught").toBool())
        return;
    box->setProperty("quillboxCaught", true);
    const CapturedBox captured{box->text(), box->windowTitle(), box->icon()};
    boxes_.append(captured);
    if (inspect_)
        inspect_(captured);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->accept();
}

} // namespace quillbox::test
