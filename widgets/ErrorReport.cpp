#include "widgets/ErrorReport.h"

#include "core/DatabaseFailures.h"
#include "core/Product.h"
#include "widgets/Dialogs.h"

#include <QDebug>

namespace quillbox {

QString errorReportText(const QString& text) {
    // Any non-ASCII character's GB18030 lead byte is above 0x80, so comparing the code
    // point with '.' orders exactly as the byte comparison would.
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

void reportError(QWidget* parent, const QString& text) {
    // Also on the standard error stream: whoever helps a student finds the error's own
    // words in the session's log after the box has been closed.
    qWarning().noquote() << "error report:" << errorReportText(text);
    showMessage(parent, errorReportText(text), appTitle(), QMessageBox::Critical);
}

void reportError(QWidget* parent, const Error& error) {
    reportError(parent, reportedText(error));
}

} // namespace quillbox
