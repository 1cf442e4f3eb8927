#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/SplashForm.h"
#include "artwork/Artwork.h"
#include "artwork/ImageList.h"
#include "core/Deployment.h"
#include "desktop/TraySwitches.h"
#include "entry/CipherMessage.h"
#include "entry/EntryView.h"
#include "entry/EntryZoom.h"
#include "entry/PersonalNotes.h"
#include "entry/ReadAloud.h"
#include "lookup/BrowseTree.h"
#include "lookup/IdiomSearch.h"
#include "lookup/SearchHistory.h"
#include "lookup/StudySearchWindow.h"
#include "store/ConnectionString.h"
#include "widgets/Accessibility.h"
#include "widgets/Anchors.h"
#include "widgets/Appearance.h"
#include "widgets/ErrorReport.h"
#include "widgets/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace quillbox {

TForm1::TForm1(MainWindowSetup setup, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(setup.programFolder)),
      arguments_(std::move(setup.arguments)),
      desktop_(setup.desktop ? std::move(setup.desktop) : std::make_unique<NullDesktop>()),
      skins_(setup.skins ? std::move(setup.skins) : std::make_unique<NullSkins>()),
      settingsFile_(QDir(programFolder_).filePath(settingsFileName())) {
    startKeyDerivation();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillbox电子版 2007"));
    setFont(controlFont());

    imlist_menu_ = new ImageList(this);
    imlist_menu_->setObjectName(QStringLiteral("Imlist_menu"));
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
    traySwitches_->hideOnMinimize(*this);
    desktop_->attachTray(QStringLiteral("CoolTrayIcon1"), *popupMenu2_,
                         dispatcher(&TForm1::CoolTrayIcon1Click));
}

TForm1::~TForm1() = default;

void TForm1::startKeyDerivation() {
    // Stretching the database password is the slowest single step of opening the store;
    // it runs while the window is built. A malformed password is left to the creation
    // step, which reports it when it builds the connection string.
    try {
        idiomStore_.deriveKeyInAdvance(deployment::databasePassword());
    } catch (const ConfigurationError&) {
    }
}

// ---------------------------------------------------------------------------------------
// Construction

void TForm1::wireEvents() {
    connect(button1_, &QPushButton::clicked, this, dispatcher(&TForm1::Button1Click));
    connect(button2_, &QPushButton::clicked, this, dispatcher(&TForm1::Button2Click));
    connect(edit1_, &QComboBox::editTextChanged, this, dispatcher(&TForm1::Edit1Change));
    connect(edit1_, &QComboBox::activated, this, dispatcher(&TForm1::edit1Select));
    connect(edit2_, &QComboBox::activated, this, dispatcher(&TForm1::edit2Select));
    selectOnEveryStep(*edit1_, dispatcher(&TForm1::edit1Select));
    selectOnEveryStep(*edit2_, dispatcher(&TForm1::edit2Select));
    onBoxEntered(*edit1_, *this, dispatcher(&TForm1::Edit1Enter));
    onBoxEntered(*edit2_, *this, dispatcher(&TForm1::Edit2Enter));
    connect(listBox1_, &ClickListBox::userClicked, this, dispatcher(&TForm1::ListBox1Click));
    connect(treeView1_, &QTreeWidget::currentItemChanged, this,
            dispatcher(&TForm1::TreeView1Change));
    BrowseTree::followSelection(*treeView1_, dispatcher(&TForm1::TreeView1Change));
    connect(richEdit1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popupMenu1_->popup(richEdit1_->viewport()->mapToGlobal(at));
    });
    // The engine may have been installed or removed since the menu was last open.
    connect(studyMenu_, &QMenu::aboutToShow, this, [this] { updateReadAloudItem(); });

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
        {"StudyMeaningSearch", &TForm1::StudyMeaningSearchClick},
        {"StudySoundSearch", &TForm1::StudySoundSearchClick},
        {"ReadAloud", &TForm1::ReadAloudClick},
        {"ZoomIn", &TForm1::ZoomInClick},
        {"ZoomOut", &TForm1::ZoomOutClick},
        {"ZoomReset", &TForm1::ZoomResetClick},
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
        idiomStore_.setConnectionString(
            ConnectionString::forProgramFolder(programFolder_, deployment::databasePassword()));
        cipher_ = FieldCipher(deployment::cipherKey(), cipherErrorDialog(this));

        // The settings file beside the program; a missing file reads as defaults.
        settingsFile_ = SettingsFile(settingsFilePath());

        // What the settings and the command line ask of the steps below.
        const StartupChoices choices = startupChoices(settingsFile_, arguments_);

        emptyEntryView();
        // The zoom as stored; the usual 100 % costs nothing.
        applyZoom(choices.zoom, false);
        updateReadAloudItem();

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
        browseTree_->clear();
        idiomStore().OpenConnection();
        QProgressBar* progress = splash.ProgressBar1();
        progress->setRange(0, 26);
        int counter = 0;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            // Lets the splash repaint between letters.
            QCoreApplication::processEvents();
            progress->setValue(counter++);
            if (BrowseTree::hasBranch(QChar(letter)))
                browseTree_->AddLetterBranch(idiomStore(), QChar(letter));
        }
    });
    idiomStore().closeConnection();
}

void TForm1::emptyEntryView() {
    entryView_->clear();
}

void TForm1::loadSearchHistories() {
    LoadHistory(*edit1_, settingsFile_, keywordHistorySection());
    LoadHistory(*edit2_, settingsFile_, initialsHistorySection());
}

void TForm1::takeNoteBaseline() {
    notes_->takeNoteBaseline();
}

// ---------------------------------------------------------------------------------------
// Window events

void TForm1::closeEvent(QCloseEvent* event) {
    // Changed notes are asked about first; the student may keep the program running.
    bool goOn = false;
    boundary_.dispatch(this, [&] { goOn = notes_->confirmClose(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    FormCloseQuery();
    if (studySearch_ && studySearch_->isVisible())
        studySearch_->close(); // keeps its place for the next run
    event->accept();
    closed_ = true;
    emit closed();
}

void TForm1::endSession() {
    // The desktop session is ending: nobody is there to answer a question, so the notes
    // are saved as they are, and the histories as on every close.
    boundary_.dispatch(this, [&] { notes_->saveForSessionEnd(); });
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

void TForm1::keyPressEvent(QKeyEvent* event) {
    // The two text boxes keep Enter even when they do nothing with it (the notes box makes
    // a new line, the read-only entry view none).
    if (!pressDefaultButtonOnEnter(*event, *this, {button1_, button2_}, {richEdit1_, memo1_}))
        QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
} // namespace quillbox
