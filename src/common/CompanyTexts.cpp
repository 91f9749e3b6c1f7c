#include "common/CompanyTexts.h"

#include "common/ProgramState.h"
#include "platform/db/TablesRead.h"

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

// The held texts as stored now, and the reader of them depending on the company row.
const ProgramState& companyTexts()
{
    if (!ps().companyRead.isEmpty() && ps().companyRead.hasMoved())
        holdCompanyTexts(nullptr);
    db::RecordingReads::note(ps().companyRead);
    return ps();
}
} // namespace

QString applicationTitle(const QString& companyName)
{
    return QStringLiteral("Corvanta II for ") + companyName;
}

QString keyPolicySliceField(int slice)
{
    return QLatin1String(policyFields[slice]);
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

bool holdCompanyTexts(std::optional<CompanyData>* data, QString* error)
{
    std::optional<CompanyData> read;
    db::TablesRead tables;
    {
        const db::RecordingReads recording(tables);
        // Not read: the texts held stay, and are read again at their next use.
        if (!readCompanyData(&read, error))
            return false;
    }
    // Without a company row (a first start) the texts stay as they are until one is stored.
    if (read) {
        ProgramState& s = ps();
        s.appTitle = applicationTitle(read->name);
        s.keyPolicyText = read->keyPolicy;
        s.companyLogoPath = read->logoPath;
    }
    ps().companyRead = std::move(tables);
    if (data)
        *data = std::move(read);
    return true;
}

const QString& appTitle()
{
    return companyTexts().appTitle;
}

const QString& keyPolicyText()
{
    return companyTexts().keyPolicyText;
}

const QString& companyLogoPath()
{
    return companyTexts().companyLogoPath;
}
