// Building the main window's controls, menus, toolbar and status bar: positions, names
// and captions of the design.
#include "app/MainWindow.h"

#include "artwork/Artwork.h"
#include "artwork/ImageList.h"
#include "entry/EntryView.h"
#include "entry/EntryZoom.h"
#include "entry/PersonalNotes.h"
#include "entry/ReadAloud.h"
#include "lookup/BrowseTree.h"
#include "lookup/IdiomSearch.h"
#include "widgets/Accessibility.h"
#include "widgets/Anchors.h"
#include "widgets/Appearance.h"
#include "widgets/Widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace quillbox {
namespace {

// Edge sets passed to anchors_->anchor in buildControls and the toolbar and status bar builders;
// each control gets one of these or a set written in place.
constexpr Qt::Edges kLeftTop = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kLeftTopBottom = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// The box is a child of parent, so Qt deletes it with parent; the geometry is in pixels relative
// to parent's client area.
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    box->setGeometry(geometry);
    return box;
}

// A control of the design: its name, place and the name a screen reader gives it.
template <typename Control>
Control* makeControl(QWidget* parent, const char* name, const QRect& geometry,
                     const QString& accessibleName) {
    // Control must be a QWidget type with a constructor taking the parent; the parent owns the
    // result and deletes it with itself.
    auto* control = new Control(parent);
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(geometry);
    control->setAccessibleName(accessibleName);
    return control;
}

// How the box edits and completes is set up by the searches (IdiomSearch).
QComboBox* makeSearchBox(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1StringView(name));
    // The delegate is parented to the box, so it is deleted with the box.
    box->setItemDelegate(new MinimumHeightDelegate(12, box));
    // Both search boxes take the same place in their group boxes: x 8 to 105, which leaves room
    // for the button at x 112 to 179 inside the 185-pixel-wide box.
    box->setGeometry(8, 16, 97, 20);
    keepAccessibleName(*box, accessibleName);
    return box;
}

} // namespace

namespace {

// The toolbar is no tab stop and no menu item has a shortcut key, so without a mouse the
// menu bar is the only way to the commands: besides Alt, which the style already lets mark
// the first menu, F10 opens the first menu, as it does in most desktop programs.
void openFirstMenuByF10(QMenuBar& bar, QWidget& window) {
    // The shortcut is parented to the window, so it fires while that window is active. Passing
    // &bar as the connection's context disconnects the lambda if the bar is destroyed first, so
    // the captured reference is never used after that.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        const QList<QAction*> menus = bar.actions();
        // An empty bar leaves F10 doing nothing rather than indexing an empty list.
        if (!menus.isEmpty())
            bar.setActiveAction(menus.first());
    });
}

} // namespace

