/*
 * Shows keys-with-access lines in list views without building them beforehand. Each list's model
 * stores only a row count and a function that makes a row's text, and the view asks for just the
 * rows it paints. showKeysWithAccess hands each of the three lists a function holding the shared
 * patterns and keys, so that data lives as long as a list shows it.
 */
#include "doors/AccessList.h"

#include <QAbstractListModel>

class AccessListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void reset(int count, std::function<QString(int)> line)
    {
        // Changing the count and the function between begin and endResetModel makes every attached
        // view drop its rows and ask for them again.
        beginResetModel();
        m_count = count;
        m_line = std::move(line);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_count; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Roles other than display and rows past the count get an empty QVariant.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
            return QVariant();
        return m_line(index.row());
    }

    QString line(int row) const { return m_line(row); }

private:
    int m_count = 0;
    std::function<QString(int)> m_line;
};

AccessList::AccessList(QWidget* parent) : QListView(parent), m_model(new AccessListModel(this))
{
    setModel(m_model);
    // With uniform sizes the view takes every row's height from a single row, so a long list is
    // laid out without making each line's text.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void AccessList::showLines(int count, std::function<QString(int)> line)
{
    m_model->reset(count, std::move(line));
}

void AccessList::clear()
{
    m_model->reset(0, {});
}

int AccessList::count() const
{
    return m_model->rowCount();
}

QString AccessList::line(int row) const
{
    return m_model->line(row);
}

QStringList AccessList::lines() const
{
    QStringList texts;
    texts.reserve(count());
    for (int row = 0; row < count(); ++row)
        texts.append(line(row));
    return texts;
}

void showKeysWithAccess(const std::shared_ptr<const PatternIndex>& patterns,
                        const std::shared_ptr<const KeysWithAccess>& keys, AccessList& phantoms, AccessList& changes,
                        AccessList& masters)
{
    const int pins = patterns->pinCount();
    phantoms.showLines(int(keys->phantomKeys.size()),
                       [keys, pins](int row) { return cutsText(keys->phantomKeys[std::size_t(row)], pins); });
    changes.showLines(int(keys->changeKeys.size()), [keys, patterns](int row) {
        return patterns->pattern(keys->changeKeys[std::size_t(row)]).accessLine;
    });
    masters.showLines(int(keys->masterKeys.size()), [keys, patterns](int row) {
        return patterns->pattern(keys->masterKeys[std::size_t(row)]).accessLine;
    });
}
