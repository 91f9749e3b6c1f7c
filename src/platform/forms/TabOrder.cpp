/*
 * Collects a container's child widgets that take Tab, or that hold controls which do. It cuts them
 * into sections at horizontal rules and, in each section, orders boxes and then buttons by where
 * they stand. readingOrder splits the places into columns or rows through runs and orders each run
 * again the same way, falling back to top-left order. A container that does not take Tab itself is
 * opened by tabStopsOf in its place. orderTabsByPlace then chains the stops with setTabOrder.
 */
#include "platform/forms/TabOrder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// Controls laid out in twips meet or overlap by a pixel after rounding; they still stand apart.
constexpr int kTouching = 2;

struct Place
{
    QWidget* widget;
    QRect rect;
};

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// Searches every descendant, not only direct children; descendants that are windows do not count.
bool holdsTabStops(const QWidget* widget)
{
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) { return takesTab(w) && !w->isWindow(); });
}

// Check boxes and option buttons are Qt buttons but count as boxes here, read with the fields.
bool isButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget) &&
           !qobject_cast<const QRadioButton*>(widget);
}

bool isRule(const QWidget* widget)
{
    const auto* frame = qobject_cast<const QFrame*>(widget);
    // A horizontal line that contains tab stops is treated as a container, not a separator.
    return frame && frame->frameShape() == QFrame::HLine && !holdsTabStops(widget);
}

// Splits the places into runs that do not overlap along one axis; a single run when nothing separates them.
template <typename Start, typename End>
std::vector<std::vector<Place>> runs(std::vector<Place> places, Start start, End end)
{
    // The stable sort keeps places with equal starts in their child order.
    std::stable_sort(places.begin(), places.end(),
                     [&](const Place& a, const Place& b) { return start(a.rect) < start(b.rect); });
    std::vector<std::vector<Place>> found;
    int reach = 0;
    for (const Place& place : places) {
        // A place opens a new run only when it starts more than kTouching before the reach. With a
        // run reaching 100 (bottom 99), a place starting at 99 exceeds 98 and opens a run, while
        // one starting at 98 joins.
        if (found.empty() || start(place.rect) > reach - kTouching) {
            found.emplace_back();
            reach = end(place.rect);
        }
        found.back().push_back(place);
        reach = std::max(reach, end(place.rect));
    }
    return found;
}

// Boxes stand in the columns of a form, buttons in rows under or beside them: boxes are read column by column
// where columns part them, buttons row by row.
enum class First
{
    Columns,
    Rows
};

void readingOrder(const std::vector<Place>& places, First first, std::vector<QWidget*>& order);

bool readRuns(const std::vector<std::vector<Place>>& split, First first, std::vector<QWidget*>& order)
{
    // A single run means this axis parts nothing; false lets the caller try the other axis.
    if (split.size() < 2)
        return false;
    for (const std::vector<Place>& part : split)
        readingOrder(part, first, order);
    return true;
}

void readingOrder(const std::vector<Place>& places, First first, std::vector<QWidget*>& order)
{
    if (places.size() < 2) {
        for (const Place& place : places)
            order.push_back(place.widget);
        return;
    }
    const auto rows = [&] {
        return runs(
            places, [](const QRect& r) { return r.top(); }, [](const QRect& r) { return r.bottom() + 1; });
    };
    const auto columns = [&] {
        return runs(
            places, [](const QRect& r) { return r.left(); }, [](const QRect& r) { return r.right() + 1; });
    };
    // The preferred axis is tried first, and the other only when the first yields a single run.
    const bool read = first == First::Columns ? readRuns(columns(), first, order) || readRuns(rows(), first, order)
                                              : readRuns(rows(), first, order) || readRuns(columns(), first, order);
    if (read)
        return;
    // Neither rows nor columns part them (a box laid over a list): by their top left corners.
    std::vector<Place> rest = places;
    std::stable_sort(rest.begin(), rest.end(), [](const Place& a, const Place& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    for (const Place& place : rest)
        order.push_back(place.widget);
}

void tabStopsOf(QWidget* container, std::vector<QWidget*>& stops)
{
    std::vector<int> rules;
    std::vector<Place> places;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (isRule(widget))
            rules.push_back(widget->geometry().center().y());
        else if (takesTab(widget) || holdsTabStops(widget))
            places.push_back({widget, widget->geometry()});
    }
    std::sort(rules.begin(), rules.end());
    const auto sectionOf = [&rules](const Place& place) {
        // upper_bound counts the rules above the centre: with rules at y 50 and 200, a centre at
        // 120 falls in section 1.
        return int(std::upper_bound(rules.begin(), rules.end(), place.rect.center().y()) - rules.begin());
    };
    // There is one more section than there are rules; in each, boxes (buttons false) are collected
    // before buttons.
    for (int section = 0; section <= int(rules.size()); ++section) {
        for (const bool buttons : {false, true}) {
            std::vector<Place> part;
            for (const Place& place : places) {
                if (sectionOf(place) == section && isButton(place.widget) == buttons)
                    part.push_back(place);
            }
            std::vector<QWidget*> order;
            readingOrder(part, buttons ? First::Rows : First::Columns, order);
            // A place that takes Tab is a stop itself; one that only holds stops is opened here,
            // so its controls follow in the window's order.
            for (QWidget* widget : order) {
                if (takesTab(widget))
                    stops.push_back(widget);
                else
                    tabStopsOf(widget, stops);
            }
        }
    }
}

} // namespace

void orderTabsByPlace(QWidget* window)
{
    std::vector<QWidget*> stops;
    tabStopsOf(window, stops);
    // Each stop is chained after the one before it; with fewer than two stops nothing is set.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace forms
