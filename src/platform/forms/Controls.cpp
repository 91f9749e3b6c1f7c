#include "platform/forms/Controls.h"

#include "platform/forms/TextBoxes.h"

#include <QFontMetrics>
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
// that could be wider than the widest measured yet is measured, so a fixed-pitch list measures one line.
class WidestLineDelegate : public QStyledItemDelegate
{
public:
    explicit WidestLineDelegate(QListWidget* list) : QStyledItemDelegate(list)
    {
        const QAbstractItemModel* model = list->model();
        const auto forget = [this] { m_size.reset(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
        connect(model, &QAbstractItemModel::modelReset, this, forget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_size || m_font != option.font) {
            m_font = option.font;
            m_size = QStyledItemDelegate::sizeHint(option, widestLine(option.fontMetrics, index));
        }
        return *m_size;
    }

private:
    static QModelIndex widestLine(const QFontMetrics& metrics, const QModelIndex& any)
    {
        const QAbstractItemModel* model = any.model();
        std::vector<std::pair<qsizetype, int>> lengths;
        for (int row = 0; row < model->rowCount(any.parent()); ++row)
            lengths.emplace_back(model->index(row, 0, any.parent()).data().toString().size(), row);
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        int widest = any.row();
        int widestWidth = -1;
        for (const auto& [length, row] : lengths) {
            if (qsizetype(metrics.maxWidth()) * length <= widestWidth)
                break;
            const int width = metrics.horizontalAdvance(model->index(row, 0, any.parent()).data().toString());
            if (width > widestWidth) {
                widest = row;
                widestWidth = width;
            }
        }
        return model->index(widest, 0, any.parent());
    }

    mutable std::optional<QSize> m_size;
    mutable QFont m_font;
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
