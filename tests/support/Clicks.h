#pragma once

class QComboBox;
class QListWidgetItem;
class QTimer;
class QString;
class QWidget;

// Operator moves that QTest has no single call for.

// A left click in the middle of a list line, as the mouse gives it (the line must be visible).
void clickListItem(QListWidgetItem* item);

// A double click in the middle of a list line.
void doubleClickListItem(QListWidgetItem* item);

// Clicks into a text or combo box, empties it and types the text key by key, as an operator retypes a box.
void typeInto(QWidget* box, const QString& text);

// Presses Cancel in every printing progress as soon as it shows, for as long as the object lives.
class CancelPrintProgress
{
public:
    CancelPrintProgress();
    ~CancelPrintProgress();
    CancelPrintProgress(const CancelPrintProgress&) = delete;
    CancelPrintProgress& operator=(const CancelPrintProgress&) = delete;

    // How many progresses were cancelled.
    int cancelled() const { return m_cancelled; }

private:
    QTimer* m_timer;
    int m_cancelled = 0;
};

// Picks a line of a combo box with the arrow keys, as an operator does from the keyboard: each step
// activates the line it reaches, as each step of the operator's does.
void chooseComboLine(QComboBox* box, int index);
