#include "platform/forms/Controls.h"

#include "platform/forms/TextBoxes.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <vector>

namespace forms {

namespace {

// Every line of a list is given the size of its widest: one height, and a width that lets the view scroll to the end
// of every line. Sizing each line on its own costs a text layout a line, which at thousands of lines is most of what
// the operator waits for; a list of uniform lines sizes one. The widest line is found from the lengths: only a line
// that could be wider than the widest measured yet is measured, so a fixed-pitch list measures one line. Once found it
// is kept: lines added or changed are measured alone against it, and the whole list is measured again (at the next
// size asked) only when the widest line goes or narrows, or the list is filled anew or reordered, as the lines of a
// proportional font are of much the same length and would nearly all be measured. The widths measured are kept by
// text, in the font they were measured in, so a list filled anew with the lines it held before (a search cleared
// over thousands of lines) measures only the lines it did not hold; they are kept for up to twice the most lines the
// list has held, and measured afresh past that.
class WidestLineDelegate : public QStyledItemDelegate
{
public:
    explicit WidestLineDelegate(QListWidget* list) : QStyledItemDelegate(list)
    {
        const QAbstractItemModel* model = list->model();
        const auto forget = [this] { forgetWidest(); };
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, model](const QModelIndex& parent, int first, int last) {
                    takeInserted(model, parent, first, last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { takeRemoved(first, last); });
        connect(
            model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) { takeChanged(topLeft, bottomRight); });
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_font != option.font) {
            m_font = option.font;
            m_widths.clear();
            forgetWidest();
        }
        if (!m_widest)
            m_widest = widestLine(option.fontMetrics, index);
        if (!m_size)
            m_size = QStyledItemDelegate::sizeHint(option, index.model()->index(m_widest->row, 0, index.parent()));
        return *m_size;
    }

private:
    struct Widest
    {
        int row;
        int width;
    };

    void forgetWidest() const
    {
        m_widest.reset();
        m_size.reset();
    }

    int widthOf(const QAbstractItemModel* model, const QModelIndex& parent, int row) const
    {
        return widthOf(QFontMetrics(m_font), model->index(row, 0, parent).data().toString());
    }

    int widthOf(const QFontMetrics& metrics, const QString& text) const
    {
        const auto kept = m_widths.constFind(text);
        if (kept != m_widths.cend())
            return *kept;
        const int width = metrics.horizontalAdvance(text);
        m_widths.insert(text, width);
        return width;
    }

    // Of the rows measured, a line wider than the widest becomes the widest.
    void measure(const QAbstractItemModel* model, const QModelIndex& parent, int first, int last)
    {
        for (int row = first; row <= last; ++row) {
            const int width = widthOf(model, parent, row);
            if (width > m_widest->width) {
                m_widest = Widest{row, width};
                m_size.reset();
            }
        }
    }

    void takeInserted(const QAbstractItemModel* model, const QModelIndex& parent, int first, int last)
    {
        if (!m_widest)
            return;
        if (m_widest->row >= first)
            m_widest->row += last - first + 1;
        measure(model, parent, first, last);
    }

    void takeRemoved(int first, int last)
    {
        if (!m_widest)
            return;
        if (m_widest->row > last)
            m_widest->row -= last - first + 1;
        else if (m_widest->row >= first)
            forgetWidest();
    }

    void takeChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
    {
        if (!m_widest)
            return;
        const QAbstractItemModel* model = topLeft.model();
        const int row = m_widest->row;
        if (row >= topLeft.row() && row <= bottomRight.row()) {
            const int width = widthOf(model, topLeft.parent(), row);
            if (width < m_widest->width) {
                forgetWidest();
                return;
            }
            if (width != m_widest->width)
                m_size.reset();
            m_widest->width = width;
        }
        measure(model, topLeft.parent(), topLeft.row(), bottomRight.row());
    }

    Widest widestLine(const QFontMetrics& metrics, const QModelIndex& any) const
    {
        const QAbstractItemModel* model = any.model();
        const int rows = model->rowCount(any.parent());
        m_mostRows = std::max(m_mostRows, rows);
        if (m_widths.size() > 2 * qsizetype(m_mostRows))
            m_widths.clear();
        std::vector<std::pair<qsizetype, int>> lengths;
        for (int row = 0; row < rows; ++row)
            lengths.emplace_back(model->index(row, 0, any.parent()).data().toString().size(), row);
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        Widest widest{any.row(), -1};
        for (const auto& [length, row] : lengths) {
            if (qsizetype(metrics.maxWidth()) * length <= widest.width)
                break;
            const int width = widthOf(metrics, model->index(row, 0, any.parent()).data().toString());
            if (width > widest.width)
                widest = Widest{row, width};
        }
        return widest;
    }

    mutable std::optional<Widest> m_widest;
    mutable std::optional<QSize> m_size;
    mutable QFont m_font;
    // The widths measured in m_font, by text.
    mutable QHash<QString, int> m_widths;
    mutable int m_mostRows = 0;
};

} // namespace

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, TwipsRect at, const QString& tip)
{
    return control(new QPushButton(caption, parent), name, at, tip);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, TwipsRect at, const QString& tip)
{
    return control(new QLabel(caption, parent), name, at, tip);
}

QLabel* heading(QWidget* parent, const QString& name, const QString& caption, TwipsRect at)
{
    auto* shown = label(parent, name, caption, at);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    shown->setPalette(palette);
    return shown;
}

QListWidget* list(QWidget* parent, const QString& name, TwipsRect at, const QString& tip)
{
    auto* lines = control(new QListWidget(parent), name, at, tip);
    lines->setSelectionMode(QAbstractItemView::SingleSelection);
    lines->setUniformItemSizes(true);
    lines->setItemDelegate(new WidestLineDelegate(lines));
    return lines;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, TwipsRect at, const QString& tip)
{
    auto* box = control(new QLineEdit(parent), name, at, tip);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    acceptCodePageOnly(box);
    return box;
}

} // namespace forms
