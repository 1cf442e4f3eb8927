/*
 * Qt Test suite that builds the main window and checks its layout, menus, toolbar, status bar,
 * accessibility, focus handling, event wiring and its about and splash forms. Each test makes its
 * own Fixture, whose recording desktop and form append every handler they run to one shared log.
 * Tests compare that log against the handler names their own actions should raise. Helper
 * functions render an action tree as one comparable line and map a shown icon back to its
 * image-list index by pixel comparison. The about and splash forms are also checked directly, and
 * the splash form needs no fixture.
 */
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "app/SplashForm.h"
#include "artwork/Artwork.h"
#include "artwork/ImageList.h"
#include "desktop/Skins.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/ModalCatcher.h"
#include "widgets/Widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

using namespace quillbox;
using quillbox::test::RecordingDesktop;
using quillbox::test::RecordingForm;

namespace {

// A main window built in an empty program folder, without its creation step. The
// handlers run for real, so the boxes they show (no database here) are answered.
struct Fixture {
    // Declared first, so it is built before the form and destroyed after it, and its life covers
    // every box the form can show.
    quillbox::test::ModalCatcher boxes;
    // Supplies the empty program folder. It is declared before the form, so the folder outlives
    // the form that was given its path.
    QTemporaryDir folder;
    // Handed to both the recording desktop and the form, so their entries land in one sequence. It
    // is declared before the form, so it is destroyed after it.
    QStringList log;
    std::unique_ptr<RecordingForm> form;

    // The skins are read from the desktop before it is moved into the setup, because a moved-from
    // unique_ptr is null.
    Fixture() {
        auto desktop = std::make_unique<RecordingDesktop>(log);
        auto skins = desktop->skins();
        form = std::make_unique<RecordingForm>(
            MainWindowSetup{folder.path(), {}, std::move(desktop), std::move(skins)}, log);
        // Whatever construction logged is dropped, so each test compares only the entries its own
        // actions produce.
        log.clear();
    }

