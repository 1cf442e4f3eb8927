#pragma once

#include <QValidator>

class QComboBox;

namespace quillbox {

// Limits a line edit to a number of bytes of GB18030 text (the byte form of the original
// GBK limit: 8 bytes are four Chinese characters or eight Latin letters). Instead of
// refusing an edit that would grow past the limit, it cuts the edit's own text back to
// whole characters: a character typed at the limit does not go in, and a paste keeps as
// much of its beginning as fits. Text after the cursor is kept whenever it fits on its own.
// Qt runs text the program sets through it too; an entry of the box's own list (a search
// history read from a settings file edited by hand may hold longer ones) is let through
// whole, as the limit is on typing and pasting only.
class ByteLimitValidator : public QValidator {
    Q_OBJECT
public:
    explicit ByteLimitValidator(int maxBytes, const QComboBox* box = nullptr,
                                QObject* parent = nullptr);

    int maxBytes() const { return maxBytes_; }
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int maxBytes_;
    const QComboBox* box_;
};

// Installs the validator on the editable combo box's line edit.
void limitInputBytes(QComboBox& box, int maxBytes);

inline constexpr int kKeywordMaxBytes = 8;  // edit1
inline constexpr int kInitialsMaxBytes = 4; // edit2

} // namespace quillbox
