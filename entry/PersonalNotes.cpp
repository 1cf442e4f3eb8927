#include "entry/PersonalNotes.h"

#include "core/Blanks.h"
#include "entry/EntryDocument.h"
#include "store/IdiomStore.h"
#include "widgets/Dialogs.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace quillbox {
namespace {

QString caption() {
    return QStringLiteral("确认");
}

} // namespace

QString notesChangedText(const QString& idiom) {
    return idiom + QStringLiteral(" 的个人见解已改动，请先保存");
}

QString notesCloseQuestionText(const QString& idiom) {
    return idiom + QStringLiteral(" 的个人见解已改动，是否保存？");
}

QString notesSavedText() {
    return QStringLiteral("个人见解保存成功！");
}

QString notesNothingShownText(bool boxEmpty) {
    // With text in the box the next display is refused until the box is empty again, so
    // that is what the student has to do; with an empty box there is nothing to lose.
    return boxEmpty
               ? QStringLiteral(
                     "个人见解没有保存：还没有显示任何成语。请先选一个成语，再写个人见解。")
               : QStringLiteral("个人见解没有保存：还没有显示任何成语。要查看成语，请先删去个人见"
                                "解框中的文字。");
}

QString notesIdiomMissingText(const QString& idiom) {
    return QStringLiteral("个人见解没有保存：词典里找不到成语“%1”。").arg(idiom);
}

PersonalNotes::PersonalNotes(QPlainTextEdit& notesBox, const QTextEdit& entryView,
                             IdiomStore& store, QWidget* dialogParent)
    : notesBox_(notesBox), entryView_(entryView), store_(store), dialogParent_(dialogParent) {}

void PersonalNotes::takeNoteBaseline() {
    baseline_ = notesBox_.toPlainText();
}

bool PersonalNotes::checkNotes() {
    if (notesBox_.toPlainText() == baseline_)
        return true;
    showMessage(dialogParent_, notesChangedText(shownIdiom(*entryView_.document())), caption(),
                QMessageBox::Information);
    return false;
}

void PersonalNotes::SaveNotes() {
    const QString idiom = shownIdiom(*entryView_.document());
    const QString notes = notesBox_.toPlainText();
    // With nothing shown there is no row to look for; the typed notes stay in the box,
    // still marked as changed, so the next display warns before they are lost.
    if (idiom.isEmpty()) {
        showMessage(dialogParent_, notesNothingShownText(notes.isEmpty()), caption(),
                    QMessageBox::Information);
        return;
    }
    if (!store_.WriteNotes(idiom, notes)) {
        showMessage(dialogParent_, notesIdiomMissingText(idiom), caption(),
                    QMessageBox::Information);
        return;
    }
    baseline_ = notes;
    showMessage(dialogParent_, notesSavedText(), caption(), QMessageBox::Information);
}

bool PersonalNotes::confirmClose() {
    if (notesBox_.toPlainText() == baseline_)
        return true;
    const QList<Answer> answers{{QMessageBox::Save, QStringLiteral("保存")},
                                {QMessageBox::Discard, QStringLiteral("不保存")},
                                {QMessageBox::Cancel, QStringLiteral("取消")}};
    switch (askMessage(dialogParent_, notesCloseQuestionText(shownIdiom(*entryView_.document())),
                       caption(), QMessageBox::Information, answers, QMessageBox::Cancel)) {
    case QMessageBox::Save:
        SaveNotes();
        return notesBox_.toPlainText() == baseline_;
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void PersonalNotes::saveForSessionEnd() {
    const QString idiom = shownIdiom(*entryView_.document());
    const QString notes = notesBox_.toPlainText();
    if (notes != baseline_ && !idiom.isEmpty() && store_.WriteNotes(idiom, notes))
        baseline_ = notes;
}

void PersonalNotes::clearBox() {
    notesBox_.clear();
}

void PersonalNotes::load(const QString& storedNotes) {
    notesBox_.setPlainText(trimBlanks(storedNotes));
    baseline_ = notesBox_.toPlainText();
}

} // namespace quillbox
