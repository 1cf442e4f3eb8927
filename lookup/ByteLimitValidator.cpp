#include "lookup/ByteLimitValidator.h"

#include "core/Gb18030.h"

#include <QComboBox>

namespace quillbox {

ByteLimitValidator::ByteLimitValidator(int maxBytes, const QComboBox* box, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), box_(box) {}

QValidator::State ByteLimitValidator::validate(QString& input, int& pos) const {
    if (gb18030::byteLength(input) <= maxBytes_)
        return Acceptable;
    if (box_ && box_->findText(input) >= 0)
        return Acceptable;
    // What was just typed or pasted ends at the cursor: cut from there backwards, so the
    // text before the edit and the text after the cursor stay as they were.
    const QString tail = input.mid(pos);
    const qsizetype room = maxBytes_ - gb18030::byteLength(tail);
    if (room >= 0) {
        const QString head = gb18030::truncateToBytes(QStringView(input).first(pos), room);
        input = head + tail;
        pos = int(head.size());
    } else {
        input = gb18030::truncateToBytes(input, maxBytes_);
        pos = qMin(pos, int(input.size()));
    }
    return Acceptable;
}

void ByteLimitValidator::fixup(QString& input) const {
    input = gb18030::truncateToBytes(input, maxBytes_);
}

void limitInputBytes(QComboBox& box, int maxBytes) {
    box.setValidator(new ByteLimitValidator(maxBytes, &box, &box));
}

} // namespace quillbox
