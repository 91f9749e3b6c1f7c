#include "platform/forms/TextBoxes.h"

#include "platform/codepage/CodePage1252.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/MemoBox.h"
#include "platform/vb/LineBreaks.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

namespace forms {

namespace {

class FocusSelector : public QObject
{
public:
    FocusSelector(QWidget* box, std::function<void()> select) : QObject(box), m_select(std::move(select))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus coming back (a menu opened from the keyboard or a popup closed, the window active again, a
        // question answered Cancel) finds the caret and selection where they were: selecting all then would let
        // the next key press replace what was typed.
        if (isFocusComingBack(static_cast<QWidget*>(watched), reason))
            return false;
        if (reason == Qt::MouseFocusReason) {
            // The focus comes inside the handling of the press, which places the cursor after it.
            QTimer::singleShot(0, watched, m_select);
            return false;
        }
        watched->event(event);
        m_select();
        return true;
    }

private:
    std::function<void()> m_select;
};

// What a box with a narrower rule than the character set accepts besides, and how the refusal says why.
struct CharacterRule
{
    std::function<bool(QChar)> accepts;
    QString why;
    // The most characters the box takes, none when 0, and the reason an edit beyond them is refused.
    int width = 0;
    QString tooLongWhy;
};

const QString kCodePageWhy =
    QStringLiteral("Only the characters of the Western European (Windows-1252) character set can be typed here.");

bool isRefused(QChar c, const CharacterRule& rule)
{
    return codepage::toCp1252(c) < 0 || (rule.accepts && !rule.accepts(c));
}

int countRefused(const QString& text, const CharacterRule& rule)
{
    int count = 0;
    for (const QChar c : text)
        count += isRefused(c, rule) ? 1 : 0;
    return count;
}

// The first character the rule refuses, with the reason.
std::pair<QString, QString> firstRefused(const QString& text, const CharacterRule& rule)
{
    const QString outside = outsideCodePage(text);
    if (!outside.isEmpty())
        return {outside, kCodePageWhy};
    for (const QChar c : text) {
        if (isRefused(c, rule))
            return {QString(c), rule.why};
    }
    return {};
}

// Says once, after the refused edit has been undone, which character was kept out.
class RefusalNotice : public QObject
{
public:
    explicit RefusalNotice(QObject* box) : QObject(box) {}

    void refuse(const QString& c, const QString& why)
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this, c, why] {
            dialogs::MsgBox(QStringLiteral("\"%1\" cannot be stored. %2").arg(c, why),
                            dialogs::vbOKOnly | dialogs::vbExclamation);
            m_pending = false;
        });
    }

private:
    bool m_pending = false;
};

// A one-line value never holds a line break, however it came into the box (pasted, dropped, set): see
// vb::onOneLine. The cursor stays after what came before it.
void keepOnOneLine(QString& input, int& pos)
{
    if (!input.contains(vb::lineBreak()))
        return;
    static const QRegularExpression leadingBreaks(QStringLiteral("^[\r\n]+"));
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    QString before = input.left(pos);
    before.remove(leadingBreaks).replace(breaks, QStringLiteral(" "));
    input = vb::onOneLine(input);
    pos = int(qMin(before.size(), input.size()));
}

class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        keepOnOneLine(input, pos);
        return Acceptable;
    }
};

// Gives each one-line box that has no rule of its own the one-line rule when it is first made ready to show, so
// that the boxes made later (a grid cell's editor, an input box) have it as well as a window's.
class OneLineBoxes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box && !box->validator())
                box->setValidator(new OneLineValidator(box));
        }
        return false;
    }
};

class CharacterValidator : public QValidator
{
public:
    CharacterValidator(QLineEdit* box, CharacterRule rule)
        : QValidator(box), m_box(box), m_notice(new RefusalNotice(this)), m_rule(std::move(rule))
    {
        allowAsIs(box->text());
        connect(box, &QLineEdit::textChanged, this, &CharacterValidator::allowAsIs);
    }

