#include "platform/help/HelpWindow.h"

#include "platform/help/Help.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace Help {

namespace {

constexpr int kWidth = 880;
constexpr int kHeight = 680;
// Narrower, the page's tables no longer read; on a small screen the window then covers part of the program.
constexpr int kNarrowest = 420;

} // namespace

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
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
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
    bar->addWidget(cmdClose);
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
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(txtFind, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(txtFind, &QLineEdit::textEdited, lblFound, &QLabel::clear);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        txtFind->setFocus();
        txtFind->selectAll();
    });
    resize(kWidth, kHeight);
}

void HelpWindow::showTopic(const QUrl& url, const QWidget* beside)
{
    if (!isVisible() && beside)
        placeBeside(beside);
    // Shown first, so that the page is laid out at the window's width before it scrolls to the section.
    show();
    raise();
    activateWindow();
    browser->setSource(url);
    // The same section again does not move the page; the reader still expects its start in view.
    if (!url.fragment().isEmpty())
        browser->scrollToAnchor(url.fragment());
}

void HelpWindow::placeBeside(const QWidget* program)
{
    const QRect room = program->screen()->availableGeometry();
    const QRect used = program->frameGeometry();
    // This window is not shown yet, so its frame is taken to be as wide as the program's.
    const int frameWidth = used.width() - program->width();
    const int frameHeight = used.height() - program->height();
    const int roomLeft = used.left() - room.left();
    const int roomRight = room.right() - used.right();
    const int width = std::clamp(std::max(roomLeft, roomRight) - frameWidth, kNarrowest,
                                 std::max(std::min(kWidth, room.width() - frameWidth), kNarrowest));
    const int height = std::min(kHeight, room.height() - frameHeight);
    resize(width, height);
    const int outerWidth = width + frameWidth;
    // Beside the program where there is room; where there is not, at the screen's edge on the roomier side.
    const int x = roomRight >= roomLeft ? std::min(used.right() + 1, room.right() + 1 - outerWidth)
                                        : std::max(used.left() - outerWidth, room.left());
    const int y = std::clamp(used.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height - frameHeight));
    move(x, y);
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
    const QTextCursor before = browser->textCursor();
    const int scrolled = browser->verticalScrollBar()->value();
    QTextCursor start = before;
    start.movePosition(QTextCursor::Start);
    browser->setTextCursor(start);
    if (browser->find(text)) {
        lblFound->setText(QStringLiteral("From the top"));
        return;
    }
    browser->setTextCursor(before);
    browser->verticalScrollBar()->setValue(scrolled);
    lblFound->setText(QStringLiteral("Not found"));
}

} // namespace Help
