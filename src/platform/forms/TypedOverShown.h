#pragma once

#include "platform/db/TypedField.h"

namespace forms {

class Binding;

// The changed-fields table a store writes: each field typed, with the value the row gave it and its typing,
// normalised.
db::TypedFields typedOverShown(const Binding& binding);

} // namespace forms
