#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Accessibility.h"
#include "app/Anchors.h"
#include "app/Appearance.h"
#include "app/Artwork.h"
#include "app/ImageList.h"
#include "app/SplashForm.h"
#include "app/Widgets.h"
#include "core/Deployment.h"
#include "core/ErrorReport.h"
#include "core/SettingsKeys.h"
#include "desktop/Skins.h"
#include "desktop/TraySwitches.h"
#include "entry/CipherMessage.h"
#include "entry/EntryClipboard.h"
#include "entry/EntryExport.h"
#include "entry/EntryPrint.h"
#include "entry/EntryView.h"
#include "entry/PersonalNotes.h"
#include "lookup/BrowseTree.h"
#include "lookup/IdiomSearch.h"
#include "lookup/SearchHistory.h"
#include "store/ConnectionString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace quillbox {
namespace {

constexpr Qt::Edges kLeftTop = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kLeftTopBottom = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    box->setGeometry(geometry);
    return box;
}

// How the box edits and completes is set up by the searches (IdiomSearch).
QComboBox* makeSearchBox(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1StringView(name));
    box->setItemDelegate(new MinimumHeightDelegate(12, box));
    box->setGeometry(8, 16, 97, 20);
    keepAccessibleName(*box, accessibleName);
    return box;
}

} // namespace

TForm1::TForm1(MainWindowSetup setup, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(setup.programFolder)),
      arguments_(std::move(setup.arguments)),
      desktop_(setup.desktop ? std::move(setup.desktop) : std::make_unique<DesktopIntegration>()),
      settingsFile_(QDir(programFolder_).filePath(settingsFileName())) {
    startKeyDerivation();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillbox电子版 2007"));
    setFont(controlFont());

    imlist_menu_ = new ImageList(this);
    anchors_ = new Anchors(this);

    buildMenus();
    buildControls();
    buildToolBar();
    buildStatusBar();
    arrangeTabOrder();
    buildEntryAndSearch();
    wireEvents();

    // The design size, which the window keeps except while maximized (resizeEvent).
    designSize_ = QSize(756, 502 + mainMenu1_->sizeHint().height());
    setMinimumSize(designSize_);
    resize(designSize_);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() -
             QPoint(designSize_.width() / 2, designSize_.height() / 2));
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { endSession(); });

    traySwitches_ = std::make_unique<TraySwitches>(*menuItem(QStringLiteral("N22")),
                                                   *menuItem(QStringLiteral("N23")), *desktop_);
    desktop_->attachTray(*popupMenu2_, dispatcher(&TForm1::CoolTrayIcon1Click));
}

TForm1::~TForm1() = default;

void TForm1::startKeyDerivation() {
    // Stretching the database password is the slowest single step of opening the store;
    // it runs while the window is built. A malformed password is left to the creation
    // step, which reports it when it builds the connection string.
    try {
        idiomStore_.DeriveKeyInAdvance(deployment::databasePassword());
    } catch (const ConfigurationError&) {
    }
}

// ---------------------------------------------------------------------------------------
// Construction

namespace {

// The toolbar is no tab stop and no menu item has a shortcut key, so without a mouse the
// menu bar is the only way to the commands: besides Alt, which the style already lets mark
// the first menu, F10 opens the first menu, as it does in most desktop programs.
void openFirstMenuByF10(QMenuBar& bar, QWidget& window) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        const QList<QAction*> menus = bar.actions();
        if (!menus.isEmpty())
            bar.setActiveAction(menus.first());
    });
}

} // namespace

void TForm1::buildMenus() {
    mainMenu1_ = new QMenuBar(this);
    mainMenu1_->setObjectName(QStringLiteral("MainMenu1"));
    mainMenu1_->setAccessibleName(QStringLiteral("主菜单"));
    openFirstMenuByF10(*mainMenu1_, *this);
    setMenuBar(mainMenu1_);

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
    for (const Skin& skin : kSkins)
        item(n2, skin.menuItem, QString::fromUtf8(skin.caption), -1, true);

    QMenu* n1 = submenu(mainMenu1_, "N1", QStringLiteral("帮助"));
    item(n1, "N7", QStringLiteral("关于“Quillbox”"), ImageList::Info);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    item(popupMenu1_, "N11", QStringLiteral("复制选定内容到剪贴板"));
    item(popupMenu1_, "N10", QStringLiteral("复制全部内容到剪贴板"));

    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* n24 = item(popupMenu2_, "N24", QStringLiteral("打开界面"));
    QFont bold = n24->font();
    bold.setBold(true);
    n24->setFont(bold);
    popupMenu2_->setDefaultAction(n24);
    separator(popupMenu2_, "N25");
    item(popupMenu2_, "N26", QStringLiteral("退出"));
}