    // Returns false if the window never becomes active within QTest's default timeout; callers
    // wrap it in QVERIFY so the test stops there.
    bool showActive() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Searches every descendant of the form by object name and returns null when none matches or
    // the match is not a T.
    template <typename T = QWidget> T* find(const QString& name) const {
        return form->findChild<T*>(name);
    }
};

// Both sides are converted to ARGB32 first, so pixmaps stored in different internal formats still
// compare by pixel values; QImage equality also requires equal sizes.
bool sameImage(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The image index an icon shows, or -1 when it is none of the image list's pictures.
int imageIndexOf(const QIcon& icon, const ImageList& images) {
    if (icon.isNull())
        return -1;
    // The icon is rendered at the list's own picture size so that it can match a list entry pixel
    // for pixel.
    const QPixmap shown = icon.pixmap(QSize(ImageList::kSize, ImageList::kSize));
    // Entries that are entirely gray, which includes the fully transparent unused slots, are
    // skipped, so a blank icon never reports an index. The lowest matching index wins, which is
    // unambiguous because imageList checks that the used pictures differ.
    for (int i = 0; i < images.count(); ++i)
        if (!images.pixmap(i).toImage().allGray() && sameImage(shown, images.pixmap(i)))
            return i;
    return -1;
}

// "name caption [#image] [check]" for every item, submenus in brackets.
QString describeMenu(const QList<QAction*>& actions, const ImageList& images) {
    // Items are joined with ", " in menu order. For example, a popup holding N24, a separator N25
    // and N26 renders as "N24 打开界面, N25 -, N26 退出".
    QStringList parts;
    for (QAction* action : actions) {
        // A separator is reported only by its name and a dash, because it has no caption, icon or
        // key.
        if (action->isSeparator()) {
            parts.append(action->objectName() + QStringLiteral(" -"));
            continue;
        }
        QString part = action->objectName() + u' ' + action->text();
        const int image = imageIndexOf(action->icon(), images);
        if (image >= 0)
            part += QStringLiteral(" #%1").arg(image);
        if (action->isCheckable())
            part += QStringLiteral(" check");
        // " key" marks only that some shortcut exists; studyMenuKeys compares the actual key
        // sequences.
        if (!action->shortcut().isEmpty())
            part += QStringLiteral(" key");
        // A submenu is described recursively and wrapped in brackets after its parent item's
        // caption.
        if (action->menu())
            part += QStringLiteral(" [") + describeMenu(action->menu()->actions(), images) + u']';
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

QString accessibleName(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    // An object without an accessibility interface yields an empty name rather than a crash.
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

// Declared in this source file, so the moc output is included at its end. QTEST_MAIN runs the
// private slots as test functions, and each _data slot feeds the rows of the slot it precedes.
class MainWindowTests : public QObject {
    Q_OBJECT
private slots:
    void windowAndClientArea();
    void borderIsNotResizable();
    void groupTitlesShowWhole_data();
    void groupTitlesShowWhole();
    void controlGeometry_data();
    void controlGeometry();
    void anchorsStretchExactlyTheNamedControls_data();
    void anchorsStretchExactlyTheNamedControls();
    void menus();
    void studyMenuKeys();
    void toolBar();
    void statusBar();
    void controlSettings();
    void imageList();
    void listRowsShowTheirWholeText();
    void accessibleNames();
    void tabOrder();
    void eventTable_data();
    void eventTable();
    void checkMarksAreLeftToTheHandlers();
    void searchBoxesAndTreeRaiseTheirHandlers();
    void resultListClickOnlyForTheUser();
    void chosenRowsLeaveTheFocusWithTheKeys_data();
    void chosenRowsLeaveTheFocusWithTheKeys();
    void focusChoosesTheDefaultButton();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void closingEndsEvenWhenHidden();
    void showingChangesNothingElse();
    void entryViewContextMenu();
    void menuBarByKeyboard();
    void aboutDialog();
    void makerLinesInventNothing();
    void splashForm();
};

// Verifies the window title, the 756×502 client area under the menu bar, horizontal centring, and
// that the window cannot be made smaller than its shown size.
void MainWindowTests::windowAndClientArea() {
    Fixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Quillbox电子版 2007"));
    QWidget* client = f.form->centralWidget();
    QVERIFY(f.showActive());
    QCOMPARE(client->size(), QSize(756, 502));
    // The client area starts at the left edge, directly below the menu bar, so its top offset
    // equals the bar's height.
    QCOMPARE(client->mapTo(f.form.get(), QPoint(0, 0)), QPoint(0, f.form->MainMenu1()->height()));
    QCOMPARE(f.form->width(), 756);
    // Centred on the screen.
    const QRect screen = f.form->screen()->availableGeometry();
    // Only the horizontal centre is compared, with a 2-pixel tolerance against the screen's
    // available area.
    QVERIFY(qAbs(f.form->frameGeometry().center().x() - screen.center().x()) <= 2);
    QVERIFY(f.form->minimumWidth() == 756 && f.form->minimumHeight() == f.form->height());
}

// A resize from outside is undone by the window itself, while maximizing still enlarges it.
void MainWindowTests::borderIsNotResizable() {
    Fixture f;
    QVERIFY(f.showActive());
    const QSize design = f.form->size();
    QWidget* client = f.form->centralWidget();
    // A corner dragged outwards, then inwards: the window takes its own size back.
    for (const QSize dragged : {design + QSize(244, 198), design - QSize(100, 80)}) {
        f.form->resize(dragged);
        // QTRY_COMPARE is used because the window may restore its size only after further events
        // have been processed.
        QTRY_COMPARE(f.form->size(), design);
        QCOMPARE(client->size(), QSize(756, 502));
        // A group box inside the client area is checked as well, so the inner layout did not move
        // even for a moment.
        QCOMPARE(f.find(QStringLiteral("GroupBox3"))->geometry(), QRect(376, 48, 371, 313));
    }
    // Maximizing is still offered and keeps the size the window system gives.
    f.form->showMaximized();
    QTRY_VERIFY(f.form->isMaximized() && client->width() > 756);
    // Pending events are processed once more, so a deferred resize that shrank the maximized
    // window would now show.
    QTest::qWait(0);
    QVERIFY(client->width() > 756);
}

void MainWindowTests::groupTitlesShowWhole_data() {
    QTest::addColumn<int>("skin");
    // One row per skin, tagged with that skin's name.
    for (int i = 0; i < kSkinCount; ++i)
        QTest::newRow(kSkins[i].name) << i;
}

void MainWindowTests::groupTitlesShowWhole() {
    QFETCH(int, skin);
    // The style sheet is set before the Fixture is built, so the form is created under it. The
    // scope guard clears it even when a QVERIFY returns early, so later tests run unskinned.
    qApp->setStyleSheet(skinStyleSheet(skin));
    const auto unskinned = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Fixture f;
    QVERIFY(f.showActive());
    for (QGroupBox* box : f.form->findChildren<QGroupBox*>()) {
        // The option is filled the way a group box fills it for painting, so that the style
        // reports the same label rectangle it would draw.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        // The width the title text needs in the box's own font. The label rectangle must be at
        // least this wide and must lie within the box, or the title would be cut off.
        const int needed = box->fontMetrics().horizontalAdvance(box->title());
        // The title's place holds all of its text and lies inside the box, which clips it.
        QVERIFY2(label.width() >= needed && box->rect().contains(label),
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels, label %4..%5 in a box of %6")
                                .arg(box->objectName())
                                .arg(label.width())
                                .arg(needed)
                                .arg(label.left())
                                .arg(label.right())
                                .arg(box->width())));
    }
}

// Each row's tag is the control's object name, and the test looks the control up by that tag. The
// geometry is relative to the named parent widget.
void MainWindowTests::controlGeometry_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("ToolBar1") << "ClientArea" << QRect(0, 0, 756, 49);
    QTest::newRow("GroupBox5") << "ClientArea" << QRect(8, 48, 169, 433);
    QTest::newRow("TreeView1") << "GroupBox5" << QRect(8, 16, 153, 409);
    QTest::newRow("GroupBox1") << "ClientArea" << QRect(184, 48, 185, 49);
    QTest::newRow("Button1") << "GroupBox1" << QRect(112, 16, 67, 25);
    QTest::newRow("edit1") << "GroupBox1" << QRect(8, 16, 97, 20);
    QTest::newRow("GroupBox4") << "ClientArea" << QRect(184, 104, 185, 49);
    QTest::newRow("Button2") << "GroupBox4" << QRect(112, 16, 67, 25);
    QTest::newRow("edit2") << "GroupBox4" << QRect(8, 16, 97, 20);
    QTest::newRow("GroupBox2") << "ClientArea" << QRect(184, 160, 185, 321);
    QTest::newRow("ListBox1") << "GroupBox2" << QRect(8, 16, 169, 297);
    QTest::newRow("GroupBox3") << "ClientArea" << QRect(376, 48, 371, 313);
    QTest::newRow("RichEdit1") << "GroupBox3" << QRect(8, 16, 355, 289);
    QTest::newRow("GroupBox6") << "ClientArea" << QRect(376, 368, 371, 113);
    QTest::newRow("Memo1") << "GroupBox6" << QRect(8, 16, 355, 89);
    QTest::newRow("StatusBar1") << "ClientArea" << QRect(0, 483, 756, 19);
}

void MainWindowTests::controlGeometry() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    Fixture f;
    QVERIFY(f.showActive());
    // currentDataTag is the row name, which is also the control's object name.
    QWidget* control = f.find(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    // The control must also be visible after showing, not merely placed.
    QVERIFY(control->isVisible());
}

// Both rows maximize first. The second row then restores the window, so dx and dy become 0 and
// every control must be back at its design geometry.
void MainWindowTests::anchorsStretchExactlyTheNamedControls_data() {
    QTest::addColumn<bool>("maximize");
    QTest::newRow("maximized") << true;
    // Restored after being maximized: the design layout again.
    QTest::newRow("restored") << false;
}

void MainWindowTests::anchorsStretchExactlyTheNamedControls() {
    QFETCH(bool, maximize);
    Fixture f;
    QVERIFY(f.showActive());
    QWidget* client = f.form->centralWidget();
    f.form->showMaximized();
    // QTRY_VERIFY waits until the window system has delivered the maximized size in both
    // directions.
    QTRY_VERIFY(client->width() > 756 && client->height() > 502);
    if (!maximize) {
        f.form->showNormal();
        QTRY_COMPARE(client->size(), QSize(756, 502));
    }
    // dx and dy are how far the client area has grown beyond its design size of 756×502.
    const int dx = client->width() - 756;
    const int dy = client->height() - 502;

    // name, design geometry, and how it follows: x moves, y moves, width grows, height grows
    struct Expected {
        const char* name;
        QRect design;
        int moveX, moveY, growW, growH;
    };
    const Expected table[] = {
        {"ToolBar1", {0, 0, 756, 49}, 0, 0, 1, 0},
        {"GroupBox5", {8, 48, 169, 433}, 0, 0, 0, 1},
        {"TreeView1", {8, 16, 153, 409}, 0, 0, 0, 1},
        {"GroupBox1", {184, 48, 185, 49}, 0, 0, 0, 0},
        {"Button1", {112, 16, 67, 25}, 0, 0, 0, 0},
        {"edit1", {8, 16, 97, 20}, 0, 0, 0, 0},
        {"GroupBox4", {184, 104, 185, 49}, 0, 0, 0, 0},
        {"Button2", {112, 16, 67, 25}, 0, 0, 0, 0},
        {"edit2", {8, 16, 97, 20}, 0, 0, 0, 0},
        {"GroupBox2", {184, 160, 185, 321}, 0, 0, 0, 1},
        {"ListBox1", {8, 16, 169, 297}, 0, 0, 0, 1},
        {"GroupBox3", {376, 48, 371, 313}, 0, 0, 1, 1},
        {"RichEdit1", {8, 16, 355, 289}, 0, 0, 1, 1},
        {"GroupBox6", {376, 368, 371, 113}, 0, 1, 1, 0},
        {"Memo1", {8, 16, 355, 89}, 0, 0, 1, 0},
        {"StatusBar1", {0, 483, 756, 19}, 0, 1, 1, 0},
    };
    for (const Expected& e : table) {
        // Example: with a client area of 1000×700, dx = 244 and dy = 198. GroupBox6, with moveY
        // and growW set, is then expected at (376, 368+198 = 566) with size 371+244 = 615 by 113.
        const QRect expected(e.design.x() + e.moveX * dx, e.design.y() + e.moveY * dy,
                             e.design.width() + e.growW * dx, e.design.height() + e.growH * dy);
        QWidget* control = f.find(QLatin1StringView(e.name));
        QVERIFY2(control->geometry() == expected, e.name);
    }
}

// Compares the whole menu bar, both popup menus, the default tray item and the unchecked state of
// every checkable item before start-up.
void MainWindowTests::menus() {
    Fixture f;
    const ImageList& images = f.form->Imlist_menu();
    QCOMPARE(
        describeMenu(f.form->MainMenu1()->actions(), images),
        QStringLiteral("N12 功能 [N30 保存个人见解 #12, N29 -, N16 清空关键词搜索记录, "
                       "N17 清空首字母搜索记录, N18 -, N19 导出为文件 [N20 导出为“写字板”文档, "
                       "N21 导出为“记事本”文档], N13 打印 #60, N14 -, N15 退出], "
                       "N6 设置 [N22 在托盘区显示图标 check, N23 最小化时到托盘区 check, N27 -, "
                       "N28 开机自动启动 check], "
                       "N2 换肤 [N3 默认 check, WindowsXP1 Windows XP check, N4 苹果 check, "
                       "N5 圣诞 check, WindowsVista1 Windows Vista check], "
                       "StudyMenu 学习 [StudyMeaningSearch 释义查询 key, "
                       "StudySoundSearch 拼音查询 key, ReadAloudSeparator -, ReadAloud 朗读 key, "
                       "ZoomSeparator -, ZoomIn 放大 key, ZoomOut 缩小 key, ZoomReset 原始大小 key], "
                       "N1 帮助 [N7 关于“Quillbox” #31]"));
    // The top-level item carries image index 12 as a property, although describeMenu finds none of
    // the list's pictures on it.
    QCOMPARE(f.form->menuItem(QStringLiteral("N12"))->property("imageIndex").toInt(), 12);
    QCOMPARE(describeMenu(f.form->PopupMenu1()->actions(), images),
             QStringLiteral("N11 复制选定内容到剪贴板, N10 复制全部内容到剪贴板"));
    QCOMPARE(describeMenu(f.form->PopupMenu2()->actions(), images),
             QStringLiteral("N24 打开界面, N25 -, N26 退出"));
    QAction* n24 = f.form->menuItem(QStringLiteral("N24"));
    // The tray popup's default action is N24, and it is drawn in bold.
    QCOMPARE(f.form->PopupMenu2()->defaultAction(), n24);
    QVERIFY(n24->font().bold());
    // Nothing is checked before start-up reads the settings.
    for (const char* name : {"N22", "N23", "N28", "N3", "WindowsXP1", "N4", "N5", "WindowsVista1"})
        QVERIFY2(!f.form->menuItem(QLatin1StringView(name))->isChecked(), name);
}

void MainWindowTests::studyMenuKeys() {
    Fixture f;
    // Collects every shortcut of the named item in portable text, separated by spaces, so an item
    // with two shortcuts yields, for example, "Ctrl++ Ctrl+=".
    const auto keys = [&](const char* name) {
        QStringList shown;
        for (const QKeySequence& key : f.form->menuItem(QLatin1StringView(name))->shortcuts())
            shown.append(key.toString(QKeySequence::PortableText));
        return shown.join(u' ');
    };
    QCOMPARE(keys("ReadAloud"), QStringLiteral("Ctrl+R"));
    QCOMPARE(keys("ZoomIn"), QStringLiteral("Ctrl++ Ctrl+="));
    QCOMPARE(keys("ZoomOut"), QStringLiteral("Ctrl+-"));
    QCOMPARE(keys("ZoomReset"), QStringLiteral("Ctrl+0"));
    // At the designed size only 放大 can act.
    QVERIFY(f.form->menuItem(QStringLiteral("ZoomIn"))->isEnabled());
    QVERIFY(!f.form->menuItem(QStringLiteral("ZoomOut"))->isEnabled());
    QVERIFY(!f.form->menuItem(QStringLiteral("ZoomReset"))->isEnabled());
    QCOMPARE(f.form->StudyMenu()->title(), QStringLiteral("学习"));
}

// Checks the toolbar buttons left to right: their sizes, captions, images and focus policy, plus
// the toolbar's own focus policy.
void MainWindowTests::toolBar() {
    Fixture f;
    QVERIFY(f.showActive());
    // Only children named "ToolButton" followed by digits are taken, which leaves out the
    // toolbar's internal widgets.
    QList<QToolButton*> buttons = f.form->ToolBar1()->findChildren<QToolButton*>(
        QRegularExpression(QStringLiteral("^ToolButton\\d+$")));
    // Sorted by x position, so the comparison follows the on-screen order and not creation order.
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    QStringList shown;
    for (QToolButton* button : buttons) {
        QString part = button->objectName();
        // A button without text stands for a separator: 8 pixels wide, with a dash in the
        // description.
        if (button->text().isEmpty()) {
            QCOMPARE(button->size(), QSize(8, 39));
            part += QStringLiteral(" -");
        } else {
            QCOMPARE(button->size(), QSize(79, 39));
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            part += QStringLiteral(" %1 #%2")
                        .arg(button->text())
                        .arg(imageIndexOf(button->icon(), f.form->Imlist_menu()));
        }
        // No toolbar button takes the keyboard focus, so Tab never stops on one.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        shown.append(part);
    }
    QCOMPARE(
        shown.join(QStringLiteral(", ")),
        QStringLiteral("ToolButton7 打印 #47, ToolButton2 -, ToolButton1 复制选定 #43, "
                       "ToolButton9 复制全部 #47, ToolButton8 -, ToolButton3 导出为写字板 #44, "
                       "ToolButton4 导出为文本 #45, ToolButton5 -, ToolButton6 清空搜索历史 #46, "
                       "ToolButton10 -, ToolButton12 保存个人见解 #12, ToolButton13 -, "
                       "ToolButton11 退出软件 #47"));
    // One row: the last button lies inside the bar.
    QVERIFY(buttons.last()->geometry().right() < f.form->ToolBar1()->width());
    QCOMPARE(buttons.last()->y(), buttons.first()->y());
    QCOMPARE(f.form->ToolBar1()->focusPolicy(), Qt::NoFocus);
}

// Panel 0 holds search results and starts empty. Panel 1 holds the maker credit. The status bar's
// accessible name is built from the panel texts.
void MainWindowTests::statusBar() {
    Fixture f;
    QVERIFY(f.showActive());
    auto* panel0 = f.find<QLabel>(QStringLiteral("StatusPanel0"));
    auto* panel1 = f.find<QLabel>(QStringLiteral("StatusPanel1"));
    QCOMPARE(panel0->width(), 420);
    QVERIFY(panel0->alignment() & Qt::AlignLeft);
    QVERIFY(panel1->alignment() & Qt::AlignRight);
    // Panel 1 must start at or beyond panel 0's right edge, x + 419, so the two panels do not
    // overlap.
    QVERIFY(panel1->x() > panel0->x() + 420 - 1);
    QCOMPARE(f.form->statusPanelText(0), QString());
    QCOMPARE(f.form->statusPanelText(1), makerCredit());
    QCOMPARE(accessibleName(f.form->StatusBar1()), makerCredit());

    f.form->setStatusPanelText(0, QStringLiteral("查询结果：3 条成语符合"));
    QCOMPARE(panel0->text(), QStringLiteral("查询结果：3 条成语符合"));
    // After a new result text the bar's accessible name starts with panel 0's text, followed by
    // the other panels.
    QVERIFY(
        accessibleName(f.form->StatusBar1()).startsWith(QStringLiteral("查询结果：3 条成语符合")));
    // The result panel is a notification named by its text, so that its showing anew (sent
    // by each new text, checked over the accessibility bus) says the text.
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(panel0);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("查询结果：3 条成语符合"));
    QVERIFY(notice->textInterface());
    QCOMPARE(notice->textInterface()->text(0, notice->textInterface()->characterCount()),
             QStringLiteral("查询结果：3 条成语符合"));
}

// Checks the fonts, the two search boxes, the default buttons, the entry and notes boxes, the
// result lists and the tree as set up before any data is loaded.
void MainWindowTests::controlSettings() {
    Fixture f;
    QVERIFY(f.showActive());
    // 宋体 12 px, drawn with a Ming face.
    QCOMPARE(f.form->font().family(), QStringLiteral("宋体"));
    QCOMPARE(f.form->font().pixelSize(), 12);
    QCOMPARE(f.form->RichEdit1()->font().pixelSize(), 12);
    // QFontInfo reports the font actually resolved, not the one requested; on failure its family
    // name is printed.
    QVERIFY2(QFontInfo(f.form->ListBox1()->font()).family().contains(QStringLiteral("Ming")),
             qPrintable(QFontInfo(f.form->ListBox1()->font()).family()));

    // Both search boxes are editable without completion, and typed text is never added to their
    // lists by the box itself, which leaves the history to the handlers.
    for (QComboBox* box : {f.form->edit1(), f.form->edit2()}) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->completer(), nullptr);
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QVERIFY(box->currentText().isEmpty());
    }
    // Before either box is entered, both buttons are default; focusChoosesTheDefaultButton shows
    // that entering a box narrows this to one button.
    QVERIFY(f.form->Button1()->isDefault() && f.form->Button2()->isDefault());
    QCOMPARE(f.form->Button1()->text(), QStringLiteral("浏览全部"));
    QCOMPARE(f.form->Button2()->text(), QStringLiteral("查询"));

