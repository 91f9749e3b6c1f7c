#pragma once

#include <QPageLayout>

class QWidget;

namespace dialogs {

// Qt's page set-up widgets (its Page Setup dialog, the Properties of its print dialog) open on the paper the
// printer offers first, whatever the page set-up of the QPrinter they were given: this turns the paper and the
// orientation they show to those chosen, as if the operator had.
void showChosenPage(QWidget& pageSetup, const QPageLayout& chosen);

} // namespace dialogs
