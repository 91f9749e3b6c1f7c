/*
 * Turns a page set-up widget to a chosen layout by finding its paper combo and orientation buttons
 * by object name, then selecting and clicking them so the widget's own handlers react.
 */
#include "platform/dialogs/ChosenPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPageSize>

namespace dialogs {

void showChosenPage(QWidget& pageSetup, const QPageLayout& chosen)
{
    if (!chosen.isValid())
        return;
    if (auto* paper = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        for (int i = 0; i < paper->count(); ++i) {
            // There is no break, so when several sizes match the chosen one, the last match stays
            // selected.
            if (paper->itemData(i).value<QPageSize>().isEquivalentTo(chosen.pageSize()))
                paper->setCurrentIndex(i);
        }
    }
    const QString orientation =
        chosen.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    if (auto* button = pageSetup.findChild<QAbstractButton*>(orientation))
        button->click();
}

} // namespace dialogs
