#pragma once

#include "app/StartupChoices.h"
#include "core/SettingsFile.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/Skins.h"
#include "store/FieldCipher.h"
#include "store/IdiomStore.h"
#include "widgets/ErrorReport.h"

#include <QMainWindow>
#include <QStringList>
#include <future>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace quillbox {

class Anchors;
class BrowseTree;
class EntryView;
class EntryZoom;
class ReadAloud;
class IdiomSearch;
class PersonalNotes;
class ClickListBox;
class ImageList;
class TForm2;
class TForm4;
class TraySwitches;
class StudyIndex;
class StudySearchWindow;

// The items of the skin menu (换肤), in the order of the skins: name and caption (UTF-8).
struct SkinMenuItem {
    const char* name;
    const char* caption;
};
// clang-format off
inline constexpr SkinMenuItem kSkinMenu[kSkinCount] = {
    {"N3", "默认"},
    {"WindowsXP1", "Windows XP"},
    {"N4", "苹果"},
    {"N5", "圣诞"},
    {"WindowsVista1", "Windows Vista"},
};
// clang-format on

// What the main window is made with: where the program lives, its command line, the
// desktop integration (tray icon, start at login) and the skins.
struct MainWindowSetup {
    QString programFolder; // folder of the executable: database and settings file
    QStringList arguments; // command-line arguments, without the program's own name
    std::unique_ptr<DesktopIntegration> desktop = nullptr; // null: a NullDesktop
    std::unique_ptr<SkinLoader> skins = nullptr;           // null: NullSkins
    // The database file is opened on a worker while the window is built (the program
    // itself; a test that puts the file in place later leaves it off).
    bool openDatabaseEarly = false;
};

// Form1: the main window. Construction builds every control, menu and toolbar button
// (MainWindowControls.cpp) and wires their events; FormCreate runs the start-up steps
// (splash, settings, database, browse tree). The event handlers below (MainWindowHandlers.cpp),
// each named after its control and event, call the units that do the work; forwarders run
// exactly the handler they forward to.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(MainWindowSetup setup, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- controls ----
    QMenuBar* MainMenu1() const { return mainMenu1_; }
    QToolBar* ToolBar1() const { return toolBar1_; }
    QGroupBox* GroupBox1() const { return groupBox_[0]; }
    QGroupBox* GroupBox2() const { return groupBox_[1]; }
    QGroupBox* GroupBox3() const { return groupBox_[2]; }
    QGroupBox* GroupBox4() const { return groupBox_[3]; }
    QGroupBox* GroupBox5() const { return groupBox_[4]; }
    QGroupBox* GroupBox6() const { return groupBox_[5]; }
    QTreeWidget* TreeView1() const { return treeView1_; }
    QComboBox* edit1() const { return edit1_; }
    QComboBox* edit2() const { return edit2_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }
    QListWidget* ListBox1() const;
    QListWidget* ListBox2() const { return listBox2_; } // scratch list, never shown
    QTextEdit* RichEdit1() const { return richEdit1_; }
    QPlainTextEdit* Memo1() const { return memo1_; }
    QStatusBar* StatusBar1() const { return statusBar1_; }
    QMenu* PopupMenu1() const { return popupMenu1_; }
    QMenu* PopupMenu2() const { return popupMenu2_; }
    QMenu* StudyMenu() const { return studyMenu_; } // "学习"
    const ImageList& Imlist_menu() const { return *imlist_menu_; }
    // ToolButton1 .. ToolButton13 (separators included); null outside 1..13.
    QToolButton* ToolButton(int number) const;
    // Menu item by its name: N1 .. N30, WindowsXP1, WindowsVista1, and the study menu's
    // ReadAloud, ZoomIn, ZoomOut, ZoomReset (submenus give their menu action); null for an
    // unknown name.
    QAction* menuItem(const QString& name) const;

    // Status bar panel 0 (search results, 420 pixels) and 1 (credit line).
    void setStatusPanelText(int panel, const QString& text);
    QString statusPanelText(int panel) const;

    // ---- state kept for the run ----
    const QString& programFolder() const { return programFolder_; }
    const QStringList& arguments() const { return arguments_; }
    QString settingsFilePath() const;
    // The settings file as opened at start-up or last reopened.
    const SettingsFile& settingsFile() const { return settingsFile_; }
    // Opens the settings file afresh (the held object is replaced) and returns it.
    const SettingsFile& reopenSettingsFile();
    // The idiom store; the creation step gives it its ConnectionString.
    IdiomStore& idiomStore() { return idiomStore_; }
    // The entry view, the notes and the searches working on this window's controls.
    EntryView& entryView() { return *entryView_; }
    PersonalNotes& notes() { return *notes_; }
    IdiomSearch& search() { return *search_; }
    EntryZoom& zoom() { return *zoom_; }
    ReadAloud& readAloud() { return *readAloud_; }
    DesktopIntegration& desktop() { return *desktop_; }

    // False when start-up was given "/C": the message loop does not show the window.
    bool showsOnStart() const { return showOnStart_; }
    // True once the window has accepted a close request (the program is ending).
    bool hasClosed() const { return closed_; }

    // The end of the desktop session: saves changed notes without asking, then the
    // histories.
    void endSession();

    // The About dialog, created hidden on its first use.
    void createAboutDialog();
    TForm2* Form2() const { return form2_; }

    // ---- event handlers ----
    // The creation step; the program entry runs it once, right after construction.
    void FormCreate();
    // Every other handler is virtual so that one can be watched from outside.
    virtual void FormCloseQuery();
    virtual void Button1Click();
    virtual void Button2Click();
    virtual void Edit1Change();
    virtual void edit1Select();
    virtual void edit2Select();
    virtual void Edit1Enter();
    virtual void Edit2Enter();
    virtual void ListBox1Click();
    virtual void TreeView1Change();
    virtual void ToolButton12Click();
    virtual void N30Click();
    virtual void N16Click();
    virtual void N17Click();
    virtual void ToolButton6Click();
    virtual void N20Click();
    virtual void ToolButton3Click();
    virtual void N21Click();
    virtual void ToolButton4Click();
    virtual void N13Click();
    virtual void ToolButton7Click();
    virtual void N11Click();
    virtual void ToolButton1Click();
    virtual void N10Click();
    virtual void ToolButton9Click();
    virtual void N15Click();
    virtual void ToolButton11Click();
    virtual void N22Click();
    virtual void N23Click();
    virtual void N28Click();
    virtual void N3Click();
    virtual void WindowsXP1Click();
    virtual void N4Click();
    virtual void N5Click();
    virtual void WindowsVista1Click();
    virtual void N7Click();
    virtual void CoolTrayIcon1Click();
    // The operation behind the five skin handlers: loads skin index, marks its item of
    // the skin menu alone and stores the index in a freshly opened settings file.
    void ApplySkin(int index);
    virtual void N24Click();
    virtual void N26Click();
    // 学习: the meaning and the sound search, one window in two modes.
    virtual void StudyMeaningSearchClick();
    virtual void StudySoundSearchClick();
    // The search window, made on its first opening; null before.
    StudySearchWindow* studySearchWindow() const { return studySearch_; }
    // The study menu's own items: 朗读, 放大, 缩小, 原始大小.
    virtual void ReadAloudClick();
    virtual void ZoomInClick();
    virtual void ZoomOutClick();
    virtual void ZoomResetClick();

    using Handler = void (TForm1::*)();
    // Runs a handler as the dispatch of an event: its own error boundary, whatever
    // handler is running. Every event source wired to a handler goes through this.
    void dispatch(Handler handler);
    // The same as a slot for connections.
    auto dispatcher(Handler handler) {
        return [this, handler] { dispatch(handler); };
    }