    // The tool-tip background of the inactive colour group is the reference for both text areas'
    // base colour.
    const QColor tooltip = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    QTextEdit* entry = f.form->RichEdit1();
    QVERIFY(entry->isReadOnly());
    QCOMPARE(entry->palette().color(QPalette::Base), tooltip);
    QCOMPARE(entry->palette().color(QPalette::Text), entry->palette().color(QPalette::WindowText));
    QCOMPARE(entry->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A custom context-menu policy means the view only emits a request; entryViewContextMenu
    // checks that PopupMenu1 then opens.
    QCOMPARE(entry->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(entry->toPlainText().isEmpty());
    QPlainTextEdit* notes = f.form->Memo1();
    QVERIFY(!notes->isReadOnly());
    QCOMPARE(notes->palette().color(QPalette::Base), tooltip);
    QCOMPARE(notes->palette().color(QPalette::Text), notes->palette().color(QPalette::WindowText));
    QCOMPARE(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QCOMPARE(f.form->ListBox1()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!f.form->ListBox1()->isSortingEnabled());
    QCOMPARE(f.form->ListBox1()->count(), 0);
    // The second list is hidden and placed wholly outside the client area.
    QVERIFY(!f.form->ListBox2()->isVisible());
    QVERIFY(!f.form->ListBox2()->geometry().intersects(f.form->centralWidget()->rect()));

    QTreeWidget* tree = f.form->TreeView1();
    QCOMPARE(tree->indentation(), 23);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!tree->isSortingEnabled());
    QVERIFY(tree->rootIsDecorated());
    QVERIFY(tree->uniformRowHeights());
    QVERIFY(tree->isHeaderHidden());
}

// The menu image list holds 87 slots. Only the nine listed indexes contain a picture, each 20×20
// with clear corners, and no two of these pictures are equal.
void MainWindowTests::imageList() {
    Fixture f;
    const ImageList& images = f.form->Imlist_menu();
    QCOMPARE(images.objectName(), QStringLiteral("Imlist_menu"));
    QCOMPARE(images.count(), 87);
    const QList<int> used{0, 12, 31, 43, 44, 45, 46, 47, 60};
    for (int i = 0; i < images.count(); ++i) {
        const QImage image = images.pixmap(i).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(20, 20));
        bool drawn = false;
        // Scans for any pixel with non-zero alpha and stops at the first one found.
        for (int y = 0; y < 20 && !drawn; ++y)
            for (int x = 0; x < 20 && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        // A slot must be drawn exactly when it is in the used list; the failure message names the
        // index.
        QVERIFY2(drawn == used.contains(i), qPrintable(QString::number(i)));
        // A transparency mask: the corners stay clear.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
    // Pairwise distinct pictures let imageIndexOf map an icon to a single index.
    for (int a : used)
        for (int b : used)
            QVERIFY(a == b || !sameImage(images.pixmap(a), images.pixmap(b)));
    // One past the last index and -1 both give a null pixmap, not a crash.
    QVERIFY(images.pixmap(87).isNull());
    QVERIFY(images.pixmap(-1).isNull());
}

void MainWindowTests::listRowsShowTheirWholeText() {
    Fixture f;
    QVERIFY(f.showActive());
    // Underscores lie below the Ming face's declared descent: a row one pixel too short
    // loses them entirely.
    const QStringList entries{"___", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Counts the pixel rows of the item's rectangle that contain at least one pixel darker than
    // gray level 128. For row 0, whose text is "___", a result of 0 means the underscores were
    // clipped away.
    const auto inkRows = [](QAbstractItemView& view, int row) {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        const QImage image = view.viewport()->grab(rect).toImage();
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    for (QComboBox* box : {f.form->edit1(), f.form->edit2()}) {
        box->addItems(entries);
        // With no current entry the edit text stays empty, and the popup opens on all ten entries.
        box->setCurrentIndex(-1);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // All ten history entries, every one fully inside the open list.
        for (int row = 0; row < entries.size(); ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            // Each row's rectangle must lie wholly within the popup's viewport, so no entry is cut
            // off or needs scrolling.
            QVERIFY2(list->viewport()->rect().contains(rect), qPrintable(entries[row]));
        }
        QVERIFY2(inkRows(*list, 0) > 0, qPrintable(box->objectName()));
        box->hidePopup();
    }

    // The result list uses the same entries, so its first row must show the underscores too.
    QListWidget* results = f.form->ListBox1();
    results->addItems(entries);
    QVERIFY(inkRows(*results, 0) > 0);
}

void MainWindowTests::accessibleNames() {
    Fixture f;
    // Shown: the toolbar shows its buttons only once it is laid out.
    QVERIFY(f.showActive());
    const std::pair<const char*, QString> expected[] = {
        {"TreeView1", QStringLiteral("浏览全部")},
        {"GroupBox5", QStringLiteral("浏览全部")},
        {"GroupBox1", QStringLiteral("关键字查询{浏览全部直接点查询}")},
        {"edit1", QStringLiteral("关键字查询")},
        {"Button1", QStringLiteral("浏览全部")},
        {"GroupBox4", QStringLiteral("首字母查询")},
        {"edit2", QStringLiteral("首字母查询")},
        {"Button2", QStringLiteral("查询")},
        {"GroupBox2", QStringLiteral("查询结果")},
        {"ListBox1", QStringLiteral("查询结果")},
        {"GroupBox3", QStringLiteral("详细解释")},
        {"RichEdit1", QStringLiteral("详细解释")},
        {"GroupBox6", QStringLiteral("个人见解")},
        {"Memo1", QStringLiteral("个人见解")},
        {"ToolButton12", QStringLiteral("保存个人见解")},
        {"ToolButton11", QStringLiteral("退出软件")},
    };
    // Group boxes pass their titles to the controls inside them, and the buttons and the tree take
    // their captions.
    for (const auto& [name, text] : expected)
        QCOMPARE(accessibleName(f.find(QLatin1StringView(name))), text);
    // No control that assistive software lists goes unnamed; the toolbar's separators
    // are not listed.
    for (QWidget* widget : f.form->centralWidget()->findChildren<QWidget*>()) {
        // Unnamed widgets and the library's internal "qt_" children are not controls of the form
        // and are skipped.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        // A control counts as listed when its accessible parent reports it among its children.
        const bool listed = control->parent()->indexOfChild(control) >= 0;
        // Only toolbar separators may be left out of that list, and every listed control must have
        // a non-empty name.
        QVERIFY2(listed == !dynamic_cast<ToolSeparator*>(widget), qPrintable(widget->objectName()));
        if (listed)
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
    // The button is read out with the caption it shows.
    f.form->Button1()->setText(QStringLiteral("查询"));
    QCOMPARE(accessibleName(f.form->Button1()), QStringLiteral("查询"));

    // A text box reports its own focus; the viewport inside it, which hands the keys on to
    // the box, does not repeat it.
    for (QAbstractScrollArea* box : {static_cast<QAbstractScrollArea*>(f.form->Memo1()),
                                     static_cast<QAbstractScrollArea*>(f.form->RichEdit1())}) {
        // Tab-reason focus is used, as the keyboard would give it.
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(QAccessible::queryAccessibleInterface(box)->state().focused);
        const QAccessible::State inner =
            QAccessible::queryAccessibleInterface(box->viewport())->state();
        QVERIFY(!inner.focused && !inner.focusable);
    }
}

// Starting from Button1, eight Tab presses visit every stop once and the ninth reading is Button1
// again, which proves the order forms a cycle.
void MainWindowTests::tabOrder() {
    Fixture f;
    QVERIFY(f.showActive());
    // The first tab stop has the focus when the window opens.
    QCOMPARE(QApplication::focusWidget(), f.form->Button1());
    QStringList order;
    for (int i = 0; i < 9; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // The focus may rest on an unnamed inner widget, such as an editable box's line edit, so
        // the nearest named ancestor is recorded.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        order.append(focus ? focus->objectName() : QStringLiteral("?"));
        // Tab is sent to the widget that actually holds the focus, which may be such an inner
        // widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order.join(u' '), QStringLiteral("Button1 edit1 Button2 edit2 ListBox1 RichEdit1 "
                                              "Memo1 TreeView1 Button1"));
}

// Each row names a control and the exact log it must produce. A toolbar button's own handler is
// followed by the menu handlers it runs, and a "tray:", "login:" or "skin:" entry is the desktop
// recording the value it was given.
void MainWindowTests::eventTable_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("handlers");
    const auto row = [](const char* control, QStringList handlers) {
        QTest::newRow(control) << QString::fromLatin1(control) << handlers;
    };
    row("Button1", {"Button1Click"});
    row("Button2", {"Button2Click"});
    row("ToolButton7", {"ToolButton7Click", "N13Click"});
    row("ToolButton1", {"ToolButton1Click", "N11Click"});
    row("ToolButton9", {"ToolButton9Click", "N10Click"});
    row("ToolButton3", {"ToolButton3Click", "N20Click"});
    row("ToolButton4", {"ToolButton4Click", "N21Click"});
    // This button runs both history-clearing handlers, keyword history first.
    row("ToolButton6", {"ToolButton6Click", "N16Click", "N17Click"});
    row("ToolButton12", {"ToolButton12Click"});
    // Exit passes through the close request, which logs FormCloseQuery after N15Click.
    row("ToolButton11", {"ToolButton11Click", "N15Click", "FormCloseQuery"});
    // Separator buttons raise nothing.
    row("ToolButton2", {});
    row("ToolButton13", {});
    // The save item runs the save button's handler after its own.
    row("N30", {"N30Click", "ToolButton12Click"});
    row("N16", {"N16Click"});
    row("N17", {"N17Click"});
    row("N20", {"N20Click"});
    row("N21", {"N21Click"});
    row("N13", {"N13Click"});
    row("N15", {"N15Click", "FormCloseQuery"});
    row("N22", {"N22Click", "tray:1"});
    row("N23", {"N23Click", "tray:1"});
    row("N28", {"N28Click", "login:1"});
    // The five skin items pass indexes 0 to 4 in menu order.
    row("N3", {"N3Click", "skin:0"});
    row("WindowsXP1", {"WindowsXP1Click", "skin:1"});
    row("N4", {"N4Click", "skin:2"});
    row("N5", {"N5Click", "skin:3"});
    row("WindowsVista1", {"WindowsVista1Click", "skin:4"});
    row("N11", {"N11Click"});
    row("N10", {"N10Click"});
    row("N24", {"N24Click"});
    row("N26", {"N26Click", "FormCloseQuery"});
    row("ZoomIn", {"ZoomInClick"});
}

// Each control gets one activation on a shown window, and the log must equal the row's list
// exactly, in order.
void MainWindowTests::eventTable() {
    QFETCH(QString, control);
    QFETCH(QStringList, handlers);
    Fixture f;
    QVERIFY(f.showActive());
    // Menu items are triggered directly, because a closed menu has no widget to click on.
    if (QAction* item = f.form->menuItem(control)) {
        item->trigger();
    } else {
        auto* button = f.find<QAbstractButton>(control);
        QVERIFY(button);
        // Enabled buttons get a real mouse click, the way a user would press them; otherwise
        // click() is called.
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    }
    QCOMPARE(f.log, handlers);
}

// Runs on a window that is never shown. Only triggering is needed, and the log shows the value
// handed to the desktop.
void MainWindowTests::checkMarksAreLeftToTheHandlers() {
    Fixture f;
    QAction* n22 = f.form->menuItem(QStringLiteral("N22"));
    QAction* n3 = f.form->menuItem(QStringLiteral("N3"));
    // The tray item starts checked, so triggering turns it off once, and "tray:0" shows the
    // handler saw it off.
    n22->setChecked(true);
    n22->trigger();
    n3->trigger();
    // The handlers decide on the marks: the icon switch is reversed once, not once by the
    // menu and once more by its handler, and the skin item is marked by its handler.
    QVERIFY(!n22->isChecked());
    QVERIFY(n3->isChecked());
    QCOMPARE(f.log, QStringList({"N22Click", "tray:0", "N3Click", "skin:0"}));
}

void MainWindowTests::searchBoxesAndTreeRaiseTheirHandlers() {
    Fixture f;
    QVERIFY(f.showActive());
    QComboBox* edit1 = f.form->edit1();
    edit1->addItems({QStringLiteral("画蛇添足"), QStringLiteral("一心一意")});
    edit1->setCurrentIndex(-1);
    edit1->setFocus();
    f.log.clear();
    // One change entry per typed character: "ab" gives two entries.
    QTest::keyClicks(edit1, QStringLiteral("ab"));
    QCOMPARE(f.log, QStringList({"Edit1Change", "Edit1Change"}));

    // An arrow key in the box selects the next history entry, which is a choice from
    // the list.
    f.log.clear();
    QTest::keyClick(edit1, Qt::Key_Down);
    QVERIFY(f.log.contains(QStringLiteral("edit1Select")));
    // The Down key must produce exactly one select entry, not one from the key and another from
    // the change of current index.
    QCOMPARE(f.log.count(QStringLiteral("edit1Select")), 1);

    QComboBox* edit2 = f.form->edit2();
    edit2->addItem(QStringLiteral("HSTZ"));
    edit2->setCurrentIndex(-1);
    edit2->setFocus();
    f.log.clear();
    QTest::keyClick(edit2, Qt::Key_Down);
    // A choice in the initials box starts the search at once, so Button2Click follows the select
    // entry.
    QCOMPARE(f.log, QStringList({"edit2Select", "Button2Click"}));

    QTreeWidget* tree = f.form->TreeView1();
    auto* letter = new QTreeWidgetItem(tree, QStringList(QStringLiteral("A")));
    auto* idiom = new QTreeWidgetItem(letter, QStringList(QStringLiteral("哀兵必胜")));
    f.log.clear();
    // Every change of the tree's current item is logged, whether the item is a letter or an idiom
    // under it.
    tree->setCurrentItem(letter);
    tree->setCurrentItem(idiom);
    QCOMPARE(f.log, QStringList({"TreeView1Change", "TreeView1Change"}));
}

void MainWindowTests::resultListClickOnlyForTheUser() {
    Fixture f;
    QVERIFY(f.showActive());
    QListWidget* list = f.form->ListBox1();
    list->addItems(
        {QStringLiteral("哀兵必胜"), QStringLiteral("爱不释手"), QStringLiteral("按部就班")});
    f.log.clear();

    // The searches select their first hit by program: no click.
    list->setCurrentRow(0);
    // Selecting through the item is also a program action and logs nothing.
    list->item(1)->setSelected(true);
    QCOMPARE(f.log, QStringList());

    // A click on an item, also on the one already current, is a click.
    const auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    click(2);
    QCOMPARE(f.log, QStringList({"ListBox1Click"}));
    QCOMPARE(list->currentRow(), 2);
    // A click on the row that is already current still logs, bringing the count to 2.
    click(2);
    QCOMPARE(f.log.size(), 2);

    // Moving with the keyboard selects, and so clicks; a key that moves nothing does not.
    list->setFocus();
    // Up moves the current row from 2 to 1 and logs once, bringing the count to 3.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.log.size(), 3);
    // The first Home moves to row 0 and logs, for a count of 4. The second has nowhere to go and
    // adds nothing.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(f.log.size(), 4);

    // A click on the empty part of the list is no click on an item.
    const QPoint below(5, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(f.log.size(), 4);

    // Pressing on one item and dragging the selection onto another chose that one, even
    // when the button comes up below the items.
    const QPoint onLast = list->visualItemRect(list->item(2)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    // The move is sent directly with the left button held, which drags the selection from row 0 to
    // row 2 before the release, made below the items.
    QMouseEvent drag(QEvent::MouseMove, onLast, list->viewport()->mapToGlobal(onLast), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drag);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->currentRow(), 2);
    // The whole press, drag and release adds exactly one entry, for a count of 5.
    QCOMPARE(f.log.size(), 5);
}

// Runs the same focus checks on the tree and the result list, each with the handler its change of
// choice raises.
void MainWindowTests::chosenRowsLeaveTheFocusWithTheKeys_data() {
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<QString>("handler");
    QTest::newRow("tree") << "TreeView1"
                          << "TreeView1Change";
    QTest::newRow("result list") << "ListBox1"
                                 << "ListBox1Click";
}

// A row chosen earlier stays chosen while the keys are elsewhere, but is no longer the
// view's current row, which assistive software reads as the focus. Neither that nor its
// return is a choice of the user's, and the keys take up again at the chosen row.
void MainWindowTests::chosenRowsLeaveTheFocusWithTheKeys() {
    QFETCH(QString, viewName);
    QFETCH(QString, handler);
    Fixture f;
    QVERIFY(f.showActive());
    auto* view = f.find<QAbstractItemView>(viewName);
    QVERIFY(view);
    const QStringList idioms{QStringLiteral("哀兵必胜"), QStringLiteral("爱不释手"),
                             QStringLiteral("按部就班")};
    QList<QModelIndex> rows;
    // For the tree, the idioms are children of one expanded letter, and rows holds their indexes
    // under the first top-level item.
    if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        auto* letter = new QTreeWidgetItem(tree, QStringList(QStringLiteral("A")));
        for (const QString& idiom : idioms)
            new QTreeWidgetItem(letter, QStringList(idiom));
        tree->expandItem(letter);
        for (int i = 0; i < idioms.size(); ++i)
            rows.append(tree->model()->index(i, 0, tree->model()->index(0, 0)));
    } else {
        auto* list = qobject_cast<QListWidget*>(view);
        list->addItems(idioms);
        for (int i = 0; i < idioms.size(); ++i)
            rows.append(list->model()->index(i, 0));
    }
    // The handlers answer with an error box here (no database), which takes the window's
    // activation with it.
    const auto backToWindow = [&f] {
        f.form->activateWindow();
        return QTest::qWaitForWindowActive(f.form.get());
    };
    view->setFocus(Qt::TabFocusReason);
    // Setting the current row as a program action still raises the handler; its box takes the
    // activation away, hence the wait that follows.
    view->setCurrentIndex(rows[1]);
    QVERIFY(backToWindow());
    QCOMPARE(view->currentIndex(), rows[1]);
    f.log.clear();

    f.form->Memo1()->setFocus(Qt::TabFocusReason);
    // With the focus elsewhere the view has no current index, while the choice itself stays
    // selected.
    QVERIFY(!view->currentIndex().isValid());
    QCOMPARE(view->selectionModel()->selectedIndexes(), QList<QModelIndex>{rows[1]});
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->currentIndex(), rows[1]);
    // Neither losing nor regaining the focus is logged as a choice.
    QCOMPARE(f.log, QStringList());

    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex(), rows[2]);
    // Moving with the keys is a choice of the user's and logs the view's handler exactly once.
    QCOMPARE(f.log, QStringList{handler});

    // A menu over the view keeps the row.
    QVERIFY(backToWindow());
    // A popup takes the focus away from the view for a different reason than Tab; the current row
    // must survive it.
    QMenu menu;
    menu.addAction(QStringLiteral("复制"));
    menu.popup(view->mapToGlobal(QPoint(5, 5)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(view->currentIndex(), rows[2]);
    menu.close();

    // A row chosen while the keys are elsewhere is where they take up again.
    QVERIFY(backToWindow());
    f.form->Memo1()->setFocus(Qt::TabFocusReason);
    // The selection is changed while another widget holds the focus, and the view's current row
    // follows it on return.
    view->selectionModel()->select(rows[0], QItemSelectionModel::ClearAndSelect);
    QVERIFY(backToWindow());
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->currentIndex(), rows[0]);

    // With nothing selected, the keys take up at the row they left.
    view->selectionModel()->clearSelection();
    f.form->Memo1()->setFocus(Qt::TabFocusReason);
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->currentIndex(), rows[0]);
}

void MainWindowTests::focusChoosesTheDefaultButton() {
    Fixture f;
    QVERIFY(f.showActive());
    // Entering the initials box logs Edit2Enter and makes Button2 the only default button.
    f.form->edit2()->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.log, QStringList({"Edit2Enter"}));
    QVERIFY(f.form->Button2()->isDefault());
    QVERIFY(!f.form->Button1()->isDefault());

    // Mouse focus counts as entering just as Tab does, and the default button moves to Button1.
    f.form->edit1()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.log, QStringList({"Edit2Enter", "Edit1Enter"}));
    QVERIFY(f.form->Button1()->isDefault());
    QVERIFY(!f.form->Button2()->isDefault());

