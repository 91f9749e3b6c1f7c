#include "shell/CompanyData.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"

bool storeCompanyData(const CompanyData& data, const std::optional<CompanyData>& shown, QString* error)
{
    // Read and written under the write lock, so the row compared and edited is the first one there is now:
    // two installations that both started without company data store one row between them, the first one's.
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return false;
    return GuardedWrite::intoProgramData(*keyDb).run(
        [&](QString* reason) {
            std::optional<CompanyData> now;
            if (!readCompanyData(&now, reason))
                return false;
            if (now != shown)
                return db::refuse(reason, changedRowText(RowKind::Company), WriteRefusal::RowChanged);
            db::Recordset& rs = ps().rsCompanyInfo;
            if (rs.eof()) {
                rs.addNew();
            } else {
                rs.moveFirst();
                rs.edit();
            }
            // A field that holds its text already is left as stored: a value another program stored wider than
            // its field is neither refused nor cut by the save of another field. An empty field is given the
            // empty text.
            const auto set = [&](const QString& field, const QString& text) {
                return (!rs.isNull(field) && rs.text(field) == text) || rs.set(field, text, reason);
            };
            const QStringList slices = keyPolicySlices(data.keyPolicy);
            bool ok =
                set(QStringLiteral("CompanyName"), data.name) && set(QStringLiteral("CompanyAddress"), data.address) &&
                set(QStringLiteral("CompanySlogan"), data.slogan) && set(QStringLiteral("CompanyMemo"), data.memo) &&
                set(QStringLiteral("CompanyLogo"), data.logoPath);
            for (int i = 0; ok && i < 4; ++i)
                ok = set(keyPolicySliceField(i), slices[i]);
            if (ok)
                ok = rs.update(reason);
            if (!ok)
                rs.cancelUpdate();
            return ok;
        },
        error);
}
