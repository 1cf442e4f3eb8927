#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTimer;

namespace quillbox {

class StudyIndex;

// The window of the meaning and sound searches: one query box, the choice of the two,
// the regional-confusions switch of the sound search, the result list and a status line.
// It searches nothing itself: a changed query (after a short pause in typing, or at
// once on Enter) raises searchRequested, and the owner runs showResults with the index.
// A click or Enter on a result raises idiomChosen; the owner answers refused() when the
// entry was not shown, which puts the list back on the row shown before. Esc closes.
class StudySearchWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Meaning, Sound };
    // Rows listed at most; the status line says how many were found in all.
    static constexpr qsizetype kMaxRows = 200;
    // The pause after the last key before a search: typing runs no search per key.
    static constexpr int kTypingPauseMs = 250;

    explicit StudySearchWindow(QWidget* parent = nullptr);

    // Shows the window in front with the mode chosen and the query box focused.
    void openIn(Mode mode);
    Mode mode() const;

    // Searches the query of the box in the chosen mode and lists what it finds.
    void showResults(const StudyIndex& index);
    // The entry of the chosen row was not shown: back to the row shown before.
    void refused();

    QLineEdit* queryBox() const { return query_; }
    QRadioButton* meaningButton() const { return meaning_; }
    QRadioButton* soundButton() const { return sound_; }
    QCheckBox* regionalBox() const { return regional_; }
    QListWidget* resultList() const { return results_; }
    QLabel* statusLine() const { return status_; }
    // The idiom a row shows.
    static QString idiomOf(int row, const QListWidget& list);

signals:
    void searchRequested();
    void idiomChosen(const QString& idiom);
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int row);
    void requestNow();
    void modeChanged();
    void setStatus(const QString& text);

    QLineEdit* query_ = nullptr;
    QRadioButton* meaning_ = nullptr;
    QRadioButton* sound_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QCheckBox* regional_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* typing_ = nullptr;
    int shownRow_ = -1;        // the row whose entry the main window shows, if any
    int rowBeforeChoice_ = -1; // shownRow_ before the last choice, for refused()
};

} // namespace quillbox