    // Coming back from the drop-down list, or to the window, is not entering the box
    // again.
    f.log.clear();
    // Both focus changes go to edit1, which already holds the focus, for popup and
    // window-activation reasons; neither logs.
    f.form->edit1()->setFocus(Qt::PopupFocusReason);
    f.form->edit1()->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(f.log, QStringList());

    // A click into the other box of an inactive window (after a message box, say) reaches
    // the box as the window's activation: the box is entered all the same.
    f.form->Memo1()->setFocus();
    // The focus event is sent by hand with the activation reason while the notes box holds the
    // focus, so edit2 is entered from another widget and must log and take over the default
    // button.
    QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.form->edit2(), &activation);
    QCOMPARE(f.log, QStringList({"Edit2Enter"}));
    QVERIFY(f.form->Button2()->isDefault());
    QVERIFY(!f.form->Button1()->isDefault());
}

// "first" chooses the default button by being focused beforehand; an empty value leaves both
// buttons default, and then Button1 wins.
void MainWindowTests::enterPressesTheDefaultButton_data() {
    QTest::addColumn<QString>("first");  // focused before (chooses the default button)
    QTest::addColumn<QString>("target"); // where Enter is pressed
    QTest::addColumn<QStringList>("clicked");
    QTest::newRow("both default, result list") << ""
                                               << "ListBox1" << QStringList{"Button1Click"};
    QTest::newRow("keyword box") << "edit1"
                                 << "edit1" << QStringList{"Button1Click"};
    QTest::newRow("initials box") << "edit2"
                                  << "edit2" << QStringList{"Button2Click"};
    QTest::newRow("initials after keyword") << "edit1"
                                            << "edit2" << QStringList{"Button2Click"};
    QTest::newRow("keyword box, then tree") << "edit1"
                                            << "TreeView1" << QStringList{"Button1Click"};
    QTest::newRow("initials box, then list") << "edit2"
                                             << "ListBox1" << QStringList{"Button2Click"};
    // A focused push button takes Enter itself, whatever box chose the default.
    QTest::newRow("focused button wins") << "edit1"
                                         << "Button2" << QStringList{"Button2Click"};
    // The read-only entry view and the notes box consume Enter, so no button is clicked.
    QTest::newRow("entry view keeps Enter") << "edit2"
                                            << "RichEdit1" << QStringList{};
    QTest::newRow("notes box takes Enter") << "edit1"
                                           << "Memo1" << QStringList{};
}

