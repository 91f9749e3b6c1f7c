#include "keyusers/LineChosen.h"

#include <QMouseEvent>

namespace {

// Remembers the line a press lands on when that line is selected already, so that the click it ends in
// counts although the selection does not change.
class ReclickWatcher : public QObject
{
public:
    ReclickWatcher(QListWidget* list, std::function<void(QListWidgetItem*)> chosen)
        : QObject(list), m_list(list), m_chosen(std::move(chosen))
    {
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            QListWidgetItem* pressed = m_pressedSelected;
            m_pressedSelected = nullptr;
            if (item == pressed && item->isSelected())
                m_chosen(item);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            QListWidgetItem* item = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            m_pressedSelected = item && item->isSelected() ? item : nullptr;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The second press of a double click is no click of its own.
            m_pressedSelected = nullptr;
        }
        return false;
    }

private:
    QListWidget* m_list;
    std::function<void(QListWidgetItem*)> m_chosen;
    QListWidgetItem* m_pressedSelected = nullptr;
};

} // namespace

void onLineChosen(QListWidget* list, const std::function<void(QListWidgetItem*)>& chosen)
{
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, chosen] {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty())
            chosen(selected.first());
    });
    new ReclickWatcher(list, chosen);
}
