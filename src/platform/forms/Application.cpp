/*
 * Dispatches each event as Qt does; one for a window or anything under it runs inside a
 * db::RecordingReads scope giving that window's reads at work, or none once the window is gone.
 */
#include "platform/forms/Application.h"

#include "platform/db/TablesRead.h"
#include "platform/forms/Form.h"

#include <QPointer>

namespace forms {

namespace {

Form* windowOf(QObject* receiver)
{
    // Starts at the receiver itself, so an event sent straight to the window finds it too.
    for (QObject* up = receiver; up; up = up->parent()) {
        if (auto* window = qobject_cast<Form*>(up))
            return window;
    }
    return nullptr;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    Form* window = event->type() == QEvent::DeferredDelete ? nullptr : windowOf(receiver);
    if (!window)
        return QApplication::notify(receiver, event);
    // The window may be unloaded, and go, while its event is handled.
    const db::RecordingReads atWork([held = QPointer<Form>(window)] { return held ? held->readsAtWork() : nullptr; });
    return QApplication::notify(receiver, event);
}

} // namespace forms
