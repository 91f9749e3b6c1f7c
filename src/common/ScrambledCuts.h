#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The cuts the key-system file keeps scrambled besides the patterns' own: the Key ID register's (`AllKeys.Cuts`)
// and a key system's grand master (`KeySystem.MasterKey`). The row types of the two tables (`RegisterRow`,
// `KeySystemRow`) take them plain through this file and hand them plain to it, so the scramble they are stored in
// is known here alone. A stored text that cannot be unscrambled is read as stored, so it simply matches no key's
// cuts.

// The plain cuts of a register row, from the stored value.
QString registerCutsOf(const QVariant& stored);
// The register cuts as they are stored; nothing, with the refusal, when they hold a character that cannot be.
std::optional<QString> storedRegisterCuts(const QString& cuts, QString* error = nullptr);

// The plain grand master of a key system, from the stored value.
QString grandMasterOf(const QVariant& stored);
// The grand master as it is stored; nothing, with the refusal, when it holds a character that cannot be.
std::optional<QString> storedGrandMaster(const QString& grandMaster, QString* error = nullptr);
