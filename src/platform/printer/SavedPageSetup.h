#pragma once

#include <QPageLayout>

namespace printer {

// The page set-up the operator chose last (paper, orientation, margins), kept in the installation's settings
// file so that the next run prints on it too.

// Invalid when none was kept, or when what the file holds names no paper.
QPageLayout savedPageLayout();
void savePageLayout(const QPageLayout& layout);

} // namespace printer