void MainWindowTests::enterPressesTheDefaultButton() {
    QFETCH(QString, first);
    QFETCH(QString, target);
    QFETCH(QStringList, clicked);
    Fixture f;
    QVERIFY(f.showActive());
    if (!first.isEmpty())
        f.find(first)->setFocus(Qt::TabFocusReason);
    QWidget* where = f.find(target);
    where->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(where->hasFocus() || where->isAncestorOf(QApplication::focusWidget()));
    f.log.clear();
    // Return is sent to the widget that really holds the focus, where a user's key would go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Focusing the target may log a box-enter entry; only the clicks are compared.
    f.log.removeAll(QStringLiteral("Edit1Enter"));
    f.log.removeAll(QStringLiteral("Edit2Enter"));
    QCOMPARE(f.log, clicked);
    // In the notes box Enter inserts a line break, which leaves the text as "\n".
    if (target == QLatin1StringView("Memo1"))
        QCOMPARE(f.form->Memo1()->toPlainText(), QStringLiteral("\n"));
}

// Calls the exit handlers directly. The first window was never shown, the second is visible; both
// must emit closed exactly once.
void MainWindowTests::closingEndsEvenWhenHidden() {
    Fixture f;
    QSignalSpy closed(f.form.get(), &TForm1::closed);
    // Hidden in the notification area: the exit item still closes, through the close
    // request.
    f.form->N26Click();
    // The exit item passes through the close request even while the window is hidden.
    QCOMPARE(f.log, QStringList({"N26Click", "FormCloseQuery"}));
    QCOMPARE(closed.count(), 1);
    QVERIFY(f.form->hasClosed());

    Fixture g;
    QSignalSpy closedToo(g.form.get(), &TForm1::closed);
    QVERIFY(g.showActive());
    g.form->N15Click();
    QCOMPARE(closedToo.count(), 1);
    // After N15Click the shown window is no longer visible.
    QVERIFY(!g.form->isVisible());
}

