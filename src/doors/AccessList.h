#pragma once

#include "doors/KeysWithAccess.h"

#include <QListView>

#include <functional>
#include <memory>

class AccessListModel;

// One of the keys-with-access lists: a view whose lines are made only as they come into sight, so that a
// list of tens of thousands of keys is shown at once and costs no more than a screenful.
class AccessList : public QListView
{
    Q_OBJECT

public:
    explicit AccessList(QWidget* parent = nullptr);

    // Shows count lines, line i being line(i).
    void showLines(int count, std::function<QString(int)> line);
    void clear();
    int count() const;
    QString line(int row) const;
    QStringList lines() const;

private:
    AccessListModel* m_model;
};

// Shows the keys with access in the page's three lists: the phantoms by their cuts, the change and master keys
// by their access lines. The lists keep the patterns and the keys for as long as they show them.
void showKeysWithAccess(const std::shared_ptr<const PatternIndex>& patterns,
                        const std::shared_ptr<const KeysWithAccess>& keys, AccessList& phantoms, AccessList& changes,
                        AccessList& masters);
