#pragma once

#include "core/Errors.h"

#include <QString>
#include <exception>

class QWidget;

namespace quillbox {

// The report's text: the error's own text, with "." appended when its last character
// sorts after "." (so not after ")", "!" or a closing quotation mark).
QString errorReportText(const QString& text);

// The one application-wide error report: the text above, caption the application
// title, error icon, OK.
void reportError(QWidget* parent, const QString& text);

// The handler boundary: runs the handler; any error ends it where it happened and is
// reported. Returns whether the handler ran to its end.
template <typename Handler> bool guarded(QWidget* parent, Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const Error& error) {
        reportError(parent, error.text());
    } catch (const std::exception& error) {
        reportError(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace quillbox
