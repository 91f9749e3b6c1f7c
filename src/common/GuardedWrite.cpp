#include "common/GuardedWrite.h"

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"

namespace {

struct RowPlace
{
    QString table;
    QString keyField;
    bool perSystem;
    bool inMaps;
    QString noun;
};

const RowPlace& placeOf(RowKind kind)
{
    static const RowPlace door{QStringLiteral("Doors"), QStringLiteral("DoorID"), true, false, QStringLiteral("door")};
    static const RowPlace keyUser{QStringLiteral("KeyUsers"), QStringLiteral("UserIDNumber"), true, false,
                                  QStringLiteral("key user")};
    static const RowPlace unit{QStringLiteral("KeyUnit"), QStringLiteral("UnitIDNumber"), true, false,
                               QStringLiteral("unit")};
    static const RowPlace map{QStringLiteral("Map"), QStringLiteral("MapID"), false, true, QStringLiteral("map")};
    static const RowPlace programUser{QStringLiteral("ProgramUsers"), QStringLiteral("ProgramUserID"), false, false,
                                      QStringLiteral("program user")};
    static const RowPlace department{QStringLiteral("Department"), QStringLiteral("Department"), true, false,
                                     QStringLiteral("department")};
    switch (kind) {
    case RowKind::Door:
        return door;
    case RowKind::KeyUser:
        return keyUser;
    case RowKind::Unit:
        return unit;
    case RowKind::Map:
        return map;
    case RowKind::ProgramUser:
        return programUser;
    case RowKind::Department:
        break;
    }
    return department;
}

const QList<RowKind>& everyKind()
{
    static const QList<RowKind> kinds{RowKind::Door, RowKind::KeyUser,     RowKind::Unit,
                                      RowKind::Map,  RowKind::ProgramUser, RowKind::Department};
    return kinds;
}

} // namespace

GuardedWrite GuardedWrite::intoOpenSystem()
{
    return GuardedWrite();
}

GuardedWrite GuardedWrite::intoProgramData()
{
    GuardedWrite write;
    write.m_checksSystem = false;
    return write;
}

GuardedWrite& GuardedWrite::withMaps()
{
    m_withMaps = true;
    return *this;
}

GuardedWrite& GuardedWrite::acting(RowKind kind, const QVariant& key)
{
    m_rows.push_back({kind, key});
    if (placeOf(kind).inMaps)
        m_withMaps = true;
    return *this;
}

bool GuardedWrite::run(const db::WriteWork& work, QString* error) const
{
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return false;
    const db::Database* mapDb = nullptr;
    if (m_withMaps) {
        if (!ps().mapDb || !ps().mapDb->isOpen())
            return db::refuse(error, QStringLiteral("The map database is not open."));
        mapDb = &*ps().mapDb;
    }
    const auto checkedWork = [&](QString* reason) {
        if (m_checksSystem) {
            const std::optional<bool> system = db::hasRow(*keyDb, QStringLiteral("KeySystem"),
                                                          {QStringLiteral("SystemID")}, {ps().currentSystemID}, reason);
            if (!system)
                return false;
            if (!*system)
                return db::refuse(reason, goneSystemText());
        }
        for (const Acted& row : m_rows) {
            const RowPlace& place = placeOf(row.kind);
            QStringList fields{place.keyField};
            QVariantList values{row.key};
            if (place.perSystem) {
                fields.prepend(QStringLiteral("SystemNumber"));
                values.prepend(ps().currentSystemID);
            }
            const std::optional<bool> there =
                db::hasRow(place.inMaps ? *mapDb : *keyDb, place.table, fields, values, reason);
            if (!there)
                return false;
            if (!*there)
                return db::refuse(reason, goneRowText(row.kind));
        }
        return work(reason);
    };
    return mapDb ? db::write({keyDb, mapDb}, checkedWork, error) : db::write(*keyDb, checkedWork, error);
}

QString goneSystemText()
{
    return QStringLiteral("This Key System is no longer in the key-system database; another installation may have "
                          "deleted it. Nothing has been stored. Choose another Key System.");
}

QString goneRowText(RowKind kind)
{
    return QStringLiteral("This %1 was deleted by another installation. Nothing has been stored.")
        .arg(placeOf(kind).noun);
}

WriteRefusal refusalOf(const QString& error)
{
    if (error == goneSystemText())
        return WriteRefusal::SystemGone;
    for (RowKind kind : everyKind()) {
        if (error == goneRowText(kind))
            return WriteRefusal::RowGone;
    }
    return WriteRefusal::Other;
}

bool answerGoneWrite(const QString& error, const std::function<void()>& refill)
{
    const WriteRefusal refusal = refusalOf(error);
    if (refusal == WriteRefusal::Other)
        return false;
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
    if (refusal == WriteRefusal::SystemGone)
        nav().leaveGoneSystem();
    else if (refill)
        refill();
    return true;
}