void TForm1::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setMinimumSize(756, 502);
    client_->resize(756, 502);
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    groupBox_[4] =
        makeGroupBox(client_, "GroupBox5", QStringLiteral("浏览全部"), {8, 48, 169, 433});
    treeView1_ = new QTreeWidget(groupBox_[4]);
    treeView1_->setObjectName(QStringLiteral("TreeView1"));
    treeView1_->setGeometry(8, 16, 153, 409);
    treeView1_->setAccessibleName(QStringLiteral("浏览全部"));
    BrowseTree::Configure(*treeView1_);
    keepCurrentRowWithKeys(*treeView1_);
    browseTree_ = std::make_unique<BrowseTree>(
        *treeView1_, BrowseTree::Images{imlist_menu_->pixmap(ImageList::Book),
                                        imlist_menu_->pixmap(ImageList::Scroll),
                                        imlist_menu_->pixmap(ImageList::Book)});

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
    listBox1_ = new ClickListBox(groupBox_[1]);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->setGeometry(8, 16, 169, 297);
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox1_->setUniformItemSizes(true);
    listBox1_->setItemDelegate(new MinimumHeightDelegate(12, listBox1_));
    listBox1_->setAccessibleName(QStringLiteral("查询结果"));
    keepCurrentRowWithKeys(*listBox1_);

    groupBox_[2] =
        makeGroupBox(client_, "GroupBox3", QStringLiteral("详细解释"), {376, 48, 371, 313});
    richEdit1_ = new QTextEdit(groupBox_[2]);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setGeometry(8, 16, 355, 289);
    richEdit1_->setReadOnly(true);
    richEdit1_->setAcceptRichText(true);
    richEdit1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    richEdit1_->setTabChangesFocus(true);
    richEdit1_->setContextMenuPolicy(Qt::CustomContextMenu);
    richEdit1_->setAccessibleName(QStringLiteral("详细解释"));
    keepFocusOnBox(*richEdit1_);
    useTooltipBackground(*richEdit1_);

    groupBox_[5] =
        makeGroupBox(client_, "GroupBox6", QStringLiteral("个人见解"), {376, 368, 371, 113});
    memo1_ = new QPlainTextEdit(groupBox_[5]);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setGeometry(8, 16, 355, 89);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setTabChangesFocus(true);
    memo1_->setAccessibleName(QStringLiteral("个人见解"));
    keepFocusOnBox(*memo1_);
    useTooltipBackground(*memo1_);

    // The scratch list of the search histories lies beyond the right edge and is never
    // shown.
    listBox2_ = new QListWidget(client_);
    listBox2_->setObjectName(QStringLiteral("ListBox2"));
    listBox2_->setGeometry(768, 48, 121, 97);
    listBox2_->setAccessibleName(QStringLiteral("查询历史暂存"));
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
    anchors_->anchor(groupBox_[5], Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors_->anchor(memo1_, kAll);
}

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

    struct Button {
        int number;
        const char* caption; // null: separator
        int image;
    };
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
            button->setProperty("imageIndex", entry.image);
        } else {
            button = new ToolSeparator(toolBar1_);
            button->setFixedSize(8, 39);
        }
        button->setObjectName(QStringLiteral("ToolButton%1").arg(entry.number));
        toolBar1_->addWidget(button);
        toolButton_[entry.number - 1] = button;
    }
    anchors_->anchor(toolBar1_, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
}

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
    statusBar1_->addWidget(statusPanel_[0], 0);
    statusBar1_->addWidget(statusPanel_[1], 1);
    setStatusPanelText(0, QString());
    anchors_->anchor(statusBar1_, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TForm1::arrangeTabOrder() {
    // Within the window: GroupBox1, GroupBox4, GroupBox2, GroupBox3, GroupBox6, GroupBox5;
    // within the two search boxes the button comes before the box.
    QWidget* const chain[] = {button1_,  edit1_,     button2_, edit2_,
                              listBox1_, richEdit1_, memo1_,   treeView1_};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    button1_->setFocus(Qt::OtherFocusReason);
}

void TForm1::wireEvents() {
    connect(button1_, &QPushButton::clicked, this, dispatcher(&TForm1::Button1Click));
    connect(button2_, &QPushButton::clicked, this, dispatcher(&TForm1::Button2Click));
    connect(edit1_, &QComboBox::editTextChanged, this, dispatcher(&TForm1::Edit1Change));
    connect(edit1_, &QComboBox::activated, this, dispatcher(&TForm1::edit1Select));
    connect(edit2_, &QComboBox::activated, this, dispatcher(&TForm1::edit2Select));
    edit1_->installEventFilter(this);
    edit2_->installEventFilter(this);
    // Which control of this window had the focus last, across other windows in between.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            lastFocusInside_ = now;
    });
    connect(listBox1_, &ClickListBox::userClicked, this, dispatcher(&TForm1::ListBox1Click));
    connect(treeView1_, &QTreeWidget::currentItemChanged, this,
            dispatcher(&TForm1::TreeView1Change));
    // Assistive software chooses a row by selecting it; the entry shows as it does after a
    // click or a key. The row becomes current only where the tree has the keys, as the
    // current row is what a screen reader takes for the focus.
    connect(treeView1_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = treeView1_->selectedItems();
        if (selected.size() != 1 || treeView1_->currentItem() == selected.first())
            return;
        if (treeView1_->hasFocus())
            treeView1_->setCurrentItem(selected.first());
        else
            dispatch(&TForm1::TreeView1Change);
    });
    connect(richEdit1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popupMenu1_->popup(richEdit1_->viewport()->mapToGlobal(at));
    });

    const std::pair<int, Handler> toolButtons[] = {
        {7, &TForm1::ToolButton7Click},   {1, &TForm1::ToolButton1Click},
        {9, &TForm1::ToolButton9Click},   {3, &TForm1::ToolButton3Click},
        {4, &TForm1::ToolButton4Click},   {6, &TForm1::ToolButton6Click},
        {12, &TForm1::ToolButton12Click}, {11, &TForm1::ToolButton11Click},
    };
    for (const auto& [number, handler] : toolButtons)
        connect(toolButton_[number - 1], &QToolButton::clicked, this, dispatcher(handler));

    const std::pair<const char*, Handler> menuItems[] = {
        {"N30", &TForm1::N30Click},
        {"N16", &TForm1::N16Click},
        {"N17", &TForm1::N17Click},
        {"N20", &TForm1::N20Click},
        {"N21", &TForm1::N21Click},
        {"N13", &TForm1::N13Click},
        {"N15", &TForm1::N15Click},
        {"N22", &TForm1::N22Click},
        {"N23", &TForm1::N23Click},
        {"N28", &TForm1::N28Click},
        {"N3", &TForm1::N3Click},
        {"WindowsXP1", &TForm1::WindowsXP1Click},
        {"N4", &TForm1::N4Click},
        {"N5", &TForm1::N5Click},
        {"WindowsVista1", &TForm1::WindowsVista1Click},
        {"N7", &TForm1::N7Click},
        {"N11", &TForm1::N11Click},
        {"N10", &TForm1::N10Click},
        {"N24", &TForm1::N24Click},
        {"N26", &TForm1::N26Click},
    };
    for (const auto& [name, handler] : menuItems) {
        QAction* action = menuItem(QLatin1StringView(name));
        if (action->isCheckable()) {
            // The handler owns the check mark (it reverses or sets it itself), so the
            // toggle Qt makes before `triggered` is taken back first.
            connect(action, &QAction::triggered, this, [this, action, handler] {
                action->setChecked(!action->isChecked());
                dispatch(handler);
            });
        } else {
            connect(action, &QAction::triggered, this, dispatcher(handler));
        }
    }
}

