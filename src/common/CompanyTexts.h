#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The owner's company data, kept in the first CompanyInfo row of the key-system database.
struct CompanyData
{
    QString name;
    QString address;
    QString slogan;
    QString memo;
    QString keyPolicy; // up to 1000 characters, stored in four slices of 250
    QString logoPath;

    friend bool operator==(const CompanyData&, const CompanyData&) = default;
};

// The key policy text cut into the four stored slices (empty beyond its end), and the field of each.
QStringList keyPolicySlices(const QString& policy);
QString keyPolicySliceField(int slice);

// Opens every company row into rsCompanyInfo and reads the first one into data, left empty when the file
// holds none. False, with the reason, when the rows cannot be read (another installation's long write, a
// failing disk): that is no database without company data.
bool readCompanyData(std::optional<CompanyData>* data, QString* error = nullptr);

// "Corvanta II for " and the company name.
QString applicationTitle(const QString& companyName);

// Reads the company row as readCompanyData does and holds its texts for the run (below), read again from then on
// whenever the row moved; data, when given, learns the row read.
bool holdCompanyTexts(std::optional<CompanyData>* data, QString* error = nullptr);
// The texts of the company data held for the run (ps().appTitle, keyPolicyText and companyLogoPath), as stored now:
// read again when the company row moved since they were held (another installation saved the company data), so a
// title or a printout carries what is stored when it is shown or printed, and a window that shows them is read again
// when the row moves. Texts set without a read (a test's) are kept as set.
const QString& appTitle();
const QString& keyPolicyText();
const QString& companyLogoPath();
