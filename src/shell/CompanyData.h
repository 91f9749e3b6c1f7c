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

// The key policy text cut into the four stored slices (empty beyond its end).
QStringList keyPolicySlices(const QString& policy);

// Opens every company row into rsCompanyInfo and reads the first one into data, left empty when the file
// holds none. False, with the reason, when the rows cannot be read (another installation's long write, a
// failing disk): that is no database without company data.
bool readCompanyData(std::optional<CompanyData>* data, QString* error = nullptr);

// Stores the data over the first row, or as the first row when there is none yet, provided that row is still
// as the window showed it (shown: the data as read, none when no row was read, as at a first start). When
// another installation stored company data meanwhile nothing is stored and error is changedRowText of the
// company row, so that the later of two saves never silently overwrites the earlier one (nor adds a row
// beside it at a first start of both). On failure the database's text.
bool storeCompanyData(const CompanyData& data, const std::optional<CompanyData>& shown, QString* error);

// appTitle, keyPolicyText and companyLogoPath from the data.
void applyCompanyData(const CompanyData& data);

// "Corvanta II for " and the company name.
QString applicationTitle(const QString& companyName);
