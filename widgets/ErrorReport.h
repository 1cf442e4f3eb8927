#pragma once

#include "core/Errors.h"

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace quillbox {

// The report's text: the error's own text, with "." appended when its last character
// sorts after "." (so not after ")", "!" or a closing quotation mark).
QString errorReportText(const QString& text);

// The one application-wide error report: the text above, caption the application
// title, error icon, OK.
void reportError(QWidget* parent, const QString& text);
// The same for an error: a database error leads with a plain account of what happened to
// the dictionary file, then the engine's own text.
void reportError(QWidget* parent, const Error& error);

// Runs the handler; any error ends it where it happened and goes to report(const Error&).
// Returns whether the handler ran to its end.
template <typename Handler, typename Report> bool caught(Handler&& handler, Report&& report) {
    try {
        handler();
        return true;
    } catch (const Error& error) {
        report(error);
    } catch (const std::exception& error) {
        report(Error(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

// The handler boundary: runs the handler; any error ends it where it happened and is
// reported. Returns whether the handler ran to its end.
template <typename Handler> bool guarded(QWidget* parent, Handler&& handler) {
    return caught(handler, [parent](const Error& error) { reportError(parent, error); });
}

// The error boundary of a window's event handlers. Each dispatch of an event to a
// handler is a boundary of its own; a handler that another handler calls directly runs
// inside its caller's, so an error ends the outer handler where it happened, with one
// report. Events dispatched while a handler runs (by a modal box, a dialog, or a signal
// the handler sets off) get boundaries of their own, so no error crosses the event loop.
// A refused write of the settings file is reported the first time only: the file stays
// refused for the run, and every later handler that writes it would say the same again.
class HandlerBoundary {
public:
    // An event's dispatch to a handler.
    template <typename Handler> bool dispatch(QWidget* parent, Handler&& handler) {
        const Restore restore{active_, std::exchange(active_, true)};
        return caught(handler, [&](const Error& error) {
            const bool settings = dynamic_cast<const SettingsWriteError*>(&error) != nullptr;
            if (!settings || !std::exchange(settingsWriteReported_, true))
                reportError(parent, error);
        });
    }

    // A handler's body: part of the dispatch it runs in, or its own boundary when nothing
    // dispatched it.
    template <typename Handler> bool run(QWidget* parent, Handler&& handler) {
        if (!active_)
            return dispatch(parent, handler);
        handler();
        return true;
    }

private:
    struct Restore {
        bool& flag;
        bool outer;
        ~Restore() { flag = outer; }
    };

    bool active_ = false;
    bool settingsWriteReported_ = false;
};

} // namespace quillbox
