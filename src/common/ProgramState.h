#pragma once

#include "common/RecordsetQuery.h"
#include "common/SystemNumber.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TablesRead.h"
#include "platform/personnel/AccessTable.h"

#include <QString>
#include <array>
#include <optional>

// The one set of values the whole run shares: the open databases and the shared recordsets over their
// tables, the open key system and the selection, the logged-on program user with the permissions, the
// company data for titles and headings, flags, and the values one window hands to the next. Windows
// read and write it directly; everything starts zero, False, empty or absent.
struct ProgramState
{
    // Databases and their locations
    std::optional<db::Database> keyDb;
    std::optional<db::Database> settingsDb;
    std::optional<db::Database> mapDb;
    QString keyDbPath;
    QString mapDbPath;
    QString mapFolder;
    bool isPersonnelDbOpen = false;

    // Shared recordsets: the last opener's filter and order hold for every later reader; the sql... values
    // say what each was last opened on.
    db::Recordset rsSystemInfo;
    db::Recordset rsCompanyInfo;
    // The customer's personnel table, read whole when start-up opens it.
    std::optional<personnel::AccessTable> rsPersonnel;
    db::Recordset rsKeySystemList;
    db::Recordset rsKeySystem;
    db::Recordset rsPatterns;
    db::Recordset rsAllKeys;
    db::Recordset rsDepartment;
    db::Recordset rsDoors;
    db::Recordset rsHardware;
    db::Recordset rsCrossKeyed;
    db::Recordset rsKeyUsers;
    db::Recordset rsKeyUnit;
    db::Recordset rsUsertoUnit;
    db::Recordset rsReturnKey;
    db::Recordset rsLostKeys;
    db::Recordset rsMap;
    RecordsetQuery sqlCompanyInfo;
    RecordsetQuery sqlPatterns;
    RecordsetQuery sqlDepartment;
    RecordsetQuery sqlDoors;
    RecordsetQuery sqlMap;
    RecordsetQuery sqlKeyUnit;
    RecordsetQuery sqlKeyUsers;
    RecordsetQuery sqlUsertoUnit;
    RecordsetQuery sqlCrossKeyed;
    RecordsetQuery sqlHardware;

    // The open key system and the selection
    SystemNumber currentSystemID = 0;
    QString currentMapFileID;
    qint16 pinCount = 0;
    bool hasControlKey = false;
    QString controlKeyCuts;
    QString currentLockBrand;
    qint16 currentPage = 0;
    qint16 currentPosition = 0;
    QString currentKeyID;
    std::array<QString, 110> cellDepartment;
    double lastDoorNumber = 0;

    // The program user and the permissions (set only by a good logon)
    QString currentUserName;
    bool permCreateSystem = false;
    bool permReadPrintPinning = false;
    bool permIssueKeys = false;
    bool permIssueKeys2 = false;
    bool permAddEditProgramUsers = false;
    bool permAddEditKeyUsers = false;
    bool permAlterKeyInformation = false;
    bool permRunReports = false;
    bool isAutoLogoffOn = false;
    qint16 idleTickCount = 0;

    // Company data
    QString appTitle;
    QString companyLogoPath;
    QString keyPolicyText;
    // What the company texts above were read from (CompanyTexts.h); nothing for texts set without a read.
    db::TablesRead companyRead;

    // Flags
    bool isFirstRun = false;
    bool isCompanyInfoFromMain = false;
    bool isMasterLevelKey = false;

    // Hand-off values from one window to the next
    QString selectedDoorLabel;
    bool isSelectFirstKeyPending = false;
    // The Key ID the key-users window makes current at its next activation (with isSelectFirstKeyPending).
    QString pendingKeyID;
    // The recent actions of the key-users window that decide which key receipts are offered, newest first;
    // kept for the whole run.
    std::array<qint16, 12> receiptOfferQueue{};
    // The unit ID of the unit created last by an issue.
    QString lastIssuedUnitID;
    // A DoorID is system number x 10000 + door number: more than a single-precision number holds exactly.
    double mapDoorID = 0;
    qint32 currentMapID = 0;
    qint32 mapMarkerColor = 0;
    QString mapDoorLabel;
    QString mapDoorKeyID;
    float clickViewX = 0;
    float clickViewY = 0;

    // The door map window's target ring and view, kept from one opening of the window to the next
    qint16 targetRadius = 0;
    double viewLeft = 0;
    double viewTop = 0;
};

// The state of this run.
ProgramState& ps();

// Tests: start again from nothing.
void resetProgramState();

// The database of the open key system; nullptr, with the reason, when it is not open.
const db::Database* openKeyDb(QString* error);
