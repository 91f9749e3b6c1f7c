#pragma once

#include "platform/forms/Form.h"

#include <QLabel>
#include <QPushButton>

// The first-run notice: tells the operator how to log on with the built-in administrator account,
// then leads to the company window.
class FrmFirst : public forms::ShowingNothingStored<forms::Form>
{
    Q_OBJECT

public:
    FrmFirst();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;

    // The notice's text, naming the configured administrator password.
    static QString noticeText(const QString& password);

private:
    void Command1_Click();
};

FrmFirst& frmFirst();
