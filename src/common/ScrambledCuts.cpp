/*
 * Converts register cuts and grand masters between plain and stored form: a read decodes with
 * decodedText, and a write scrambles a copy with EncodeText, refusing when that fails.
 */
#include "common/ScrambledCuts.h"

#include "common/TextScrambler.h"
#include "platform/db/WritePath.h"

namespace {

std::optional<QString> scrambled(QString text, const QString& refusal, QString* error)
{
    // The text is taken by value, so EncodeText works on this copy; false means a character could
    // not be stored.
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

std::optional<QString> storedRegisterCuts(const QString& cuts, QString* error)
{
    // This refusal names the cuts, trimmed; the grand master's refusal does not name its text.
    return scrambled(cuts, QStringLiteral("The cuts %1 hold a character that cannot be stored.").arg(cuts.trimmed()),
                     error);
}

QString grandMasterOf(const QVariant& stored)
{
    return decodedText(stored.toString());
}

std::optional<QString> storedGrandMaster(const QString& grandMaster, QString* error)
{
    return scrambled(grandMaster, QStringLiteral("The Master Key holds a character that cannot be stored."), error);
}
