/*
 * Builds one entry per typed field of the binding, in the binding's order, pairing the row's value
 * with the typed one.
 */
#include "platform/forms/TypedOverShown.h"

#include "platform/forms/Binding.h"

namespace forms {

db::TypedFields typedOverShown(const Binding& binding)
{
    db::TypedFields fields;
    for (const QString& field : binding.typedFields())
        fields.push_back({field, binding.asGiven(field), binding.typed(field)});
    return fields;
}

} // namespace forms