signals:
    // The window accepted a close request; the program entry ends the message loop.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startKeyDerivation();
    void startOpeningDatabase();
    void buildControls();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void wireEvents();
    void buildEntryAndSearch();
    void arrangeTabOrder();

    // The points of the creation step that other units complete.
    void emptyEntryView();
    void loadSearchHistories();
    void takeNoteBaseline();
    void fillBrowseTree(TForm4& splash);
    void runSkinHandler(int index);
    // Applies a zoom level and marks which zoom items can act; stores it when it changed.
    void applyZoom(int percent, bool store);
    // Looks the speech engine up and enables 朗读 where it is installed, else says what to
    // install.
    void updateReadAloudItem();
    void showReadAloudItem(bool installed);
    void bringToFront();
    void openStudySearch(int mode);
    void startStudyIndex();
    void studySearchRequested();
    void studyResultChosen(const QString& idiom);
    void studySearchClosing();
    const StudyIndex& studyIndex();
    // A handler's body, inside the error boundary of the event being dispatched.
    template <typename Body> void handle(Body&& body) { boundary_.run(this, body); }

    HandlerBoundary boundary_;
    QString programFolder_;
    QStringList arguments_;
    std::unique_ptr<DesktopIntegration> desktop_;
    std::unique_ptr<SkinLoader> skins_;
    std::unique_ptr<TraySwitches> traySwitches_;
    SettingsFile settingsFile_;
    IdiomStore idiomStore_;
    FieldCipher cipher_{QByteArray()}; // keyed by the creation step
    bool showOnStart_ = true;
    bool closed_ = false;
    QSize designSize_;

    ImageList* imlist_menu_ = nullptr;
    Anchors* anchors_ = nullptr;
    QWidget* client_ = nullptr;
    QMenuBar* mainMenu1_ = nullptr;
    QToolBar* toolBar1_ = nullptr;
    QToolButton* toolButton_[13] = {};
    QGroupBox* groupBox_[6] = {};
    QTreeWidget* treeView1_ = nullptr;
    QComboBox* edit1_ = nullptr;
    QComboBox* edit2_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    ClickListBox* listBox1_ = nullptr;
    QListWidget* listBox2_ = nullptr;
    QTextEdit* richEdit1_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* statusPanel_[2] = {};
    QMenu* popupMenu1_ = nullptr;
    QMenu* popupMenu2_ = nullptr;
    QMenu* studyMenu_ = nullptr;
    TForm2* form2_ = nullptr;
    std::unique_ptr<BrowseTree> browseTree_;
    std::unique_ptr<PersonalNotes> notes_;
    std::unique_ptr<EntryView> entryView_;
    std::unique_ptr<IdiomSearch> search_;
    StudySearchWindow* studySearch_ = nullptr;
    // Read on a thread of its own from the first opening of the search window on, so that
    // the first search seldom waits; never before, so start-up pays nothing for it.
    std::shared_future<std::shared_ptr<const StudyIndex>> studyIndex_;
    std::unique_ptr<EntryZoom> zoom_;
    std::unique_ptr<ReadAloud> readAloud_;
};

} // namespace quillbox
