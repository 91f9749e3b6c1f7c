#include "common/ScrambledCuts.h"

#include "common/TextScrambler.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

namespace {

const QString kRegisterCuts = QStringLiteral("Cuts");
const QString kGrandMaster = QStringLiteral("MasterKey");

std::optional<QString> scrambled(QString text, const QString& refusal, QString* error)
{
    if (!EncodeText(text)) {
        db::refuse(error, refusal);
        return std::nullopt;
    }
    return text;
}

} // namespace

QString registerCutsOf(const QVariant& stored)
{
    return decodedText(stored.toString());
}

QString registerCutsOf(const db::Recordset& allKeys)
{
    return decodedText(allKeys.text(kRegisterCuts));
}

std::optional<QString> storedRegisterCuts(const QString& cuts, QString* error)
{
    return scrambled(cuts, QStringLiteral("The cuts %1 hold a character that cannot be stored.").arg(cuts.trimmed()),
                     error);
}

QString grandMasterOf(const QVariant& stored)
{
    return decodedText(stored.toString());
}

QString grandMasterOf(const db::Recordset& keySystem)
{
    return decodedText(keySystem.text(kGrandMaster));
}

std::optional<QString> storedGrandMaster(const QString& grandMaster, QString* error)
{
    return scrambled(grandMaster, QStringLiteral("The Master Key holds a character that cannot be stored."), error);
}