// Sets a tree choice, notes text and edit text while the window is hidden, then shows it three
// times through N24Click, expecting that state to survive every time.
void MainWindowTests::showingChangesNothingElse() {
    Fixture f;
    QTreeWidget* tree = f.form->TreeView1();
    auto* letter = new QTreeWidgetItem(tree, QStringList(QStringLiteral("A")));
    auto* idiom = new QTreeWidgetItem(letter, QStringList(QStringLiteral("哀兵必胜")));
    tree->setCurrentItem(idiom);
    f.form->Memo1()->setPlainText(QStringLiteral("笔记"));
    f.form->edit1()->setEditText(QStringLiteral("画蛇"));
    f.log.clear();

    QVERIFY(!f.form->isVisible());
    f.form->N24Click();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QVERIFY(f.form->isVisible());
    f.form->N24Click(); // already visible: only brought to the front
    QVERIFY(f.form->isVisible());
    QCOMPARE(tree->currentItem(), idiom);
    QCOMPARE(f.form->Memo1()->toPlainText(), QStringLiteral("笔记"));
    QCOMPARE(f.form->edit1()->currentText(), QStringLiteral("画蛇"));
    // Minimized, then hidden (into the notification area): it comes back as a window.
    f.form->showMinimized();
    f.form->hide();
    f.form->N24Click();
    QVERIFY(f.form->isVisible());
    QVERIFY(!f.form->isMinimized());
    // Each of the three calls logs its handler once and nothing else.
    QCOMPARE(f.log, QStringList({"N24Click", "N24Click", "N24Click"}));
}

