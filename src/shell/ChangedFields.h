#pragma once

#include <QVariantList>

#include <vector>

// The places at which a row's values as the store now writes them differ from its values as read, in the order of
// its row type's column list: a store that writes only these leaves every other field as stored, so a value another
// program stored wider than its field is not refused (nor cut) by the save of another field.
std::vector<int> changedFields(const QVariantList& read, const QVariantList& written);
