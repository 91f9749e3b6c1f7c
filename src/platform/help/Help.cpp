#include "platform/help/Help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace Help {

namespace {

// The desktop's viewer cannot read the program's resources, so the page is copied out to the cache
// once per run (a new program version brings its own page) and opened from there.
QString cachedPageFile()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    QFile page(pageResource);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    QSaveFile copy(folder + QStringLiteral("/CV2Help.html"));
    if (!page.open(QIODevice::ReadOnly) || !QDir().mkpath(folder) || !copy.open(QIODevice::WriteOnly)) {
        qWarning("Help page could not be prepared in %s", qPrintable(folder));
        return {};
    }
    copy.write(page.readAll());
    if (!copy.commit()) {
        qWarning("Help page could not be written: %s", qPrintable(copy.errorString()));
        return {};
    }
    path = copy.fileName();
    return path;
}

void openInDesktopViewer(const QUrl& url)
{
    if (url.scheme() != QStringLiteral("qrc")) {
        QDesktopServices::openUrl(url);
        return;
    }
    const QString file = cachedPageFile();
    if (file.isEmpty())
        return;
    QUrl local = QUrl::fromLocalFile(file);
    local.setFragment(url.fragment());
    QDesktopServices::openUrl(local);
}

} // namespace

QString pageFile()
{
    return cachedPageFile();
}

namespace {

Opener& currentOpener()
{
    static Opener opener = openInDesktopViewer;
    return opener;
}

QUrl topicUrl(const QString& topic)
{
    QUrl url(QStringLiteral("qrc") + pageResource);
    if (!topic.isEmpty())
        url.setFragment(topic);
    return url;
}

// Sees F1 on its way to whichever widget has the focus, before any widget can take it.
class F1Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+F1 and the like are menu shortcuts of the main window, not help.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key would open the viewer again and again.
        if (!key->isAutoRepeat())
            currentOpener()(topicUrl(static_cast<QWidget*>(watched)->window()->objectName()));
        return true;
    }
};

} // namespace

void install(QApplication& app)
{
    static QPointer<F1Filter> filter;
    if (filter)
        return;
    filter = new F1Filter(&app);
    app.installEventFilter(filter);
}

void setOpener(Opener opener)
{
    currentOpener() = opener ? std::move(opener) : Opener(openInDesktopViewer);
}

} // namespace Help

void ShowContextHelp(QWidget* from)
{
    QWidget* target = nullptr;
    if (from)
        target = from->window()->focusWidget() ? from->window()->focusWidget() : from;
    else
        target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
