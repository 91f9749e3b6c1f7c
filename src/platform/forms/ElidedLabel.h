#pragma once

#include <QLabel>

namespace forms {

// A one-line label for a text that may be longer than its place (a system name or address of 50
// characters): it shows what fits, ending in "…", and the whole text as its tool tip. text() stays whole.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it shows in the label's place.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace forms