// Checks that the menu bar can be reached from the keyboard: Alt alone marks its first menu, and
// F10 opens that menu.
void MainWindowTests::menuBarByKeyboard() {
    Fixture f;
    QVERIFY(f.showActive());
    QMenuBar* bar = f.form->menuBar();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);

    // Alt alone marks the first menu, Escape leaves the menu bar.
    QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focus, Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->text(), QStringLiteral("功能"));
    QTest::keyClick(bar, Qt::Key_Escape);

    // F10 opens the first menu.
    QTest::keyClick(f.form->ListBox1(), Qt::Key_F10);
    // The popup opens through the event loop, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(bar->activeAction()->text(), QStringLiteral("功能"));
    // The popup is closed, so no open menu is left behind when the fixture is destroyed.
    QApplication::activePopupWidget()->close();
}

void MainWindowTests::entryViewContextMenu() {
    Fixture f;
    QVERIFY(f.showActive());
    QWidget* viewport = f.form->RichEdit1()->viewport();
    // A mouse-reason context-menu event is sent straight to the viewport at local (10, 10), as a
    // right click would produce.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = f.form->PopupMenu1();
    QTRY_VERIFY(menu->isVisible());
    // The popup must open exactly at the click's global position.
    QCOMPARE(menu->pos(), viewport->mapToGlobal(QPoint(10, 10)));
    menu->hide();
}

