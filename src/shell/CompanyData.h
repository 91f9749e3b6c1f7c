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
};

// The key policy text cut into the four stored slices (empty beyond its end).
QStringList keyPolicySlices(const QString& policy);

// Opens every company row into rsCompanyInfo and reads the first one; nullopt when there is none.
std::optional<CompanyData> readCompanyData();

// Stores the data: a new row when addRow, else over the first row. On failure the database's text.
bool storeCompanyData(const CompanyData& data, bool addRow, QString* error);

// appTitle, keyPolicyText and companyLogoPath from the data.
void applyCompanyData(const CompanyData& data);

// "Corvanta II for " and the company name.
QString applicationTitle(const QString& companyName);
