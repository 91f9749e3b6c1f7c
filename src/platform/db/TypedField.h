#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace db {

// A field the operator typed over the value a window showed: a store writes the typed value into that field only,
// so that a field another installation stored meanwhile and the operator left alone keeps that installation's
// value; and it refuses as changed elsewhere when the field itself no longer holds the value shown, rather than
// overwriting a change nobody saw.
struct TypedField
{
    QString field;
    QVariant shown;
    QVariant typed;
};

using TypedFields = std::vector<TypedField>;

} // namespace db