// Each maker line is checked, case-insensitively, for any of the five substrings, and a line that
// contains one is printed.
void MainWindowTests::makerLinesInventNothing() {
    // No made-up number, address or site: the lines name whom to ask and the README that
    // comes in the program's folder.
    for (const QString& line : {makerCredit(), makerContactLine(), makerWebLine()}) {
        for (const char* invented : {"example", "QQ", "@", "http", "www"})
            QVERIFY2(!line.contains(QLatin1StringView(invented), Qt::CaseInsensitive),
                     qPrintable(line));
    }
    QVERIFY(makerCredit().contains(QStringLiteral("README.md")));
    QVERIFY(makerWebLine().contains(QStringLiteral("README.md")));
    // The path is joined at compile time from the build's source-folder macro, so the file read is
    // the README in the source tree.
    QFile readme(QStringLiteral(QUILLBOX_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(readme.readAll()).contains(QStringLiteral("使用说明（给学生）")));
}

// Checks the about box's title, fixed size, frame buttons and layout, then shows it twice through
// N7Click and records what it looks like while open.
void MainWindowTests::aboutDialog() {
    Fixture f;
    QVERIFY(f.showActive());
    // The dialog is built but not shown, so its fixed properties can be checked before any
    // showing.
    f.form->createAboutDialog();
    TForm2* about = f.form->Form2();
    QVERIFY(about && !about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("关于“Quillbox电子版”"));
    QCOMPARE(about->size(), QSize(424, 226));
    // Equal minimum and maximum sizes fix the dialog's size.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowContextHelpButtonHint)));
    QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(about->ProductName()->text(), QStringLiteral("Quillbox电子版 2007"));
    QVERIFY(about->ProductName()->font().bold());
    QVERIFY(about->Copyright()->text().startsWith(QStringLiteral("作者：")));
    const std::pair<QWidget*, QRect> places[] = {
        {about->Panel1(), {8, 8, 409, 179}},       {about->Image2(), {2, 2, 405, 175}},
        {about->ProductName(), {96, 24, 152, 12}}, {about->Copyright(), {96, 48, 60, 12}},
        {about->Image1(), {53, 103, 300, 66}},     {about->Image3(), {24, 24, 32, 32}},
        {about->Edit1(), {96, 66, 305, 18}},       {about->Edit2(), {96, 87, 265, 15}},
        {about->OKButton(), {343, 196, 75, 25}},
    };
    for (const auto& [control, place] : places)
        QCOMPARE(control->geometry(), place);
    // The background lies behind everything else on the panel.
    QCOMPARE(about->Panel1()->children().first(), about->Image2());

    // One snapshot per showing. The defaults are chosen to fail the later checks, except for the
    // modal and selection flags, which are read in every snapshot.
    struct Seen {
        bool modal = false;
        bool centred = false;
        QWidget* focus = nullptr;
        bool selected = true;
        bool openAfterEscape = false;
        QString afterTyping;
    };
    QList<Seen> seen;
    // Shown twice. Before the second showing the main window is moved by (30, 20), so centring
    // must follow the owner and not a remembered place.
    for (int showing = 0; showing < 2; ++showing) {
        // N7Click returns only once the dialog has closed, so the checks run from a timer that
        // fires inside the dialog's event loop.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            // Waits until the about box is both the active modal widget and the active window.
            if (QApplication::activeModalWidget() != about || !about->isActiveWindow())
                return;
            // Stopped at once, so each showing takes one snapshot.
            poll.stop();
            Seen s;
            s.modal = about->isModal();
            // Within the frame the window system adds on the first showing.
            s.centred = (about->frameGeometry().center() - f.form->frameGeometry().center())
                            .manhattanLength() <= 4;
            s.focus = QApplication::focusWidget();
            s.selected = about->Edit1()->hasSelectedText();
            // Typing and Backspace must leave the read-only field's text unchanged.
            QTest::keyClicks(about->Edit1(), QStringLiteral("xyz"));
            QTest::keyClick(about->Edit1(), Qt::Key_Backspace);
            s.afterTyping = about->Edit1()->text();
            // Escape must not close the dialog; the Return that follows closes it as accepted.
            QTest::keyClick(about->Edit1(), Qt::Key_Escape);
            s.openAfterEscape = about->isVisible();
            seen.append(s);
            // Enter presses OKButton, the default button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return did not close the dialog, reject() ends the modal loop so the test cannot
            // hang. The result check after N7Click then fails.
            if (about->isVisible())
                about->reject();
        });
        poll.start();
        f.form->N7Click();
        QVERIFY(!about->isVisible());
        QCOMPARE(about->result(), int(QDialog::Accepted));
        if (showing == 0)
            f.form->move(f.form->pos() + QPoint(30, 20));
    }
    // Exactly one snapshot per showing proves that the timer reached the dialog both times.
    QCOMPARE(seen.size(), 2);
    for (const Seen& s : seen) {
        QVERIFY(s.modal);
        QVERIFY(s.centred);
        QCOMPARE(s.focus, about->Edit1());
        QVERIFY(!s.selected);
        QCOMPARE(s.afterTyping, makerContactLine());
        QVERIFY(s.openAfterEscape);
    }
    // Each showing logs N7Click once and nothing else.
    QCOMPARE(f.log, QStringList({"N7Click", "N7Click"}));
    QCOMPARE(about->Image1()->pixmap().size(), QSize(300, 66));
    QCOMPARE(about->Image3()->pixmap().size(), QSize(32, 32));
    QVERIFY(!about->Image2()->pixmap().isNull());
    QVERIFY(about->Image2()->hasScaledContents());

    // Selectable and copyable.
    about->Edit2()->selectAll();
    about->Edit2()->copy();
    QCOMPARE(QApplication::clipboard()->text(), makerWebLine());
    QVERIFY(about->Edit1()->isReadOnly() && about->Edit2()->isReadOnly());
    QVERIFY(!about->Edit1()->hasFrame());
}

// The splash form needs no main window. It has a fixed frameless size, with an image filling it
// and a thin progress bar, and it is centred on the full screen area.
void MainWindowTests::splashForm() {
    TForm4 splash;
    QCOMPARE(splash.objectName(), QStringLiteral("Form4"));
    QCOMPARE(splash.size(), QSize(397, 242));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.Image1()->geometry(), QRect(0, 0, 397, 242));
    QCOMPARE(splash.Image1()->pixmap().size(), QSize(397, 242));
    QCOMPARE(splash.ProgressBar1()->geometry(), QRect(120, 200, 161, 9));
    splash.showAndPaint();
    QVERIFY(splash.isVisible());
    const QRect screen = splash.screen()->geometry();
    // Centred within 2 pixels, measured in Manhattan distance against the screen's full geometry,
    // not its available area.
    QVERIFY((splash.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
}

// Expands to a main function that creates the application object and runs every test slot of the
// class.
QTEST_MAIN(MainWindowTests)
#include "MainWindowTests.moc"
