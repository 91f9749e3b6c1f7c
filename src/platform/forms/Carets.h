#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace forms {

// Where the caret and selection stand in every box of a window, and whether each was typed in: kept before the
// program puts texts into the boxes (a row shown again under the typing), and put back afterwards in each box that
// holds the same text, so that the next key goes where the operator left off.
class Carets
{
public:
    explicit Carets(const QWidget* window);

    void putBack() const;

private:
    struct Caret
    {
        QPointer<QWidget> box;
        QString text;
        int anchor;
        int position;
        bool typedIn;
    };
    std::vector<Caret> m_carets;
};

} // namespace forms