void TForm1::buildEntryAndSearch() {
    notes_ = std::make_unique<PersonalNotes>(*memo1_, *richEdit1_, idiomStore_, this);
    entryView_ = std::make_unique<EntryView>(*richEdit1_, *notes_, idiomStore_, cipher_);
    // A search shows its first hit the way a click on it does; errors end the search
    // before its status text and history change, so the display is not guarded here.
    search_ = std::make_unique<IdiomSearch>(
        SearchWidgets{*edit1_, *button1_, *edit2_, *button2_, *listBox1_, *listBox2_}, idiomStore_,
        this, [this] { entryView_->ShowSelectedResult(*listBox1_); },
        [this](const QString& text) { setStatusPanelText(0, text); });
}

// ---------------------------------------------------------------------------------------
// Accessors

QListWidget* TForm1::ListBox1() const {
    return listBox1_;
}

QToolButton* TForm1::ToolButton(int number) const {
    return number >= 1 && number <= 13 ? toolButton_[number - 1] : nullptr;
}

QAction* TForm1::menuItem(const QString& name) const {
    return findChild<QAction*>(name);
}

void TForm1::setStatusPanelText(int panel, const QString& text) {
    if (panel < 0 || panel > 1)
        return;
    // The name first: the panel is announced by it.
    statusPanel_[panel]->setAccessibleName(text.isEmpty() ? QStringLiteral("状态") : text);
    setAnnouncedText(*statusPanel_[panel], text);
    // The bar is read out by what it shows: the result text, then the credit line.
    const QString shown = statusPanel_[0]->text();
    statusBar1_->setAccessibleName(shown.isEmpty() ? statusPanel_[1]->text()
                                                   : shown + u' ' + statusPanel_[1]->text());
}

