/*
 * Compares the read and written values place by place; every place past the end of the read list
 * counts as changed.
 */
#include "shell/ChangedFields.h"

std::vector<int> changedFields(const QVariantList& read, const QVariantList& written)
{
    std::vector<int> changed;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (i >= read.size() || read.at(i) != written.at(i))
            changed.push_back(int(i));
    }
    return changed;
}
