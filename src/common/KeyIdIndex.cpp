#include "common/KeyIdIndex.h"

#include <algorithm>
#include <cstdint>

namespace {

// The form of a text of plain ASCII: padded with blanks or cut to the width, in capitals, as namedKeyForm makes it.
std::optional<std::array<char, kKeyIdWidth>> plainForm(const QString& text)
{
    std::array<char, kKeyIdWidth> form;
    form.fill(' ');
    for (qsizetype i = 0; i < text.size() && i < kKeyIdWidth; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return std::nullopt;
        form[std::size_t(i)] = char(c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c);
    }
    return form;
}

std::size_t hashOf(const std::array<char, kKeyIdWidth>& form)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : form)
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    return std::size_t(hash ^ (hash >> 29));
}

} // namespace

std::optional<KeyIdIndex::Form> KeyIdIndex::plainFormOf(const QString& keyId)
{
    if (std::optional<Form> form = plainForm(keyId))
        return form;
    // A letter outside ASCII may still come out in capitals as plain ASCII (the dotless i as I).
    const QString named = namedKeyForm(keyId);
    return named.size() == kKeyIdWidth ? plainForm(named) : std::nullopt;
}

std::size_t KeyIdIndex::placeOf(const Form& form) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hashOf(form) & mask;; i = (i + 1) & mask) {
        if (m_slots[i].number < 0 || m_slots[i].form == form)
            return i;
    }
}

int KeyIdIndex::find(const QString& keyId) const
{
    const std::optional<Form> form = plainFormOf(keyId);
    if (!form)
        return m_otherForms.value(namedKeyForm(keyId), -1);
    return m_slots.empty() ? -1 : m_slots[placeOf(*form)].number;
}

int KeyIdIndex::add(const QString& keyId)
{
    const std::optional<Form> form = plainFormOf(keyId);
    if (!form) {
        const QString named = namedKeyForm(keyId);
        const auto found = m_otherForms.constFind(named);
        if (found != m_otherForms.constEnd())
            return *found;
        m_otherForms.insert(named, m_size);
        return m_size++;
    }
    // At most half the slots taken, so that a search ends soon at an empty one.
    if (2 * (m_plainForms + 1) > int(m_slots.size())) {
        std::vector<Slot> previous(std::max<std::size_t>(64, 2 * m_slots.size()));
        std::swap(previous, m_slots);
        for (const Slot& slot : previous) {
            if (slot.number >= 0)
                m_slots[placeOf(slot.form)] = slot;
        }
    }
    Slot& slot = m_slots[placeOf(*form)];
    if (slot.number >= 0)
        return slot.number;
    slot = {*form, m_size};
    ++m_plainForms;
    return m_size++;
}
