#include "platform/help/HelpWindow.h"

#include "platform/help/Help.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Help {

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Corvanta II Help"));
    setAttribute(Qt::WA_DeleteOnClose);

    cmdBack = new QPushButton(QStringLiteral("< &Back"), this);
    cmdForward = new QPushButton(QStringLiteral("&Forward >"), this);
    cmdContents = new QPushButton(QStringLiteral("&Contents"), this);
    txtFind = new QLineEdit(this);
    txtFind->setPlaceholderText(QStringLiteral("Find (Enter: next)"));
    txtFind->setClearButtonEnabled(true);
    lblFound = new QLabel(this);
    browser = new QTextBrowser(this);
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdBack);
    bar->addWidget(cmdForward);
    bar->addWidget(cmdContents);
    bar->addSpacing(12);
    bar->addWidget(txtFind, 1);
    bar->addWidget(lblFound);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser, 1);

    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);
    connect(cmdBack, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(cmdContents, &QPushButton::clicked, this, [this] { showTopic(topicUrl(QStringLiteral("contents"))); });
    connect(txtFind, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(txtFind, &QLineEdit::textEdited, lblFound, &QLabel::clear);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        txtFind->setFocus();
        txtFind->selectAll();
    });
    resize(880, 680);
}

void HelpWindow::showTopic(const QUrl& url)
{
    // Shown first, so that the page is laid out at the window's width before it scrolls to the section.
    show();
    raise();
    activateWindow();
    browser->setSource(url);
    // The same section again does not move the page; the reader still expects its start in view.
    if (!url.fragment().isEmpty())
        browser->scrollToAnchor(url.fragment());
}

void HelpWindow::findNext()
{
    const QString text = txtFind->text();
    if (text.isEmpty())
        return;
    if (browser->find(text)) {
        lblFound->clear();
        return;
    }
    QTextCursor start = browser->textCursor();
    start.movePosition(QTextCursor::Start);
    browser->setTextCursor(start);
    lblFound->setText(browser->find(text) ? QStringLiteral("From the top") : QStringLiteral("Not found"));
}

} // namespace Help
