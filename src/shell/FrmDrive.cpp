/*
 * Lets the operator choose a folder in a tree of every folder of the file system, from the root
 * down, and make a new folder inside the chosen one. The constructor opens the tree at the
 * program's current folder, each selection change updates m_folder, and OK hands m_folder to the
 * network window. While the model reads folders in the background, each load, layout or insert
 * signal scrolls the open folder back to the centre, until a mouse press, key or wheel in the tree
 * stops that following. Leaving, by OK or any other way, shows the network window again.
 */
#include "shell/FrmDrive.h"

#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "shell/FrmNetwork.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

// A typed folder name is one path component: never a path that leads elsewhere.
bool isFolderName(const QString& name)
{
    // Rejects the empty name, the two dot names and any name with a slash or a NUL, so
    // QDir::filePath below cannot leave the chosen folder: "Maps" passes, "../Maps" and "a/b" do
    // not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

FrmDrive::FrmDrive() : ShowingNothingStored(QStringLiteral("frmDrive"))
{
    setWindowTitle(QStringLiteral("Select Default Map Folder"));
    setFixedSize(forms::px(4320), forms::px(5160));

    m_model = new QFileSystemModel(this);
    // Only folders and drives are listed, with no files and no . or .. rows.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());

    Dir1 = forms::control(new QTreeView(this), QString(), {120, 120, 4080, 4200});
    Dir1->setModel(m_model);
    Dir1->setRootIndex(m_model->index(QDir::rootPath()));
    Dir1->setHeaderHidden(true);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        Dir1->hideColumn(column);
    // Presses land on the viewport and scrollbar drags on the scrollbar, so all three are watched
    // to notice when the operator moves.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
    Dir1->verticalScrollBar()->installEventFilter(this);

    cmdNew = forms::button(this, QString(), QStringLiteral("New"), {240, 4500, 1500, 375},
                           QStringLiteral("Creates a new folder within the current folder."));
    cmdOK = forms::button(this, QString(), QStringLiteral("OK"), {2580, 4500, 1500, 375},
                          QStringLiteral("Returns to Network Settings."));

    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            m_folder = m_model->filePath(current);
    });
    // The folders are read and sorted in the background: the open folder comes into view once those above
    // it are in their places.
    const auto showLater = [this] {
        // A zero timer defers the scroll until after the model has finished handling its signal.
        if (m_followsFolder)
            QTimer::singleShot(0, this, &FrmDrive::showCurrentFolder);
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, showLater);
    connect(m_model, &QFileSystemModel::layoutChanged, this, showLater);
    connect(m_model, &QFileSystemModel::rowsInserted, this, showLater);
    connect(cmdNew, &QPushButton::clicked, this, &FrmDrive::cmdNew_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmDrive::cmdOK_Click);

    // The tree starts at the program's current folder, where the last new folder was made.
    setFolder(QDir::currentPath());
    centerOnScreen();
}

void FrmDrive::setFolder(const QString& path)
{
    // m_folder takes the cleaned path even when the model has no row for it, so OK still hands
    // that path on; only the tree stays as it was.
    m_folder = QDir::cleanPath(path);
    const QModelIndex index = m_model->index(m_folder);
    if (!index.isValid())
        return;
    m_followsFolder = true;
    // Each ancestor is expanded so the row can show; then the folder itself opens to list its
    // contents.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        Dir1->expand(parent);
    Dir1->setCurrentIndex(index);
    Dir1->expand(index);
    showCurrentFolder();
}

void FrmDrive::showCurrentFolder()
{
    if (m_followsFolder)
        Dir1->scrollTo(Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool FrmDrive::eventFilter(QObject* watched, QEvent* event)
{
    // Once the operator moves about the tree, it stays where the operator takes it.
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
        m_followsFolder = false;
    return Form::eventFilter(watched, event);
}

void FrmDrive::cmdNew_Click()
{
    const std::optional<QString> name = dialogs::InputBox(QStringLiteral("Type the New Folder Name"),
                                                          QStringLiteral("Create New Folder"), QStringLiteral("Maps"));
    if (!name)
        return;
    if (!isFolderName(*name)) {
        dialogs::MsgBox(QStringLiteral("\"%1\" cannot be a folder name: type one name without \"/\", not \".\" or "
                                       "\"..\".")
                            .arg(*name),
                        dialogs::vbOKOnly | dialogs::vbExclamation, QStringLiteral("Create New Folder"));
        return;
    }
    const QString path = QDir(m_folder).filePath(*name);
    std::error_code failure;
    // create_directory returns false with no error code when the folder is already there, and
    // false with an error code when it cannot be made; the message tells the two cases apart.
    const bool made = std::filesystem::create_directory(QFile::encodeName(path).constData(), failure);
    if (!made) {
        const QString reason =
            failure ? QString::fromLocal8Bit(failure.message().c_str()) : QStringLiteral("it exists already");
        dialogs::MsgBox(QStringLiteral("The folder %1 could not be made: %2.").arg(path, reason),
                        dialogs::vbOKOnly | dialogs::vbExclamation, QStringLiteral("Create New Folder"));
        return;
    }
    // The new folder becomes the program's current folder, where the tree opens next time, and the
    // tree moves to it.
    QDir::setCurrent(path);
    setFolder(path);
}

void FrmDrive::cmdOK_Click()
{
    frmNetwork().takeMapFolder(m_folder);
    unload();
}

void FrmDrive::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    frmNetwork().showForm();
}

FrmDrive& frmDrive()
{
    static forms::FormSlot<FrmDrive> slot;
    return slot();
}
