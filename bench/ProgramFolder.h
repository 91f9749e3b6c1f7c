#pragma once

#include "LargestSystem.h"
#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/OpenDatabases.h"

#include <QTemporaryDir>

// Any box answers OK, so nothing waits for an operator.
class QuietDialogs : public dialogs::DialogDriver
{
public:
    int msgBox(const dialogs::MsgBoxRequest&) override { return dialogs::vbOK; }
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    QString openFile(const dialogs::FileRequest&) override { return {}; }
    QString chooseFolder(const dialogs::FileRequest&) override { return {}; }
    QString saveFile(const dialogs::FileRequest&) override { return {}; }
    std::optional<dialogs::PrinterChoice> printerSetup(const dialogs::PrinterChoice&) override { return std::nullopt; }
    std::optional<dialogs::PrintChoice> printDialog(const dialogs::PrintRequest&,
                                                    const dialogs::PrinterChoice&) override
    {
        return std::nullopt;
    }
};

// The program's own folder in a temporary one, its databases opened as start-up opens them, the boxes quiet,
// and the end of the last window ending nothing.
struct ProgramFolder
{
    QTemporaryDir folder;
    QuietDialogs boxes;

    ProgramFolder()
    {
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
        dialogs::setDriver(&boxes);
        forms::FormRegistry::instance().setEndHook([] {});
        QString error;
        if (!openTheDatabase(&error))
            qFatal("%s", qPrintable(error));
    }

    // The delivered map database opened beside the key database.
    void openMapDatabase()
    {
        QString error;
        ps().mapDb = db::Database::open(
            folder.path() + QStringLiteral("/CorvantaII/") + QString(DeliveredFiles::mapDbFileName), &error);
        if (!ps().mapDb)
            qFatal("%s", qPrintable(error));
    }

    // The largest key system created in both databases (LargestSystem.h), and made the open one.
    SystemNumber createLargestSystem()
    {
        openMapDatabase();
        QString error;
        if (!::createLargestSystem(&error))
            qFatal("%s", qPrintable(error));
        return ps().currentSystemID;
    }
};
