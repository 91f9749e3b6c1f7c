// Another program on the desktop beside ours: one plain window named "Another Program", for the desktop tests to
// switch to with Alt+Tab or a click on its title bar, as an operator leaves the program for a while.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit window;
    window.setWindowTitle(QStringLiteral("Another Program"));
    window.resize(360, 120);
    window.move(40, 40);
    window.show();
    return QApplication::exec();
}
