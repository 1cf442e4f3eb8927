/*
 * Test doubles that record what the main window does during start-up. RecordingDesktop stands in
 * for the desktop integration and also hands out a skin loader. RecordingForm overrides the listed
 * TForm1 handlers. All three append to one string list owned by the caller, so a test reads a
 * single ordered log of tray, login and skin calls and the handlers that ran. The list is held by
 * reference and must outlive these objects. onCall lets a test inspect the window at the moment
 * each tray, login or skin call is logged.
 */
#pragma once

#include "app/MainWindow.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/Skins.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace quillbox::test {

// Records every call the main window makes into the desktop integration, and with
// skins() into the skins, in one log.
class RecordingDesktop : public DesktopIntegration {
public:
    // The log is only borrowed: the caller keeps it alive for as long as this desktop and any
    // loader made by skins().
    explicit RecordingDesktop(QStringList& log) : log_(log) {}

    // Keeps the menu pointer and the click callback so trayMenu() and clickIcon() can reach them
    // later, so the menu must outlive this object. clickIcon needs attachTray to have run first,
    // because calling an empty std::function throws std::bad_function_call.
    void attachTray(const QString&, QMenu& menu, std::function<void()> clicked) override {
        menu_ = &menu;
        clicked_ = std::move(clicked);
        log_.append(QStringLiteral("attach"));
    }
    void setTrayIconVisible(bool visible) override {
        iconVisible_ = visible;
        // Logged as tray:1 or tray:0, the exact form the start-up tests compare against.
        log_.append(QStringLiteral("tray:%1").arg(visible ? 1 : 0));
        if (onCall)
            onCall();
    }
    bool isTrayIconVisible() const override { return iconVisible_; }
    // Hiding in the tray needs both a visible icon and a tray host; setting trayHostPresent to
    // false lets a test check the no-host case.
    bool canHideInTray() const override { return iconVisible_ && trayHostPresent; }
    void setStartAtLogin(bool on) override {
        log_.append(QStringLiteral("login:%1").arg(on ? 1 : 0));
        if (onCall)
            onCall();
    }

    // Skins that write their calls into this log and run onCall.
    std::unique_ptr<SkinLoader> skins() {
        // The loader keeps a reference back to this desktop, so it must not outlive it. It writes
        // into the same log, as skin:<index>.
        class Recording final : public SkinLoader {
        public:
            explicit Recording(RecordingDesktop& desktop) : desktop_(desktop) {}
            void loadSkin(int index) override {
                desktop_.log_.append(QStringLiteral("skin:%1").arg(index));
                if (desktop_.onCall)
                    desktop_.onCall();
            }

        private:
            RecordingDesktop& desktop_;
        };
        return std::make_unique<Recording>(*this);
    }

    // nullptr until attachTray has run.
    QMenu* trayMenu() const { return menu_; }
    // A left click on the icon.
    void clickIcon() const { clicked_(); }
    bool trayHostPresent = true;
    // Runs after each tray or skin call has been logged (to look at the state then).
    std::function<void()> onCall;

private:
    QStringList& log_;
    QMenu* menu_ = nullptr;
    std::function<void()> clicked_;
    bool iconVisible_ = false;
};

// A main window that logs the name of every handler that runs, then runs it.
class RecordingForm : public TForm1 {
public:
    RecordingForm(MainWindowSetup setup, QStringList& log) : TForm1(std::move(setup)), log_(log) {}

// Each use expands to an override that logs the handler's name, stringized from the macro
// argument, and then runs TForm1's version. Because the overrides are virtual, calls TForm1 makes
// to these handlers itself are logged as well, in the order they happen.
#define QUILLBOX_RECORD(handler)                                                                   \
    void handler() override {                                                                      \
        log_.append(QStringLiteral(#handler));                                                     \
        TForm1::handler();                                                                         \
    }
    QUILLBOX_RECORD(FormCloseQuery)
    QUILLBOX_RECORD(Button1Click)
    QUILLBOX_RECORD(Button2Click)
    QUILLBOX_RECORD(Edit1Change)
    QUILLBOX_RECORD(edit1Select)
    QUILLBOX_RECORD(edit2Select)
    QUILLBOX_RECORD(Edit1Enter)
    QUILLBOX_RECORD(Edit2Enter)
    QUILLBOX_RECORD(ListBox1Click)
    QUILLBOX_RECORD(TreeView1Change)
    QUILLBOX_RECORD(ToolButton12Click)
    QUILLBOX_RECORD(N30Click)
    QUILLBOX_RECORD(N16Click)
    QUILLBOX_RECORD(N17Click)
    QUILLBOX_RECORD(ToolButton6Click)
    QUILLBOX_RECORD(N20Click)
    QUILLBOX_RECORD(ToolButton3Click)
    QUILLBOX_RECORD(N21Click)
    QUILLBOX_RECORD(ToolButton4Click)
    QUILLBOX_RECORD(N13Click)
    QUILLBOX_RECORD(ToolButton7Click)
    QUILLBOX_RECORD(N11Click)
    QUILLBOX_RECORD(ToolButton1Click)
    QUILLBOX_RECORD(N10Click)
    QUILLBOX_RECORD(ToolButton9Click)
    QUILLBOX_RECORD(N15Click)
    QUILLBOX_RECORD(ToolButton11Click)
    QUILLBOX_RECORD(N22Click)
    QUILLBOX_RECORD(N23Click)
    QUILLBOX_RECORD(N28Click)
    QUILLBOX_RECORD(N3Click)
    QUILLBOX_RECORD(WindowsXP1Click)
    QUILLBOX_RECORD(N4Click)
    QUILLBOX_RECORD(N5Click)
    QUILLBOX_RECORD(WindowsVista1Click)
    QUILLBOX_RECORD(N7Click)
    QUILLBOX_RECORD(CoolTrayIcon1Click)
    QUILLBOX_RECORD(N24Click)
    QUILLBOX_RECORD(N26Click)
    QUILLBOX_RECORD(ReadAloudClick)
    QUILLBOX_RECORD(ZoomInClick)
    QUILLBOX_RECORD(ZoomOutClick)
    QUILLBOX_RECORD(ZoomResetClick)
#undef QUILLBOX_RECORD

private:
    QStringList& log_;
};

} // namespace quillbox::test