    State validate(QString& input, int& pos) const override
    {
        keepOnOneLine(input, pos);
        // A text that already held such characters, or was longer (a row stored before they were refused, or by other
        // software), can still be edited.
        const bool isTooLong = m_rule.width > 0 && input.size() > m_longest;
        if (countRefused(input, m_rule) <= m_allowed && !isTooLong)
            return Acceptable;
        // The program puts only stored texts into a box; only what the operator does is answered.
        if (m_box->hasFocus()) {
            if (isTooLong) {
                m_notice->refuse(input, m_rule.tooLongWhy);
            } else {
                const auto [c, why] = firstRefused(input, m_rule);
                m_notice->refuse(c, why);
            }
        }
        return Invalid;
    }

private:
    void allowAsIs(const QString& text)
    {
        m_allowed = countRefused(text, m_rule);
        m_longest = qMax(m_rule.width, int(text.size()));
    }

    QLineEdit* m_box;
    RefusalNotice* m_notice;
    CharacterRule m_rule;
    int m_allowed = 0;
    int m_longest = 0;
};

} // namespace

bool isPassingFocus(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

namespace {

QList<const QWidget*>& windowsComingBack()
{
    static QList<const QWidget*> windows;
    return windows;
}

} // namespace

WindowComingBack::WindowComingBack(const QWidget* window) : m_window(window)
{
    windowsComingBack().append(window);
}

WindowComingBack::~WindowComingBack()
{
    windowsComingBack().removeOne(m_window);
}

bool isFocusComingBack(const QWidget* box, Qt::FocusReason reason)
{
    return isPassingFocus(reason) || windowsComingBack().contains(box->window());
}

bool isLeavingWithinWindow(const QWidget* box, Qt::FocusReason reason)
{
    // The focus has already moved when the box hears that it lost it.
    const QWidget* next = QApplication::focusWidget();
    return !isPassingFocus(reason) && next && next->window() == box->window();
}

void selectOnFocus(QWidget* box, std::function<void()> select)
{
    new FocusSelector(box, std::move(select));
}

void selectAllOnFocus(QLineEdit* box)
{
    selectOnFocus(box, [box] { box->selectAll(); });
}

void selectAllOnFocus(QComboBox* box)
{
    selectOnFocus(box, [box] {
        if (QLineEdit* line = box->lineEdit())
            line->selectAll();
    });
}

void keepTypedText(QComboBox* box)
{
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
}

QString outsideCodePage(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codepage::toCp1252(text.at(i)) >= 0)
            continue;
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return {};
}

void acceptCodePageOnly(QLineEdit* box)
{
    box->setValidator(new CharacterValidator(box, {}));
}

void acceptCodePageOnly(QLineEdit* box, std::function<bool(QChar)> accepts, const QString& why)
{
    box->setValidator(new CharacterValidator(box, {std::move(accepts), why, 0, QString()}));
}

void acceptCodePageOnly(QLineEdit* box, int width, const QString& tooLongWhy)
{
    box->setValidator(new CharacterValidator(box, {{}, {}, width, tooLongWhy}));
}

void acceptCodePageOnly(QComboBox* box)
{
    if (QLineEdit* line = box->lineEdit())
        acceptCodePageOnly(line);
}

void acceptCodePageOnly(MemoBox* box)
{
    auto* notice = new RefusalNotice(box);
    box->setInputCheck([notice](const QString& text) {
        const QString c = outsideCodePage(text);
        if (c.isEmpty())
            return true;
        notice->refuse(c, kCodePageWhy);
        return false;
    });
}

void keepLineBoxesOnOneLine()
{
    static bool watching = false;
    if (!watching)
        qApp->installEventFilter(new OneLineBoxes(qApp));
    watching = true;
}

void makePasswordBox(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

} // namespace forms