// imlist_menu_ must exist before this runs, because the item lambda takes icons from it. The
// object names set here are the keys that menuItem() later uses to find actions, for example
// "N28", "ZoomIn" and the skin items.
void TForm1::buildMenus() {
    mainMenu1_ = new QMenuBar(this);
    mainMenu1_->setObjectName(QStringLiteral("MainMenu1"));
    mainMenu1_->setAccessibleName(QStringLiteral("主菜单"));
    openFirstMenuByF10(*mainMenu1_, *this);
    setMenuBar(mainMenu1_);

    // An image of -1 means no icon. The action is returned so that callers can chain setShortcut
    // onto it.
    const auto item = [this](QMenu* menu, const char* name, const QString& text, int image = -1,
                             bool checkable = false) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1StringView(name));
        if (image >= 0)
            action->setIcon(imlist_menu_->icon(image));
        action->setCheckable(checkable);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1StringView(name));
    };
    // The owner is either the menu bar or a QMenu; anything that is not a QMenuBar is cast to
    // QMenu. Both the menu and its menuAction carry the name.
    const auto submenu = [](QWidget* owner, const char* name, const QString& text) {
        auto* menu = new QMenu(text, owner);
        menu->setObjectName(QLatin1StringView(name));
        menu->menuAction()->setObjectName(QLatin1StringView(name));
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            bar->addMenu(menu);
        else
            static_cast<QMenu*>(owner)->addMenu(menu);
        return menu;
    };

    // The order of these submenu calls is the menu bar's order, so "功能" is the menu that F10
    // opens.
    QMenu* n12 = submenu(mainMenu1_, "N12", QStringLiteral("功能"));
    // A menu bar shows a picture in place of the caption, so the bar keeps its captions
    // and the picture index stays with the item.
    n12->menuAction()->setProperty("imageIndex", int(ImageList::Disk));
    item(n12, "N30", QStringLiteral("保存个人见解"), ImageList::Disk);
    separator(n12, "N29");
    item(n12, "N16", QStringLiteral("清空关键词搜索记录"));
    item(n12, "N17", QStringLiteral("清空首字母搜索记录"));
    separator(n12, "N18");
    QMenu* n19 = submenu(n12, "N19", QStringLiteral("导出为文件"));
    item(n19, "N20", QStringLiteral("导出为“写字板”文档"));
    item(n19, "N21", QStringLiteral("导出为“记事本”文档"));
    item(n12, "N13", QStringLiteral("打印"), ImageList::Printer);
    separator(n12, "N14");
    item(n12, "N15", QStringLiteral("退出"));

    QMenu* n6 = submenu(mainMenu1_, "N6", QStringLiteral("设置"));
    item(n6, "N22", QStringLiteral("在托盘区显示图标"), -1, true);
    item(n6, "N23", QStringLiteral("最小化时到托盘区"), -1, true);
    separator(n6, "N27");
    item(n6, "N28", QStringLiteral("开机自动启动"), -1, true);

    QMenu* n2 = submenu(mainMenu1_, "N2", QStringLiteral("换肤"));
    // One checkable item per kSkinMenu entry. They are not in a QActionGroup; ApplySkin keeps
    // exactly one checked by setting each item to i == index.
    for (const SkinMenuItem& skin : kSkinMenu)
        item(n2, skin.name, QString::fromUtf8(skin.caption), -1, true);

    studyMenu_ = submenu(mainMenu1_, "StudyMenu", QStringLiteral("学习"));
    item(studyMenu_, "StudyMeaningSearch", QStringLiteral("释义查询"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    item(studyMenu_, "StudySoundSearch", QStringLiteral("拼音查询"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // 朗读 and the zoom of the entry view and the notes box.
    studyMenu_->setToolTipsVisible(true);
    separator(studyMenu_, "ReadAloudSeparator");
    item(studyMenu_, "ReadAloud", QStringLiteral("朗读"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    separator(studyMenu_, "ZoomSeparator");
    // Two sequences, so that zooming in works both with the key that types "+" and with the
    // unshifted "=" key that shares it on common layouts.
    item(studyMenu_, "ZoomIn", QStringLiteral("放大"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    item(studyMenu_, "ZoomOut", QStringLiteral("缩小"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    item(studyMenu_, "ZoomReset", QStringLiteral("原始大小"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    QMenu* n1 = submenu(mainMenu1_, "N1", QStringLiteral("帮助"));
    item(n1, "N7", QStringLiteral("关于“Quillbox”"), ImageList::Info);

    // Items N11 and N10 run the same copies as ToolButton1 and ToolButton9, whose handlers forward
    // to them.
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    item(popupMenu1_, "N11", QStringLiteral("复制选定内容到剪贴板"));
    item(popupMenu1_, "N10", QStringLiteral("复制全部内容到剪贴板"));

    // The menu of the notification-area icon: N24 brings the window back and N26 closes it.
    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* n24 = item(popupMenu2_, "N24", QStringLiteral("打开界面"));
    // The bold font is set by hand because a QMenu's default action gets a visual cue only if the
    // current style draws one.
    QFont bold = n24->font();
    bold.setBold(true);
    n24->setFont(bold);
    popupMenu2_->setDefaultAction(n24);
    separator(popupMenu2_, "N25");
    item(popupMenu2_, "N26", QStringLiteral("退出"));
}

// client_ must be made here before buildToolBar and buildStatusBar, which parent their bars on it;
// anchors_ and imlist_menu_ must already exist.
void TForm1::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // The minimum equals the design size, 756 by 502, so the window can grow but never shrink
    // below the layout.
    client_->setMinimumSize(756, 502);
    client_->resize(756, 502);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // groupBox_ is indexed by the box's number minus one, so GroupBox5 is groupBox_[4].
    groupBox_[4] =
        makeGroupBox(client_, "GroupBox5", QStringLiteral("浏览全部"), {8, 48, 169, 433});
    treeView1_ = makeControl<QTreeWidget>(groupBox_[4], "TreeView1", {8, 16, 153, 409},
                                          QStringLiteral("浏览全部"));
    BrowseTree::configure(*treeView1_);
    keepCurrentRowWithKeys(*treeView1_);
    // The pixmaps are taken by value from the image list; the first and third are the same
    // picture.
    browseTree_ = std::make_unique<BrowseTree>(
        *treeView1_, BrowseTree::Images{imlist_menu_->pixmap(ImageList::Book),
                                        imlist_menu_->pixmap(ImageList::Scroll),
                                        imlist_menu_->pixmap(ImageList::Book)});

    // Layout in numbers: GroupBox1 spans y 48 to 97, GroupBox4 spans 104 to 153, and GroupBox2
    // spans 160 to 481, matching the browse box beside them, which also spans 48 to 481.
    groupBox_[0] = makeGroupBox(
        client_, "GroupBox1", QStringLiteral("关键字查询{浏览全部直接点查询}"), {184, 48, 185, 49});
    button1_ = new QPushButton(QStringLiteral("浏览全部"), groupBox_[0]);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(112, 16, 67, 25);
    edit1_ = makeSearchBox(groupBox_[0], "edit1", QStringLiteral("关键字查询"));

    groupBox_[3] =
        makeGroupBox(client_, "GroupBox4", QStringLiteral("首字母查询"), {184, 104, 185, 49});
    button2_ = new QPushButton(QStringLiteral("查询"), groupBox_[3]);
    button2_->setObjectName(QStringLiteral("Button2"));
    button2_->setGeometry(112, 16, 67, 25);
    edit2_ = makeSearchBox(groupBox_[3], "edit2", QStringLiteral("首字母查询"));
    // Both are default buttons until the focus enters one of the boxes.
    button1_->setDefault(true);
    button2_->setDefault(true);

    groupBox_[1] =
        makeGroupBox(client_, "GroupBox2", QStringLiteral("查询结果"), {184, 160, 185, 321});
    // ListBox1Click calls returnToRowBeforeMove on this list when the entry view refuses a
    // selection.
    listBox1_ = makeControl<ClickListBox>(groupBox_[1], "ListBox1", {8, 16, 169, 297},
                                          QStringLiteral("查询结果"));
    keepCurrentRowWithKeys(*listBox1_);
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox1_->setUniformItemSizes(true);
    listBox1_->setItemDelegate(new MinimumHeightDelegate(12, listBox1_));

    groupBox_[2] =
        makeGroupBox(client_, "GroupBox3", QStringLiteral("详细解释"), {376, 48, 371, 313});
    // Read-only, but selectable by mouse and keyboard so that the entry can still be copied.
    richEdit1_ = makeControl<QTextEdit>(groupBox_[2], "RichEdit1", {8, 16, 355, 289},
                                        QStringLiteral("详细解释"));
    richEdit1_->setReadOnly(true);
    richEdit1_->setAcceptRichText(true);
    richEdit1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box and follows the chain set in arrangeTabOrder.
    richEdit1_->setTabChangesFocus(true);
    // The built-in context menu is suppressed; a right click only emits
    // customContextMenuRequested.
    richEdit1_->setContextMenuPolicy(Qt::CustomContextMenu);
    keepFocusOnBox(*richEdit1_);
    useTooltipBackground(*richEdit1_);

    groupBox_[5] =
        makeGroupBox(client_, "GroupBox6", QStringLiteral("个人见解"), {376, 368, 371, 113});
    memo1_ = makeControl<QPlainTextEdit>(groupBox_[5], "Memo1", {8, 16, 355, 89},
                                         QStringLiteral("个人见解"));
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setTabChangesFocus(true);
    keepFocusOnBox(*memo1_);
    useTooltipBackground(*memo1_);

    // The scratch list of the search histories lies beyond the right edge and is never
    // shown.
    listBox2_ = makeControl<QListWidget>(client_, "ListBox2", {768, 48, 121, 97},
                                         QStringLiteral("查询历史暂存"));
    listBox2_->setFocusPolicy(Qt::NoFocus);
    listBox2_->hide();

    anchors_->anchor(groupBox_[4], kLeftTopBottom);
    anchors_->anchor(treeView1_, kLeftTopBottom);
    anchors_->anchor(groupBox_[0], kLeftTop);
    anchors_->anchor(button1_, kLeftTop);
    anchors_->anchor(edit1_, kLeftTop);
    anchors_->anchor(groupBox_[3], kLeftTop);
    anchors_->anchor(button2_, kLeftTop);
    anchors_->anchor(edit2_, kLeftTop);
    anchors_->anchor(groupBox_[1], kLeftTopBottom);
    anchors_->anchor(listBox1_, kLeftTopBottom);
    anchors_->anchor(groupBox_[2], kAll);
    anchors_->anchor(richEdit1_, kAll);
    // GroupBox6 alone leaves out the top edge, while GroupBox3 above it takes all four.
    anchors_->anchor(groupBox_[5], Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors_->anchor(memo1_, kAll);
}

// The toolbar is a child of client_, not added through addToolBar, and sits over the top 49 pixels
// of the client area.
void TForm1::buildToolBar() {
    toolBar1_ = new QToolBar(client_);
    toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
    listOnlyVisibleButtons(*toolBar1_);
    toolBar1_->setAccessibleName(QStringLiteral("工具栏"));
    toolBar1_->setGeometry(0, 0, 756, 49);
    toolBar1_->setMovable(false);
    toolBar1_->setFloatable(false);
    toolBar1_->setIconSize(QSize(ImageList::kSize, ImageList::kSize));
    toolBar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar1_->setFocusPolicy(Qt::NoFocus);
    toolBar1_->layout()->setSpacing(0);
    toolBar1_->layout()->setContentsMargins(0, 0, 0, 0);

    // number is the designer's button number: it forms the object name ("ToolButton7") and the
    // toolButton_ slot (number − 1).
    struct Button {
        int number;
        const char* caption; // null: separator
        int image;
    };
    // Listed in display order. The numbers 1 to 13 each occur once, so every slot from
    // toolButton_[0] to toolButton_[12] is filled. Width check: 8 buttons of 79 plus 5 separators
    // of 8 make 672 pixels, within 756, since spacing and margins are zero.
    static constexpr Button buttons[] = {
        {7, "打印", ImageList::Output},
        {2, nullptr, -1},
        {1, "复制选定", ImageList::Copy},
        {9, "复制全部", ImageList::Output},
        {8, nullptr, -1},
        {3, "导出为写字板", ImageList::RichText},
        {4, "导出为文本", ImageList::PlainText},
        {5, nullptr, -1},
        {6, "清空搜索历史", ImageList::Scroll},
        {10, nullptr, -1},
        {12, "保存个人见解", ImageList::Disk},
        {13, nullptr, -1},
        {11, "退出软件", ImageList::Output},
    };
    for (const Button& entry : buttons) {
        QToolButton* button = nullptr;
        if (entry.caption) {
            button = new QToolButton(toolBar1_);
            button->setText(QString::fromUtf8(entry.caption));
            button->setIcon(imlist_menu_->icon(entry.image));
            button->setIconSize(QSize(ImageList::kSize, ImageList::kSize));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(79, 39);
            // The image index is kept as a property, as with the menu's n12 action.
            button->setProperty("imageIndex", entry.image);
        } else {
            // A ToolSeparator is stored through a QToolButton pointer, so separators take their
            // toolButton_ slots too.
            button = new ToolSeparator(toolBar1_);
            button->setFixedSize(8, 39);
        }
        button->setObjectName(QStringLiteral("ToolButton%1").arg(entry.number));
        toolBar1_->addWidget(button);
        toolButton_[entry.number - 1] = button;
    }
    anchors_->anchor(toolBar1_, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
}

// Also a child of client_ rather than the window's own status bar: y 483 plus height 19 ends at
// 502, the client height.
void TForm1::buildStatusBar() {
    statusBar1_ = new QStatusBar(client_);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setGeometry(0, 483, 756, 19);
    statusBar1_->setSizeGripEnabled(false);
    statusBar1_->setFocusPolicy(Qt::NoFocus);
    statusPanel_[0] = new QLabel(statusBar1_);
    statusPanel_[0]->setObjectName(QStringLiteral("StatusPanel0"));
    statusPanel_[0]->setFixedWidth(420);
    statusPanel_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    announceTextChanges(*statusPanel_[0]);
    statusPanel_[1] = new QLabel(makerCredit(), statusBar1_);
    statusPanel_[1]->setObjectName(QStringLiteral("StatusPanel1"));
    statusPanel_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusPanel_[1]->setContentsMargins(0, 0, 6, 0);
    // Panel 0 keeps its fixed 420 pixels with stretch 0; panel 1, with stretch 1, takes the rest
    // and shows the credit right-aligned, 6 pixels from the edge.
    statusBar1_->addWidget(statusPanel_[0], 0);
    statusBar1_->addWidget(statusPanel_[1], 1);
    // Panel 0 is filled through setStatusPanelText, the same path IdiomSearch's status callback
    // uses.
    setStatusPanelText(0, QString());
    anchors_->anchor(statusBar1_, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TForm1::arrangeTabOrder() {
    // Within the window: GroupBox1, GroupBox4, GroupBox2, GroupBox3, GroupBox6, GroupBox5;
    // within the two search boxes the button comes before the box.
    QWidget* const chain[] = {button1_,  edit1_,     button2_, edit2_,
                              listBox1_, richEdit1_, memo1_,   treeView1_};
    // Eight widgets give seven setTabOrder calls, each linking a widget to the next one.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // Starting focus is on the first widget of the chain.
    button1_->setFocus(Qt::OtherFocusReason);
}

// Needs the built controls and menus. notes_ must precede entryView_, which takes *notes_. The
// search callbacks dereference entryView_ only when they run, and applyZoom looks up the Zoom menu
// items.
void TForm1::buildEntryAndSearch() {
    notes_ = std::make_unique<PersonalNotes>(*memo1_, *richEdit1_, idiomStore_, this);
    entryView_ = std::make_unique<EntryView>(*richEdit1_, *notes_, idiomStore_, cipher_);
    // A search shows its first hit the way a click on it does; errors end the search
    // before its status text and history change, so the display is not guarded here.
    search_ = std::make_unique<IdiomSearch>(
        SearchWidgets{*edit1_, *button1_, *edit2_, *button2_, *listBox1_, *listBox2_}, idiomStore_,
        this, [this] { entryView_->showSelectedResult(*listBox1_); },
        [this](const QString& text) { setStatusPanelText(0, text); });
    // A positive direction runs ZoomInClick, anything else ZoomOutClick, through dispatch, so
    // zooming from the views takes the menu's path, including storing the level.
    zoom_ = std::make_unique<EntryZoom>(*richEdit1_, *memo1_, [this](int direction) {
        dispatch(direction > 0 ? &TForm1::ZoomInClick : &TForm1::ZoomOutClick);
    });
    // store is false, so the start-up does not write the zoom setting back; this only enables or
    // disables ZoomIn, ZoomOut and ZoomReset for the loaded level, for example disabling ZoomReset
    // at 100.
    applyZoom(zoom_->percent(), false); // which zoom items can act

    // A reading's failure arrives after its handler has ended: an event of its own.
    readAloud_ = std::make_unique<ReadAloud>([this](const QString& failure) {
        // Throwing inside boundary_.dispatch sends the failure to the same error reporting as a
        // failing handler; failure is captured by reference and is still alive while the lambda
        // runs.
        boundary_.dispatch(this, [&] { throw Error(failure); });
    });
}

} // namespace quillbox
