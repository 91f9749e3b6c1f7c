#include "shell/CompanyData.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"

namespace {
constexpr int SliceLength = 250;
const char* const policyFields[] = {"KeyPolicy1", "KeyPolicy2", "KeyPolicy3", "KeyPolicy4"};

bool openCompanyRows(const db::Database& keyDb, QString* error)
{
    return openRecordset(ps().rsCompanyInfo, keyDb, {QStringLiteral("CompanyInfo"), {}, {}}, &ps().sqlCompanyInfo,
                         error);
}

// The first company row of the opened rows; none when there is none.
std::optional<CompanyData> firstCompanyRow()
{
    db::Recordset& rs = ps().rsCompanyInfo;
    if (rs.eof())
        return std::nullopt;
    rs.moveFirst();
    CompanyData data;
    data.name = rs.text(QStringLiteral("CompanyName"));
    data.address = rs.text(QStringLiteral("CompanyAddress"));
    data.slogan = rs.text(QStringLiteral("CompanySlogan"));
    data.memo = rs.text(QStringLiteral("CompanyMemo"));
    for (const char* field : policyFields)
        data.keyPolicy += rs.text(QLatin1String(field));
    data.logoPath = rs.text(QStringLiteral("CompanyLogo"));
    return data;
}
} // namespace

QString applicationTitle(const QString& companyName)
{
    return QStringLiteral("Corvanta II for ") + companyName;
}

QStringList keyPolicySlices(const QString& policy)
{
    QStringList slices;
    for (int i = 0; i < 4; ++i)
        slices << policy.mid(i * SliceLength, SliceLength);
    return slices;
}

bool readCompanyData(std::optional<CompanyData>* out, QString* error)
{
    out->reset();
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb || !openCompanyRows(*keyDb, error))
        return false;
    *out = firstCompanyRow();
    return true;
}

bool storeCompanyData(const CompanyData& data, const std::optional<CompanyData>& shown, QString* error)
{
    // Read and written under the write lock, so the row compared and edited is the first one there is now:
    // two installations that both started without company data store one row between them, the first one's.
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return false;
    return GuardedWrite::intoProgramData(*keyDb).run(
        [&](QString* reason) {
            if (!openCompanyRows(*keyDb, reason))
                return false;
            if (firstCompanyRow() != shown)
                return db::refuse(reason, changedRowText(RowKind::Company));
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
                ok = set(QLatin1String(policyFields[i]), slices[i]);
            if (ok)
                ok = rs.update(reason);
            if (!ok)
                rs.cancelUpdate();
            return ok;
        },
        error);
}

void applyCompanyData(const CompanyData& data)
{
    ps().appTitle = applicationTitle(data.name);
    ps().keyPolicyText = data.keyPolicy;
    ps().companyLogoPath = data.logoPath;
}