QString TForm1::statusPanelText(int panel) const {
    return panel >= 0 && panel <= 1 ? statusPanel_[panel]->text() : QString();
}

QString TForm1::settingsFilePath() const {
    return QDir(programFolder_).filePath(settingsFileName());
}

const SettingsFile& TForm1::reopenSettingsFile() {
    settingsFile_ = SettingsFile(settingsFilePath());
    return settingsFile_;
}

void TForm1::createAboutDialog() {
    if (!form2_)
        form2_ = new TForm2(this);
}

// ---------------------------------------------------------------------------------------
// Start-up

void TForm1::FormCreate() {
    handle([&] {
        // The splash goes up before any slow work; it goes away however this ends.
        auto splash = std::make_unique<TForm4>();
        splash->showAndPaint();

        // Where the database is, its password, and the key of its enciphered columns.
        idiomStore_.SetConnectionString(
            ConnectionString::forProgramFolder(programFolder_, deployment::databasePassword()));
        cipher_ = FieldCipher(deployment::cipherKey(), cipherErrorDialog(this));

        // The settings file beside the program; a missing file reads as defaults.
        settingsFile_ = SettingsFile(settingsFilePath());

        // What the settings and the command line ask of the steps below.
        const StartupChoices choices = startupChoices(settingsFile_, arguments_);

        emptyEntryView();

        // The switches, reconciled; nothing is written.
        menuItem(QStringLiteral("N28"))->setChecked(choices.startAtLogin);
        traySwitches_->restore(choices.iconSwitch, choices.minimizeSwitch);

        // As if the user had chosen the skin's menu item; any other stored value keeps
        // the first skin's look and marks nothing. It writes the settings file: a refused
        // write is reported in front of the splash, and start-up goes on.
        if (choices.skin)
            boundary_.dispatch(splash.get(), [&] { runSkinHandler(*choices.skin); });

        loadSearchHistories();

        // A database failure is reported and ends the filling; the tree keeps
        // what it has, and start-up goes on.
        fillBrowseTree(*splash);

        // Started at login: only the icon. Where no notification area takes the icon,
        // the window shows as usual rather than leaving a program nobody can reach.
        if (choices.trayStart) {
            desktop_->setTrayIconVisible(true);
            showOnStart_ = !desktop_->canHideInTray();
        }

        takeNoteBaseline();

        splash->hide();
        splash.reset();
    });
}

void TForm1::fillBrowseTree(TForm4& splash) {
    // The report's parent is the splash, so the box stays in front of it.
    guarded(&splash, [&] {
        browseTree_->Clear();
        idiomStore().OpenConnection();
        QProgressBar* progress = splash.ProgressBar1();
        progress->setRange(0, 26);
        int counter = 0;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            // Lets the splash repaint between letters.
            QCoreApplication::processEvents();
            progress->setValue(counter++);
            if (BrowseTree::HasBranch(QChar(letter)))
                browseTree_->AddLetterBranch(idiomStore(), QChar(letter));
        }
    });
    idiomStore().CloseConnection();
}

void TForm1::runSkinHandler(int index) {
    static constexpr Handler handlers[] = {&TForm1::N3Click, &TForm1::WindowsXP1Click,
                                           &TForm1::N4Click, &TForm1::N5Click,
                                           &TForm1::WindowsVista1Click};
    static_assert(std::size(handlers) == kSkinCount);
    (this->*handlers[index])();
}

void TForm1::emptyEntryView() {
    entryView_->Clear();
}

