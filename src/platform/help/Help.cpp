#include "platform/help/Help.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/help/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace Help {

namespace {

// Pages read outside the program cannot reach its resources, so the page and its pictures are copied out
// to the cache once per run (a new program version brings its own page) and read from there.
QString cachedPageFile()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    if (!QDir().mkpath(folder)) {
        qWarning("Help page could not be prepared in %s", qPrintable(folder));
        return {};
    }
    const QFileInfo pageInfo(pageResource);
    for (const QFileInfo& resource : QDir(pageInfo.path()).entryInfoList(QDir::Files)) {
        QFile source(resource.filePath());
        QSaveFile copy(folder + QLatin1Char('/') + resource.fileName());
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) {
            qWarning("Help file %s could not be copied to %s", qPrintable(resource.fileName()), qPrintable(folder));
            return {};
        }
        copy.write(source.readAll());
        if (!copy.commit()) {
            qWarning("Help file could not be written: %s", qPrintable(copy.errorString()));
            return {};
        }
    }
    const QString page = folder + QLatin1Char('/') + pageInfo.fileName();
    if (!QFile::exists(page))
        return {};
    path = page;
    return path;
}

QPointer<HelpWindow>& helpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// Runs while the application still stands, so the window goes before the widgets' world does.
void closeHelpWindow()
{
    delete helpWindow().data();
}

Opener& currentOpener()
{
    static Opener opener = showInHelpWindow;
    return opener;
}

} // namespace

QString pageFile()
{
    return cachedPageFile();
}

QUrl topicUrl(const QString& topic)
{
    QUrl url(QStringLiteral("qrc") + pageResource);
    if (!topic.isEmpty())
        url.setFragment(topic);
    return url;
}

void showInHelpWindow(const QUrl& url)
{
    const QString resource = QStringLiteral(":") + url.path();
    if (url.scheme() != QStringLiteral("qrc") || !QFile::exists(resource)) {
        dialogs::MsgBox(QStringLiteral("Help cannot be shown: the help file %1 is missing from this installation.")
                            .arg(QFileInfo(url.path()).fileName()),
                        dialogs::vbExclamation);
        return;
    }
    if (!helpWindow()) {
        helpWindow() = new HelpWindow;
        static const bool cleanUp = (qAddPostRoutine(closeHelpWindow), true);
        Q_UNUSED(cleanUp)
    }
    // Help is read beside the window it was asked from.
    QWidget* asking = QApplication::activeWindow();
    helpWindow()->showTopic(url, asking == helpWindow() ? nullptr : asking);
}

namespace {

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
    currentOpener() = opener ? std::move(opener) : Opener(showInHelpWindow);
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
