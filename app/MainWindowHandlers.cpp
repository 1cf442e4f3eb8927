// The main window's event handlers, each named after its control and event; forwarders
// run exactly the handler they forward to. Each body calls the unit that does the work.
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "core/Deployment.h"
#include "core/SettingsKeys.h"
#include "desktop/TraySwitches.h"
#include "entry/EntryClipboard.h"
#include "entry/EntryDocument.h"
#include "entry/EntryExport.h"
#include "entry/EntryPrint.h"
#include "entry/EntryView.h"
#include "entry/EntryZoom.h"
#include "entry/PersonalNotes.h"
#include "entry/ReadAloud.h"
#include "lookup/BrowseTree.h"
#include "lookup/IdiomSearch.h"
#include "lookup/SearchHistory.h"
#include "lookup/StudyIndex.h"
#include "lookup/StudySearchWindow.h"
#include "widgets/Dialogs.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTextEdit>
#include <QTreeWidget>

namespace quillbox {

namespace {

// The window's names of the dialogs that the export and print units open for it.
QString saveDialog1() {
    return QStringLiteral("SaveDialog1");
}
QString printDialog1() {
    return QStringLiteral("PrintDialog1");
}

} // namespace

void TForm1::dispatch(Handler handler) {
    boundary_.dispatch(this, [&] { (this->*handler)(); });
}

void TForm1::FormCloseQuery() {
    // A refused write is reported (once a run, as every settings write); the close goes on.
    // Called by the close event, never by an event's dispatch: its own boundary.
    boundary_.dispatch(this, [&] { saveHistories(*edit1_, *edit2_, reopenSettingsFile()); });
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
        if (!entryView_->showSelectedResult(*listBox1_))
            listBox1_->returnToRowBeforeMove();
    });
}

void TForm1::TreeView1Change() {
    QTreeWidgetItem* chosen = BrowseTree::chosen(*treeView1_);
    handle([&] {
        if (entryView_->showNode(chosen))
            browseTree_->settle(chosen);
        else
            browseTree_->returnToSettled();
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
    handle(
        [&] { exportEntry(this, saveDialog1(), *richEdit1_->document(), ExportFormat::RichText); });
}

void TForm1::ToolButton3Click() {
    handle([&] { N20Click(); });
}

void TForm1::N21Click() {
    handle([&] {
        exportEntry(this, saveDialog1(), *richEdit1_->document(), ExportFormat::PlainText);
    });
}

void TForm1::ToolButton4Click() {
    handle([&] { N21Click(); });
}

void TForm1::N13Click() {
    handle([&] { printEntry(this, printDialog1(), *richEdit1_->document(), windowTitle()); });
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
        traySwitches_->iconSwitchChosen();
        const SettingsFile& file = reopenSettingsFile();
        settings::writeSetting(file, settings::Key::TrayIcon, traySwitches_->iconSwitchOn());
        settings::writeSetting(file, settings::Key::Minimize, traySwitches_->minimizeSwitchOn());
    });
}

void TForm1::N23Click() {
    handle([&] {
        // A refused write of "Min" ends it there: the icon stays as it was.
        traySwitches_->minimizeSwitchChosen();
        settings::writeSetting(reopenSettingsFile(), settings::Key::Minimize,
                               traySwitches_->minimizeSwitchOn());
        traySwitches_->iconFollowsSwitch();
        settings::writeSetting(reopenSettingsFile(), settings::Key::TrayIcon,
                               traySwitches_->iconSwitchOn());
    });
}

void TForm1::N28Click() {
    handle([&] {
        QAction* n28 = menuItem(QStringLiteral("N28"));
        n28->setChecked(!n28->isChecked());
        // The settings first: a refused write leaves the login entry as it was.
        settings::writeSetting(settingsFile_, settings::Key::RunStart, n28->isChecked());
        desktop_->setStartAtLogin(n28->isChecked());
    });
}

