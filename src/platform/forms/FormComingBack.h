#pragma once

#include "platform/forms/Carets.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBoxes.h"

#include <QPointer>

#include <optional>

namespace forms {

// The window coming back into use (from another window of ours or another program): whatever its activation does (its
// handler giving a box the focus or selecting a box's text, rows shown again), the operator finds the typing as he
// left it: the focus in the box he was in, a grid's cell open, every caret and selection where it stood. The first
// activation is the window's opening, whose handler places the focus.
class Form::ComingBack
{
public:
    explicit ComingBack(Form& window);
    ~ComingBack();
    ComingBack(const ComingBack&) = delete;
    ComingBack& operator=(const ComingBack&) = delete;

private:
    Form& m_window;
    std::optional<WindowComingBack> m_focusComingBack;
    std::optional<Carets> m_carets;
    // The box that had the focus, and what it held.
    QPointer<QWidget> m_left;
    QString m_leftText;
};

} // namespace forms
