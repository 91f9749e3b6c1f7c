#include "platform/forms/UnattendedStore.h"

#include "platform/db/Refusal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace forms {

namespace {

QList<TypingNotStored>& notStored()
{
    static QList<TypingNotStored> list;
    return list;
}

bool hasHeard(const db::HearingRefusals& refusals, std::initializer_list<db::Refusal> kinds)
{
    return std::any_of(refusals.heard().cbegin(), refusals.heard().cend(), [kinds](db::Refusal heard) {
        return std::find(kinds.begin(), kinds.end(), heard) != kinds.end();
    });
}

// The typing as the operator sees it: the texts typed, a box ticked or cleared.
QStringList typedTexts(const Binding& binding)
{
    QStringList texts;
    for (const QString& field : binding.typedFields()) {
        const QVariant typed = binding.typed(field);
        if (typed.typeId() == QMetaType::Bool)
            texts << (typed.toBool() ? QStringLiteral("a box ticked") : QStringLiteral("a box cleared"));
        else if (!typed.toString().trimmed().isEmpty())
            texts << QLatin1Char('"') + typed.toString().trimmed() + QLatin1Char('"');
    }
    return texts;
}

} // namespace

bool UnattendedStore::run(Form& window)
{
    const dialogs::Unattended nobodyThere;
    const db::HearingRefusals refusals;
    Binding& binding = window.m_binding;
    const Binding::Typing typing = binding.typing();
    const QStringList typed = typedTexts(binding);
    const quint64 rowsShown = binding.rowsShown();
    if (window.storeTyping())
        return true;
    // Refused only because another installation changed a field not typed: the row is shown again as stored with
    // the typing over it, which the second store writes into that row. Typing the binding does not hold (a grid's
    // rows) cannot be told apart so, and is not stored over a change.
    const bool isOnlyAChangeNotTyped =
        !typing.fields.isEmpty() && !refusals.heard().empty() &&
        std::all_of(refusals.heard().cbegin(), refusals.heard().cend(),
                    [](db::Refusal heard) { return heard == db::Refusal::RowChanged; }) &&
        binding.rowsShown() != rowsShown && !binding.isTypedOverAChange(typing);
    if (isOnlyAChangeNotTyped && !window.isUnloaded() && window.hasUnstoredTyping() && window.storeTyping())
        return true;
    QString why;
    if (hasHeard(refusals, {db::Refusal::RowGone, db::Refusal::SystemGone}))
        why = QStringLiteral("it was deleted on another computer after it was shown here.");
    else if (hasHeard(refusals, {db::Refusal::RowChanged}))
        why = QStringLiteral("another computer changed what it was typed over after it was shown here.");
    else if (!nobodyThere.said().isEmpty())
        why = nobodyThere.said().join(u' ');
    else
        why = QStringLiteral("it could not be saved.");
    notStored().append({window.shownName(), typed, why});
    return false;
}

QList<TypingNotStored> UnattendedStore::takeNotStored()
{
    return std::exchange(notStored(), {});
}

} // namespace forms
