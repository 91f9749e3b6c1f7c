#include "common/FixedText.h"

bool isBlankText(const QString& text)
{
    return text.isEmpty() || text.front() == u' ';
}