void TForm1::loadSearchHistories() {
    LoadHistory(*edit1_, settingsFile_, keywordHistorySection());
    LoadHistory(*edit2_, settingsFile_, initialsHistorySection());
}

void TForm1::takeNoteBaseline() {
    notes_->TakeNoteBaseline();
}

// ---------------------------------------------------------------------------------------
// Window events

void TForm1::closeEvent(QCloseEvent* event) {
    // Changed notes are asked about first; the student may keep the program running.
    bool goOn = false;
    boundary_.dispatch(this, [&] { goOn = notes_->ConfirmClose(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    FormCloseQuery();
    event->accept();
    closed_ = true;
    emit closed();
}

void TForm1::endSession() {
    // The desktop session is ending: nobody is there to answer a question, so the notes
    // are saved as they are, and the histories as on every close.
    boundary_.dispatch(this, [&] { notes_->SaveForSessionEnd(); });
    FormCloseQuery();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The border is fixed, yet a window system offers maximize only on a window it may
    // resize: a size dragged to is taken back. Only after the events waiting, so that a
    // maximize whose new size comes before its new state is not undone.
    const auto dragged = [this] {
        return size() != designSize_ &&
               !(windowState() &
                 (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    };
    if (dragged())
        QTimer::singleShot(0, this, [this, dragged] {
            if (dragged())
                resize(designSize_);
        });
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimizing with N23 marked hides the window into the notification area, but only
    // where the icon is there to bring it back; otherwise it is an ordinary minimize.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        menuItem(QStringLiteral("N23"))->isChecked() && desktop_->canHideInTray()) {
        // After the window system has finished minimizing, or the hiding is undone.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // A main window has no default-button handling of its own; Enter that no control
    // took presses the default button. The two text boxes keep it even when they do
    // nothing with it (the notes box makes a new line, the read-only entry view none).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = QApplication::focusWidget();
    const bool inTextBox = focus && (focus == richEdit1_ || richEdit1_->isAncestorOf(focus) ||
                                     focus == memo1_ || memo1_->isAncestorOf(focus));
    if (enter && !inTextBox && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        pressDefaultButton();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm1::pressDefaultButton() {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && isAncestorOf(focused)) {
        focused->click();
    } else if (button1_->isDefault()) {
        button1_->click();
    } else if (button2_->isDefault()) {
        button2_->click();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == edit1_ || watched == edit2_)) {
        // Coming back from the box's own drop-down list or from another window is no
        // entering of the box; a click into it that also activates the window is.
        auto* box = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool returning =
            reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        const bool wasInBox =
            lastFocusInside_ && (lastFocusInside_ == box || box->isAncestorOf(lastFocusInside_));
        if (!(returning && wasInBox)) {
            dispatch(watched == edit1_ ? &TForm1::Edit1Enter : &TForm1::Edit2Enter);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Event handlers

void TForm1::dispatch(Handler handler) {
    boundary_.dispatch(this, [&] { (this->*handler)(); });
}

void TForm1::FormCloseQuery() {
    // A refused write is reported (once a run, as every settings write); the close goes on.
    // Called by the close event, never by an event's dispatch: its own boundary.
    boundary_.dispatch(this, [&] { SaveHistories(*edit1_, *edit2_, reopenSettingsFile()); });
}

void TForm1::Button1Click() {
    handle([&] { search_->keywordSearch(); });
}

void TForm1::Button2Click() {
    handle([&] { search_->initialsSearch(); });
}

void TForm1::Edit1Change() {
    handle([&] { search_->applyCaptionRule(); });
}

void TForm1::edit1Select() {
    handle([&] { search_->keywordSelected(); });
}

void TForm1::edit2Select() {
    Button2Click();
}

void TForm1::Edit1Enter() {
    handle([&] { search_->keywordBoxEntered(); });
}

void TForm1::Edit2Enter() {
    handle([&] { search_->initialsBoxEntered(); });
}

void TForm1::ListBox1Click() {
    handle([&] {
        if (!entryView_->ShowSelectedResult(*listBox1_))
            listBox1_->returnToRowBeforeMove();
    });
}

void TForm1::TreeView1Change() {
    // The current item, not the selection: a mouse press makes the node current before it
    // selects it, and currentItemChanged (this handler's event) comes in between. Without
    // the keys the tree has no current item, and a node chosen then is the selected one.
    QTreeWidgetItem* chosen = treeView1_->currentItem();
    if (!chosen) {
        const QList<QTreeWidgetItem*> selected = treeView1_->selectedItems();
        if (selected.size() == 1)
            chosen = selected.first();
    }
    handle([&] {
        if (entryView_->ShowNode(chosen))
            browseTree_->Settle(chosen);
        else
            browseTree_->ReturnToSettled();
    });
}

void TForm1::ToolButton12Click() {
    handle([&] { notes_->SaveNotes(); });
}

void TForm1::N30Click() {
    handle([&] { ToolButton12Click(); });
}

void TForm1::N16Click() {
    handle([&] { ClearHistory(*edit1_, settingsFile_, keywordHistorySection()); });
}

void TForm1::N17Click() {
    handle([&] { ClearHistory(*edit2_, settingsFile_, initialsHistorySection()); });
}

void TForm1::ToolButton6Click() {
    handle([&] {
        N16Click();
        N17Click();
    });
}

void TForm1::N20Click() {
    handle([&] { exportEntry(this, *richEdit1_->document(), ExportFormat::RichText); });
}

void TForm1::ToolButton3Click() {
    handle([&] { N20Click(); });
}

void TForm1::N21Click() {
    handle([&] { exportEntry(this, *richEdit1_->document(), ExportFormat::PlainText); });
}

void TForm1::ToolButton4Click() {
    handle([&] { N21Click(); });
}

void TForm1::N13Click() {
    handle([&] { printEntry(this, *richEdit1_->document(), windowTitle()); });
}

void TForm1::ToolButton7Click() {
    handle([&] { N13Click(); });
}

void TForm1::N11Click() {
    handle([&] { copySelection(*richEdit1_, *QGuiApplication::clipboard()); });
}

void TForm1::ToolButton1Click() {
    handle([&] { N11Click(); });
}

void TForm1::N10Click() {
    handle([&] { copyAll(*richEdit1_, *QGuiApplication::clipboard()); });
}

void TForm1::ToolButton9Click() {
    handle([&] { N10Click(); });
}

void TForm1::N15Click() {
    handle([&] { close(); });
}

void TForm1::ToolButton11Click() {
    handle([&] { N15Click(); });
}

void TForm1::N22Click() {
    handle([&] {
        traySwitches_->iconSwitchChosen([this]() -> auto& { return reopenSettingsFile(); });
    });
}

void TForm1::N23Click() {
    handle([&] {
        traySwitches_->minimizeSwitchChosen([this]() -> auto& { return reopenSettingsFile(); });
    });
}

void TForm1::N28Click() {
    handle([&] {
        QAction* n28 = menuItem(QStringLiteral("N28"));
        n28->setChecked(!n28->isChecked());
        // The settings first: a refused write leaves the login entry as it was.
        settingsFile_.WriteBool(settings::optionSection(), settings::runStartKey(),
                                n28->isChecked());
        desktop_->setStartAtLogin(n28->isChecked());
    });
}

void TForm1::ApplySkin(int index) {
    desktop_->loadSkin(index);
    for (int i = 0; i < kSkinCount; ++i)
        menuItem(QLatin1StringView(kSkins[i].menuItem))->setChecked(i == index);
    reopenSettingsFile().WriteInteger(settings::setupSection(), settings::skinKey(), index);
}

void TForm1::N3Click() {
    handle([&] { ApplySkin(0); });
}

void TForm1::WindowsXP1Click() {
    handle([&] { ApplySkin(1); });
}

void TForm1::N4Click() {
    handle([&] { ApplySkin(2); });
}

void TForm1::N5Click() {
    handle([&] { ApplySkin(3); });
}

void TForm1::WindowsVista1Click() {
    handle([&] { ApplySkin(4); });
}

void TForm1::N7Click() {
    handle([&] {
        createAboutDialog();
        // Frame on frame. Before its first showing the dialog's frame is not known yet; the
        // window system gives it the same borders as this window's.
        QRect frame = form2_->frameGeometry();
        if (!form2_->testAttribute(Qt::WA_WState_Visible) && frame == form2_->geometry())
            frame.setSize(frame.size() + frameGeometry().size() - geometry().size());
        frame.moveCenter(frameGeometry().center());
        form2_->move(frame.topLeft());
        form2_->exec();
    });
}

void TForm1::CoolTrayIcon1Click() {
    handle([&] { bringToFront(); });
}

void TForm1::N24Click() {
    handle([&] { bringToFront(); });
}

void TForm1::bringToFront() {
    // A window minimized before it was hidden comes back as it was, not as a button.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::N26Click() {
    handle([&] { close(); });
}

} // namespace quillbox