void TForm1::ApplySkin(int index) {
    skins_->loadSkin(index);
    for (int i = 0; i < kSkinCount; ++i)
        menuItem(QLatin1StringView(kSkinMenu[i].name))->setChecked(i == index);
    settings::writeSetting(reopenSettingsFile(), settings::Key::Skin, index);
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

void TForm1::StudyMeaningSearchClick() {
    handle([&] { openStudySearch(int(StudySearchWindow::Mode::Meaning)); });
}

void TForm1::StudySoundSearchClick() {
    handle([&] { openStudySearch(int(StudySearchWindow::Mode::Sound)); });
}

void TForm1::openStudySearch(int mode) {
    if (!studySearch_) {
        studySearch_ = new StudySearchWindow(this);
        const QByteArray geometry = QByteArray::fromBase64(
            settingsFile_
                .ReadString(settings::studySearchSection(), settings::studySearchGeometryKey(), {})
                .toLatin1());
        // First opened: beside the main window's entry, on the same screen.
        if (geometry.isEmpty() || !studySearch_->restoreGeometry(geometry))
            studySearch_->move(frameGeometry().topLeft() + QPoint(width() / 2, 40));
        connect(studySearch_, &StudySearchWindow::searchRequested, this,
                [this] { boundary_.dispatch(this, [&] { studySearchRequested(); }); });
        connect(studySearch_, &StudySearchWindow::idiomChosen, this, [this](const QString& idiom) {
            boundary_.dispatch(this, [&] { studyResultChosen(idiom); });
        });
        connect(studySearch_, &StudySearchWindow::closing, this,
                [this] { boundary_.dispatch(this, [&] { studySearchClosing(); }); });
    }
    startStudyIndex();
    studySearch_->openIn(static_cast<StudySearchWindow::Mode>(mode));
}

void TForm1::startStudyIndex() {
    if (!studyIndex_.valid()) {
        // Its own store and cipher: nothing of this window's is touched off its thread.
        studyIndex_ =
            std::async(std::launch::async, [connection = idiomStore_.getConnectionString(),
                                            key = deployment::cipherKey()] {
                IdiomStore store(connection);
                return std::shared_ptr<const StudyIndex>(
                    std::make_shared<StudyIndex>(StudyIndex::load(store, FieldCipher(key))));
            }).share();
    }
}

const StudyIndex& TForm1::studyIndex() {
    try {
        return *studyIndex_.get();
    } catch (...) {
        // A failed reading is reported once; the next search reads again.
        studyIndex_ = {};
        throw;
    }
}

void TForm1::studySearchRequested() {
    startStudyIndex();
    studySearch_->showResults(studyIndex());
}

void TForm1::studyResultChosen(const QString& idiom) {
    // The same way as a click in the result list, the unsaved-notes check included.
    if (!entryView_->showChecked(idiom))
        studySearch_->refused();
}

void TForm1::studySearchClosing() {
    reopenSettingsFile().WriteString(settings::studySearchSection(),
                                     settings::studySearchGeometryKey(),
                                     QString::fromLatin1(studySearch_->saveGeometry().toBase64()));
}

void TForm1::ReadAloudClick() {
    handle([&] {
        // The engine found when the menu opened, unless it has gone since.
        const bool installed = !readAloud_->confirmEngine().isEmpty();
        showReadAloudItem(installed);
        if (!installed) {
            showMessage(this, ReadAloud::missingEngineText(), QStringLiteral("确认"),
                        QMessageBox::Warning);
            return;
        }
        // The stored reading, not the characters: it knows which reading each one takes.
        const QString idiom = shownIdiom(*richEdit1_->document());
        if (idiom.isEmpty())
            return;
        if (const std::optional<IdiomRecord> record = idiomStore_.GetEntry(idiom))
            readAloud_->read(record->reading);
    });
}

void TForm1::ZoomInClick() {
    handle([&] { applyZoom(zoomedIn(zoom_->percent()), true); });
}

void TForm1::ZoomOutClick() {
    handle([&] { applyZoom(zoomedOut(zoom_->percent()), true); });
}

void TForm1::ZoomResetClick() {
    handle([&] { applyZoom(100, true); });
}

void TForm1::applyZoom(int percent, bool store) {
    const int before = zoom_->percent();
    if (zoomLevelOf(percent) != before)
        zoom_->setPercent(percent);
    const int now = zoom_->percent();
    menuItem(QStringLiteral("ZoomIn"))->setEnabled(now < kZoomLevels.back());
    menuItem(QStringLiteral("ZoomOut"))->setEnabled(now > kZoomLevels.front());
    menuItem(QStringLiteral("ZoomReset"))->setEnabled(now != 100);
    if (store && now != before)
        settings::writeSetting(settingsFile_, settings::Key::Zoom, now);
}

void TForm1::updateReadAloudItem() {
    showReadAloudItem(!readAloud_->findEngine().isEmpty());
}

void TForm1::showReadAloudItem(bool installed) {
    QAction* item = menuItem(QStringLiteral("ReadAloud"));
    item->setEnabled(installed);
    item->setToolTip(installed ? QStringLiteral("朗读显示的成语") : ReadAloud::missingEngineText());
}

void TForm1::runSkinHandler(int index) {
    static constexpr Handler handlers[] = {&TForm1::N3Click, &TForm1::WindowsXP1Click,
                                           &TForm1::N4Click, &TForm1::N5Click,
                                           &TForm1::WindowsVista1Click};
    static_assert(std::size(handlers) == kSkinCount);
    (this->*handlers[index])();
}

} // namespace quillbox
