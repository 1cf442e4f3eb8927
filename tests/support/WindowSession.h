#pragma once

#include "app/MainWindow.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace quillbox::test {

// The main window on a fixture database in a folder of its own, every modal box caught.
// Suites that drive the whole window derive their session from it.
struct WindowSession {
    ModalCatcher boxes;
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;

    WindowSession() { buildFixtureDatabase(folder.path()); }

    void start() {
        form = std::make_unique<TForm1>(MainWindowSetup{folder.path(), {}, nullptr});
        form->FormCreate();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The entry view's first line: the idiom it shows.
    QString firstLine() const { return form->RichEdit1()->document()->firstBlock().text(); }

    // A click as the user makes it, on the middle of the row.
    static void clickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

} // namespace quillbox::test
