#include "common/SearchPrefix.h"

bool passesSearch(const QString& keyText, const QString& search)
{
    return search.isEmpty() || keyText.left(search.size()).toUpper() == search.toUpper();
}
