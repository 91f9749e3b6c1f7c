#pragma once

#include "common/KeyId.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Key IDs numbered in the order they were first added, each found again by any text that names the same key (the same
// namedKeyForm): the lookups of the lists of the doors keys open, tens of thousands at a time, without a string built
// for each. A form of plain ASCII letters and signs is held in place in a table of its own; any other in a hash.
class KeyIdIndex
{
public:
    // The number of the key the text names: the one it has, or the next when it is new.
    int add(const QString& keyId);
    // The number of the key the text names; -1 when none was added.
    int find(const QString& keyId) const;
    int size() const { return m_size; }

private:
    // A plain form in bytes, so that a slot takes 16: the table stays small enough to be near at hand.
    using Form = std::array<char, kKeyIdWidth>;
    struct Slot
    {
        Form form;
        int number = -1;
    };

    static std::optional<Form> plainFormOf(const QString& keyId);
    // The place of the slot that holds the form, or of the empty one it would go in.
    std::size_t placeOf(const Form& form) const;

    std::vector<Slot> m_slots;
    int m_plainForms = 0;
    QHash<QString, int> m_otherForms;
    int m_size = 0;
};
