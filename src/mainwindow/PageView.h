#pragma once

#include "mainwindow/PageModel.h"
#include "platform/db/TablesRead.h"

#include <QGroupBox>
#include <QLabel>
#include <QObject>

#include <array>
#include <vector>

class QPushButton;
class QScrollBar;
class MasterPanel;

// The parts of a cell selection and a page change that belong to the key editor of the main window.
// The Page View calls them at their places in the order the main window has always run them.
class PageViewHost
{
public:
    virtual ~PageViewHost() = default;
    // Before the key shown is left for another cell or page: the window's leaving rule for its typing.
    // False: the operator stays with the key shown (Cancel, or a store that was refused).
    virtual bool mayLeaveKey() = 0;
    // Cell p's details into the boxes (Key ID, keyway, department, description), serial, date and cuts, reading
    // and clearing model.isPageJustLoaded; the window made visible. keepTyping: the same key shown again (another
    // size, the page read again), whose typed boxes keep their typing.
    virtual void showCellDetails(int p, bool keepTyping) = 0;
    // After the icons are painted: the focus to the Key ID box; for another key, the door and key-user lists emptied.
    virtual void focusKeyEditor(bool isAnotherKey) = 0;
    // The Key ID box's text, which the not-recommended warning reads.
    virtual QString keyIdBoxText() const = 0;
    // After the warning: the keyway box's text selected from its first character for 12 characters.
    virtual void selectKeywayText() = 0;
    // The open system's safety factor as the window shows it.
    virtual int safetyFactor() const = 0;
    // After every page load: the department list refilled.
    virtual void pageLoaded() = 0;
};

// One cell of the Page View (an element of `ChgKey`): shows its state's picture, reports clicks and
// pointer moves. An empty cell is disabled and lets the pointer through to the frame.
class PageCell : public QWidget
{
    Q_OBJECT

public:
    PageCell(int index, QWidget* frame);
    int index() const { return m_index; }
    void setPicture(const QPixmap* picture);
    const QPixmap* picture() const { return m_picture; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    const QPixmap* m_picture = nullptr;
};

// The frame `frmPage` ("Page View"); reports pointer moves over its area between the cells.
class PageFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit PageFrame(QWidget* window);

signals:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A picture without a border that reports clicks: the zoom icons `Picture1`.
class ClickPicture : public QLabel
{
    Q_OBJECT

public:
    explicit ClickPicture(QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The Page View of the main window: the frame with its 109 cells at two sizes, the page scroll bar and
// label, the zoom icons, the icon legend and the master panel; loads pages into the page model, selects
// cells and paints every cell by its relation to the selection. Its controls are made in the window.
class PageView : public QObject
{
    Q_OBJECT

public:
    PageView(PageModel& model, PageViewHost& host, QWidget* window);

    PageModel& model() { return m_model; }

    // The decoded grand master of the open system (its pinCount digits); the main window's load sets it.
    void setGrandMaster(const QString& grandMaster) { m_grandMaster = grandMaster; }
    // The system's last page: the label and the scroll bar's maximum.
    void setLastPage(int lastPage);

    // Reads the open system's patterns into the model (see PageModel::ReadSystemPatterns).
    bool ReadSystemPatterns(QString* error = nullptr);
    // Loads currentPage (0 is taken as 1) into the model and the cells; false when the rows could not be read.
    bool LoadPage(QString* error = nullptr);
    // The page read again when it was written since it was read, the selected key's details following it with the
    // typing kept; the focus and what is selected in the boxes stay as they are.
    void showStoredPage();
    // Empties every cell (the main window's first load; the window resets its own detail boxes).
    void ClearPageCells();
    // Fits the master panel to the system's number of pins; lets waiting events run once.
    void ShowMasterLevels(int numberOfPins);

    // Makes cell i (0 to 108) the selected key: the leaving rule when it is another key, the details, the
    // master panel, every cell's state and icon, and the not-recommended warning.
    void SelectCell(int i);
    int selectedCell() const { return m_selectedCell; }
    // Shows the key at a place of the system: the leaving rule when it is another key, the page loaded when it
    // is another or was written since it was read, the cell selected. False when the operator stayed.
    bool showKey(int page, int cell);

    // The frame, the cells and the other size's zoom icon at normal or large size.
    void LayoutPageNormal();
    void LayoutPageLarge();
    // A button of the row below the view (Legend, Help, Exit), which stays usable above the large view.
    void addToButtonRow(QWidget* button);
    // The activation's reset to the normal size: layout, pageZoom 0, Picture1(0) shown, Picture1(1) hidden.
    void showNormalSize();
    // The zoom icon's click: the other size, the same cell selected again.
    void Picture1_Click();
    // 0 at normal size, 1 at large size; also the icon set in use.
    int pageZoom() const { return m_pageZoom; }

    // Sets the scroll bar; a different value changes the page at once.
    void setPage(int page);
    // The pointer has crossed the frame since the last page change (the warning waits for it).
    bool isPageViewEntered() const { return m_isPageViewEntered; }

    // A cell's tool tip, in the model and on the cell (the key save writes it).
    void setCellToolTip(int cell, const QString& text);

    // `cmdLegend` Click: shows or hides the legend.
    void cmdLegend_Click();

    // Controls, under the window's names.
    PageFrame* frmPage;
    std::array<PageCell*, kPageCellCount> ChgKey{};
    std::array<ClickPicture*, 2> Picture1{};
    QScrollBar* scrlPage;
    QLabel* lblPageCaption;
    QLabel* lblCurrentPage;
    QLabel* lblOfCaption;
    QLabel* lblMaxPage;
    QGroupBox* frmLegend;
    QPushButton* cmdLegend;
    MasterPanel* masterPanel;

signals:
    // The scroll box is being dragged (nothing is loaded until it is released).
    void pageScrolling(int page);
    // A page change ended with this page loaded and the cell selected again.
    void pageChanged(int page);
    // The pointer moved over the frame between the cells (the list panes return to their layout).
    void pageViewEntered();

private:
    // Where a page load reads, from the program state; nothing when the key database is not open.
    std::optional<PageLoadSource> pageLoadSource(QString* error) const;
    void scrlPage_Change(int value);
    void scrlPage_Scroll(int value);
    void frmPage_MouseMove();
    void setPageLabel(const QString& text);
    void layoutCells(bool large);
    void placeLowerStrip(bool large);
    void PaintCellStates();
    void refreshCells();
    // The scroll bar and its label at the page loaded, without a page change.
    void showLoadedPage();
    bool isLoadedPageWritten() const;

    PageModel& m_model;
    PageViewHost& m_host;
    QString m_grandMaster;
    int m_pageZoom = 0;
    int m_selectedCell = 0;
    // The page in the model, and what it was read from.
    int m_loadedPage = 0;
    db::TablesRead m_loadedRead;
    // The page whose cell m_selectedCell the details show; 0 before the first selection.
    int m_shownPage = 0;
    bool m_isPageViewEntered = false;
    std::vector<QWidget*> m_buttonRow;
};
