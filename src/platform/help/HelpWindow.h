#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace Help {

// The help page in the program's own window, so that help needs no web browser: back, forward, the
// contents, a find box and Close above the page. One window serves every request; asking again brings it
// forward at the new section. It opens beside the window help was asked from, so that the operator reads
// the help and uses the window together.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    // Shows the page at the URL's section (the top without one). A window not yet shown opens beside
    // `beside` (when given), on the side with more room on its screen.
    void showTopic(const QUrl& url, const QWidget* beside = nullptr);

    QPushButton* cmdBack;
    QPushButton* cmdForward;
    QPushButton* cmdContents;
    QLineEdit* txtFind;
    QLabel* lblFound;
    QPushButton* cmdClose;
    QTextBrowser* browser;

private:
    void placeBeside(const QWidget* program);
    // From the cursor on, wrapping round to the top once; the page stays where it was when the text is
    // nowhere.
    void findNext();
};

} // namespace Help
