#pragma once

#include <QPointer>

namespace forms {

// The one instance of a window, made and loaded by the first statement that touches it again after
// every unload ("frmMain()" loads frmMain when it is not loaded).
template <typename T> class FormSlot
{
public:
    T& operator()()
    {
        if (!m_form || m_form->isUnloaded()) {
            m_form = new T;
            m_form->runLoad();
        }
        return *m_form;
    }

    bool isLoaded() const { return m_form && !m_form->isUnloaded(); }

private:
    QPointer<T> m_form;
};

} // namespace forms
