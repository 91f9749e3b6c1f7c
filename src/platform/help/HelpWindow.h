#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace Help {

// The help page in the program's own window, so that help needs no web browser: back, forward, the
// contents and a find box above the page. One window serves every request; asking again brings it forward
// at the new section.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    // Shows the page at the URL's section (the top without one).
    void showTopic(const QUrl& url);

    QPushButton* cmdBack;
    QPushButton* cmdForward;
    QPushButton* cmdContents;
    QLineEdit* txtFind;
    QLabel* lblFound;
    QTextBrowser* browser;

private:
    // From the cursor on, wrapping round to the top once.
    void findNext();
};

} // namespace Help
