/*
 * Builds and runs the Page View: one clickable cell widget per cell of the PageModel inside a
 * group box, two zoom pictures, the page scroll bar with its labels, and an icon legend with its
 * button. The view lays these out at one of two sizes in twips. A page change travels from the
 * scroll bar (or `showKey`) through the host's `mayLeaveKey` check into `ps().currentPage`, then
 * `LoadPage`, which fills the model from the program state, and on to `SelectCell`, which shows
 * the cell's details, fills the master panel, marks relations and repaints every cell.
 * `m_loadedPage`, `m_shownPage` and `m_selectedCell` are kept in step with `currentPage` and
 * `currentPosition` in the program state, and each refusal to leave a key puts the program state
 * back to them.
 */
#include "mainwindow/PageView.h"

#include "common/Idle.h"
#include "common/ProgramState.h"
#include "mainwindow/CellIcons.h"
#include "mainwindow/CellStates.h"
#include "mainwindow/MasterPanel.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/PlainText.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Twips of one size of the view.
struct PageGeometry
{
    // Read only by `layoutCells`. A cell at column c (0 to 4), block b and row r (0 to 3) sits at
    // columnLeft + c * columnStep and rowTop + b * blockStep + r * rowStep. A block's fifth cell
    // sits at blockMasterTop + b * blockStep.
    int frameLeft, frameTop, frameWidth, frameHeight;
    int cellWidth, cellHeight;
    int columnLeft, columnStep;
    int rowTop, blockStep, rowStep;
    int blockMasterTop;
    int areaMasterTop;
    std::array<int, 4> columnMasterLeft;
    int columnMasterTop;
    int pageMasterTop;
    std::array<int, 4> higherMasterTop; // cells 105 to 108
};

// Worked example at this size: cell 48 (column 2, block 1, row 3) is placed at left 358 + 2 * 360
// = 1078 and top 780 + 600 + 3 * 100 = 1680, in a 220 by 100 twip box.
constexpr PageGeometry kNormal{3480,
                               2040,
                               2175,
                               3255,
                               220,
                               100,
                               358,
                               360,
                               780,
                               600,
                               100,
                               1200,
                               840,
                               {360, 720, 1080, 1440},
                               650,
                               660,
                               {550, 440, 330, 220}};
// The same layout at about twice the spacing, with the frame moved up near the window's top.
constexpr PageGeometry kLarge{3480,
                              20,
                              4350,
                              6510,
                              450,
                              210,
                              586,
                              720,
                              1480,
                              1200,
                              200,
                              2340,
                              1600,
                              {580, 1300, 2000, 2750},
                              1100,
                              1100,
                              {880, 660, 440, 220}};
// These lefts are the same at both sizes. They apply to cells 104 to 108 and to the four cells 84,
// 89, 94 and 99 respectively.
constexpr int kOuterMasterLeft = 100;
constexpr int kAreaMasterLeft = 60;

// The page scroll bar, the page labels and the button row below the view. The large view reaches over all
// of them, so there they stand above it where no cell lies: the scroll bar and the labels in the empty band
// at the top of the view, the buttons just below its last row of cells.
struct LowerStrip
{
    int scrollLeft, scrollTop;
    int labelsLeft, labelsTop;
    int buttonsTop;
};
// In the normal view the buttons' top of 6120 matches the top the Legend button is created with,
// so `placeLowerStrip(false)` leaves it where it was made.
constexpr LowerStrip kNormalStrip{3600, 5400, 3600, 5700, 6120};
constexpr LowerStrip kLargeStrip{4200, 300, 4200, 600, 6190};
constexpr int kPageLabelWidth = 375;

const QString kPageSliderTip = QStringLiteral("Use the slider to move through pages.");

struct LegendEntry
{
    const char* name;
    CellIcon icon;
    const char* caption;
};
// Each entry gives the object name of the legend's picture, the icon drawn from `cellIconPixmap`
// at zoom 0, and the caption beside it. The last caption is the one laid out on two lines.
const std::array<LegendEntry, 11> kLegend{{
    {"Inactive", CellIcon::InactiveKey, "Unselected Key  No ID"},
    {"Image1", CellIcon::UsedInactiveKey, "Unselected Key with ID"},
    {"Active", CellIcon::ActiveKey, "Selected Key  No ID"},
    {"UsedActive", CellIcon::UsedActiveKey, "Selected Key with ID"},
    {"Sub", CellIcon::SubKey, "Active Sub Key  No ID"},
    {"UsedSub", CellIcon::UsedSubKey, "Active Sub Key with ID "},
    {"Pre", CellIcon::PreKey, "Active Pre-Master  No ID"},
    {"UsedPre", CellIcon::UsedPreKey, "Active Pre-Master with ID"},
    {"SubMaste", CellIcon::SubMaster, "Active Sub-Master  No ID"},
    {"UsedSu", CellIcon::UsedSubMaster, "Active Sub-Master with ID"},
    {"Image2", CellIcon::NRInactiveKey, "Blue Line-Not Recomended for Keys, can be pinned"},
}};

// The frame's line runs through the middle of its caption, as a classic frame is drawn, so the cells
// placed near its top lie inside it and not across its border.
void drawLineThroughCaption(QGroupBox* frame)
{
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; background-color: "
        "palette(window); }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0px 2px;"
        " background-color: palette(window); }"));
}

// Every page label carries the slider's tip, so hovering over the page number explains the scroll
// bar.
QLabel* pageLabel(const QString& text, QWidget* window)
{
    auto* label = new QLabel(text, window);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(kPageSliderTip);
    return label;
}

} // namespace

// Mouse tracking is on so that moves without a pressed button reach `mouseMoveEvent` and reset the
// idle count.
PageCell::PageCell(int index, QWidget* frame) : QWidget(frame), m_index(index)
{
    setObjectName(QStringLiteral("ChgKey_%1").arg(index));
    setMouseTracking(true);
}

// The cell keeps only the pointer and does not own the picture. `PaintCellStates` passes the
// addresses of the pictures `cellIconPixmap` returns by reference. Repainting only on a change
// spares the many cells whose icon stays the same on each paint.
void PageCell::setPicture(const QPixmap* picture)
{
    if (m_picture != picture) {
        m_picture = picture;
        update();
    }
}

void PageCell::paintEvent(QPaintEvent*)
{
    if (!m_picture) {
        return;
    }
    // At its own size: a picture a pixel larger than its cell, squeezed into it, would lose rows (the
    // not-recommended line among them); the cell cuts off the edge instead.
    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_picture);
}

void PageCell::mouseMoveEvent(QMouseEvent* event)
{
    ResetIdleTickCount();
    event->accept();
}

void PageCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the left button is released inside the cell, so pressing and then
    // dragging off the cell cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(m_index);
    }
}

// The frame reports every pointer move over the parts no enabled cell covers. Empty cells are made
// transparent to the mouse in `PaintCellStates`, so moves over them reach the frame too.
PageFrame::PageFrame(QWidget* window) : QGroupBox(QStringLiteral("Page View"), window)
{
    setObjectName(QStringLiteral("frmPage"));
    setToolTip(QStringLiteral("Click on a cell to see the detail and relationships."));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);
    drawLineThroughCaption(this);
}

void PageFrame::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved();
    event->accept();
}

ClickPicture::ClickPicture(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void ClickPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // The same release-inside rule as a cell, used for the two zoom pictures.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// Picture1[0] is the picture shown in the normal view, and clicking it enlarges the view.
// Picture1[1] replaces it in the large view. The normal layout is applied last, and the cells take
// their tool tips from the model as it stands.
PageView::PageView(PageModel& model, PageViewHost& host, QWidget* window)
    : QObject(window), m_model(model), m_host(host)
{
    frmPage = new PageFrame(window);
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        ChgKey[cell] = new PageCell(cell, frmPage);
    }
    for (int index = 0; index < 2; ++index) {
        Picture1[index] = new ClickPicture(frmPage);
        Picture1[index]->setObjectName(QStringLiteral("Picture1_%1").arg(index));
        Picture1[index]->setPixmap(zoomIconPixmap(index));
    }
    forms::place(Picture1[0], 1900, 120, 260, 300);
    forms::place(Picture1[1], 4080, 120, 260, 300);
    Picture1[1]->hide();

    scrlPage = new QScrollBar(Qt::Horizontal, window);
    scrlPage->setObjectName(QStringLiteral("scrlPage"));
    // The range stays 1 to 1 until `setLastPage` gives the system's last page.
    scrlPage->setRange(1, 1);
    scrlPage->setSingleStep(1);
    scrlPage->setPageStep(3);
    // Dragging only moves the label; the page loads when the drag ends.
    scrlPage->setTracking(false);

    lblPageCaption = pageLabel(QStringLiteral("Page"), window);
    lblCurrentPage = pageLabel(QStringLiteral("1"), window);
    lblCurrentPage->setObjectName(QStringLiteral("lblCurrentPage"));
    lblOfCaption = pageLabel(QStringLiteral("of"), window);
    lblMaxPage = pageLabel(QString(), window);
    lblMaxPage->setObjectName(QStringLiteral("lblMaxPage"));

    masterPanel = new MasterPanel(window);

    frmLegend = forms::control(new QGroupBox(QStringLiteral("Cell Icon Legend"), window), QStringLiteral("frmLegend"),
                               {5760, 2040, 2655, 3375});
    frmLegend->setAutoFillBackground(true);
    QPalette white = frmLegend->palette();
    white.setColor(QPalette::Window, Qt::white);
    frmLegend->setPalette(white);
    for (int row = 0; row < int(kLegend.size()); ++row) {
        const LegendEntry& entry = kLegend[row];
        // The last caption needs two lines; the rows sit close enough to leave it that room in the frame.
        const int top = 240 + row * 270;
        const bool isLast = row + 1 == int(kLegend.size());
        auto* picture =
            forms::control(new QLabel(frmLegend), QString::fromLatin1(entry.name), {90, top + 60, 255, 150});
        picture->setPixmap(cellIconPixmap(entry.icon, 0));
        auto* caption = forms::label(frmLegend, QString(), QString::fromLatin1(entry.caption),
                                     {420, top, 2175, isLast ? 405 : 270});
        caption->setWordWrap(true);
    }
    frmLegend->hide();

    cmdLegend = forms::button(window, QStringLiteral("cmdLegend"), QStringLiteral("&Legend"), {3960, 6120, 975, 375},
                              QStringLiteral("Displays explanation of cell icons."));
    m_buttonRow.push_back(cmdLegend);

    for (PageCell* cell : ChgKey) {
        connect(cell, &PageCell::clicked, this, &PageView::SelectCell);
    }
    for (ClickPicture* picture : Picture1) {
        connect(picture, &ClickPicture::clicked, this, &PageView::Picture1_Click);
    }
    connect(frmPage, &PageFrame::pointerMoved, this, &PageView::frmPage_MouseMove);
    connect(scrlPage, &QScrollBar::valueChanged, this, &PageView::scrlPage_Change);
    connect(scrlPage, &QScrollBar::sliderMoved, this, &PageView::scrlPage_Scroll);
    connect(cmdLegend, &QPushButton::clicked, this, &PageView::cmdLegend_Click);

    LayoutPageNormal();
    refreshCells();
}

// The page-count label and the scroll bar's upper limit always change together.
void PageView::setLastPage(int lastPage)
{
    lblMaxPage->setText(QString::number(lastPage));
    scrlPage->setMaximum(lastPage);
}

std::optional<PageLoadSource> PageView::pageLoadSource(QString* error) const
{
    // Nothing is loaded without an open key database. The error text is filled only when the
    // caller asks for it.
    if (!ps().keyDb) {
        if (error) {
            *error = QStringLiteral("The key-system database is not open.");
        }
        return std::nullopt;
    }
    PageLoadSource source;
    // The source is built afresh from the program state on each call, so a load always reads the
    // system, pin count and permission current at that moment.
    source.keyDb = *ps().keyDb;
    source.systemNumber = ps().currentSystemID;
    source.pinCount = ps().pinCount;
    source.grandMaster = m_grandMaster;
    source.showCuts = ps().permReadPrintPinning;
    source.rsPatterns = &ps().rsPatterns;
    source.sqlPatterns = &ps().sqlPatterns;
    source.cellDepartment = &ps().cellDepartment;
    return source;
}

bool PageView::ReadSystemPatterns(QString* error)
{
    const std::optional<PageLoadSource> source = pageLoadSource(error);
    return source && m_model.ReadSystemPatterns(*source, error);
}

bool PageView::LoadPage(QString* error)
{
    BusyCursor busy;
    const std::optional<PageLoadSource> source = pageLoadSource(error);
    if (!source) {
        return false;
    }
    db::TablesRead read;
    std::optional<int> loaded;
    {
        // Only the reads the model makes while `recording` lives are collected into `read`. They
        // are kept with the page so `isLoadedPageWritten` can tell later whether those tables have
        // changed.
        const db::RecordingReads recording(read);
        loaded = m_model.LoadPage(*source, ps().currentPage, error);
    }
    if (loaded) {
        ps().currentPage = qint16(*loaded);
        m_loadedPage = *loaded;
        m_loadedRead = std::move(read);
        refreshCells();
        showLoadedPage();
    }
    // The host is told on failure as well as on success, and the return value says which happened.
    m_host.pageLoaded();
    return loaded.has_value();
}

void PageView::showStoredPage()
{
    // No key of the page loaded is shown yet (the window is opening), or the page is as read: what shows it depends on
    // what it was read from.
    if (m_shownPage != m_loadedPage || !isLoadedPageWritten()) {
        db::RecordingReads::note(m_loadedRead);
        return;
    }
    // The page shown is read again, whatever place a hand-off has asked for meanwhile: the move there comes after.
    const qint16 askedPage = ps().currentPage;
    // `LoadPage` reads `currentPage`, so the loaded page is put there for the reload, and the page
    // a hand-off asked for is restored afterwards.
    ps().currentPage = qint16(m_loadedPage);
    const bool isRead = LoadPage();
    ps().currentPage = askedPage;
    if (!isRead)
        return;
    // The same cell is shown again as the same key (`true`), so the host does not treat it as a
    // new selection.
    m_host.showCellDetails(m_selectedCell, true);
    masterPanel->fillForCell(m_selectedCell, m_model);
    MarkCellRelations(m_selectedCell, m_model.cellStates);
    PaintCellStates();
}

bool PageView::isLoadedPageWritten() const
{
    // An empty record, such as before any successful load, counts as written, so the page is read
    // again instead of being trusted.
    return m_loadedRead.isEmpty() || m_loadedRead.hasMoved();
}

void PageView::ClearPageCells()
{
    BusyCursor busy;
    m_model.ClearPageCells();
    refreshCells();
}

void PageView::ShowMasterLevels(int numberOfPins)
{
    BusyCursor busy;
    masterPanel->ShowMasterLevels(numberOfPins);
    QCoreApplication::processEvents();
}

void PageView::refreshCells()
{
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        forms::setPlainToolTip(ChgKey[cell], m_model.cellToolTip[cell]);
    }
}

void PageView::setCellToolTip(int cell, const QString& text)
{
    // The text goes into the model and onto the widget together, so the next `refreshCells` shows
    // the same text.
    m_model.cellToolTip.at(cell) = text;
    forms::setPlainToolTip(ChgKey.at(cell), text);
}

void PageView::SelectCell(int i)
{
    if (i < 0 || i >= kPageCellCount) {
        return;
    }
    BusyCursor busy;
    // Clicking the cell already shown on the page loaded is not a move to another key, and the
    // host is not asked whether it may be left.
    const bool isSameKey = i == m_selectedCell && m_shownPage == m_loadedPage;
    if (!isSameKey && !m_host.mayLeaveKey()) {
        // When the host refuses, the program state is pointed back at the cell still being edited.
        ps().currentPosition = qint16(m_selectedCell);
        return;
    }
    ps().currentPosition = qint16(i);
    m_selectedCell = i;
    m_shownPage = m_loadedPage;
    m_host.showCellDetails(i, isSameKey);
    masterPanel->fillForCell(i, m_model);
    MarkCellRelations(i, m_model.cellStates);
    PaintCellStates();
    m_host.focusKeyEditor(!isSameKey);
    // Right after a page load, the not-recommended warning and the keyway selection are skipped.
    if (!m_model.isPageJustLoaded) {
        WarnNotRecommended(m_host.keyIdBoxText(), m_model.cellTag[i], ps().pinCount, m_isPageViewEntered);
        m_host.selectKeywayText();
    }
}

bool PageView::showKey(int page, int cell)
{
    // The page loaded being unshown also counts as another key, for example while the window is
    // still opening.
    const bool isAnotherKey = page != m_loadedPage || cell != m_selectedCell || m_shownPage != m_loadedPage;
    if (isAnotherKey && !m_host.mayLeaveKey()) {
        ps().currentPage = qint16(m_loadedPage);
        ps().currentPosition = qint16(m_selectedCell);
        return false;
    }
    // The same page is read again only when its tables have changed since it was loaded. Otherwise
    // only the cell is selected.
    if (page != m_loadedPage || isLoadedPageWritten()) {
        ps().currentPage = qint16(page);
        LoadPage();
    }
    SelectCell(cell);
    return true;
}

void PageView::showLoadedPage()
{
    // Without the blocker, setting the value would fire `scrlPage_Change` and load the page a
    // second time.
    const QSignalBlocker quiet(scrlPage);
    scrlPage->setValue(m_loadedPage);
    lblCurrentPage->setText(QString::number(m_loadedPage));
}

void PageView::PaintCellStates()
{
    // The states are completed before any icon is chosen, so every cell is painted from the final
    // states of this selection.
    CompleteCellStates(m_model, ps().pinCount, m_host.safetyFactor());
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        PageCell* widget = ChgKey[cell];
        widget->setPicture(&cellIconPixmap(cellIconOf(m_model.cellStates[cell]), m_pageZoom));
        // Every paint decides afresh, so a cell left empty by one page takes clicks again on the next.
        const bool isEmpty = m_model.isCellEmpty(cell);
        widget->setEnabled(!isEmpty);
        // A cell empty on one page is both disabled and transparent, so its clicks and moves fall
        // through to the frame. Both flags are set on each paint.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, isEmpty);
    }
}

void PageView::layoutCells(bool large)
{
    const PageGeometry& g = large ? kLarge : kNormal;
    forms::place(frmPage, g.frameLeft, g.frameTop, g.frameWidth, g.frameHeight);
    // Each cell's index comes from its place in the grid: 20 per column, 5 per block, with the
    // fifth cell of a block its block master.
    const auto put = [&](int cell, int left, int top) {
        forms::place(ChgKey[cell], left, top, g.cellWidth, g.cellHeight);
    };
    for (int column = 0; column <= 4; ++column) {
        const int left = g.columnLeft + g.columnStep * column;
        for (int block = 0; block < 4; ++block) {
            for (int row = 0; row < 4; ++row) {
                // Worked example: column 2, block 1, row 3 gives cell 20 * 2 + 5 + 3 = 48.
                put(20 * column + 5 * block + row, left, g.rowTop + g.blockStep * block + g.rowStep * row);
            }
            put(20 * column + 5 * block + 4, left, g.blockMasterTop + g.blockStep * block);
        }
    }
    for (int block = 0; block < 4; ++block) {
        // Cells 84, 89, 94 and 99 were placed as column 4's block masters by the loop above.
        // Placing them again here moves them to the far left, and this later position is the one
        // kept.
        put(84 + 5 * block, kAreaMasterLeft, g.areaMasterTop + g.blockStep * block);
    }
    for (int column = 0; column < 4; ++column) {
        // Cells 100 to 103 sit in one row, one above each of the first four columns.
        put(100 + column, g.columnMasterLeft[column], g.columnMasterTop);
    }
    put(104, kOuterMasterLeft, g.pageMasterTop);
    for (int level = 0; level < 4; ++level) {
        put(105 + level, kOuterMasterLeft, g.higherMasterTop[level]);
    }
}

void PageView::addToButtonRow(QWidget* button)
{
    m_buttonRow.push_back(button);
    // A button added later takes the strip's height at the size now shown.
    placeLowerStrip(m_pageZoom == 1);
}

void PageView::placeLowerStrip(bool large)
{
    const LowerStrip& strip = large ? kLargeStrip : kNormalStrip;
    forms::place(scrlPage, strip.scrollLeft, strip.scrollTop, 1935, 255);
    const std::array<QLabel*, 4> labels{lblPageCaption, lblCurrentPage, lblOfCaption, lblMaxPage};
    for (int i = 0; i < int(labels.size()); ++i)
        forms::place(labels[i], strip.labelsLeft + i * kPageLabelWidth, strip.labelsTop, kPageLabelWidth, 255);
    for (QWidget* button : m_buttonRow)
        button->move(button->x(), forms::px(strip.buttonsTop));
    if (!large)
        return;
    // `LayoutPageLarge` raises the frame first, and raising the strip afterwards puts it back on
    // top. Swapping the two steps would hide the scroll bar, labels and buttons under the view.
    scrlPage->raise();
    for (QLabel* label : labels)
        label->raise();
    for (QWidget* button : m_buttonRow)
        button->raise();
}

void PageView::LayoutPageNormal()
{
    layoutCells(false);
    forms::place(Picture1[1], 4080, 120, 260, 300);
    placeLowerStrip(false);
}

void PageView::LayoutPageLarge()
{
    layoutCells(true);
    // The normal-view picture is re-placed as the view is enlarged, so it stands where it was when
    // the view goes back to normal size.
    forms::place(Picture1[0], 1900, 120, 260, 300);
    // At this size the view covers the header fields and most of the master panel.
    frmPage->raise();
    placeLowerStrip(true);
}

void PageView::showNormalSize()
{
    LayoutPageNormal();
    m_pageZoom = 0;
    Picture1[0]->show();
    Picture1[1]->hide();
}

void PageView::Picture1_Click()
{
    if (m_pageZoom == 1) {
        showNormalSize();
    } else {
        LayoutPageLarge();
        m_pageZoom = 1;
        Picture1[1]->show();
        Picture1[0]->hide();
    }
    // Re-selecting the current cell repaints every icon at the new zoom, which `PaintCellStates`
    // takes from `m_pageZoom`. The zoom is therefore set before this call.
    SelectCell(ps().currentPosition);
}

void PageView::setPageLabel(const QString& text)
{
    if (lblCurrentPage->text() != text) {
        lblCurrentPage->setText(text);
        // A changed page number marks the page as just loaded, so the next `SelectCell` skips the
        // not-recommended warning.
        m_model.isPageJustLoaded = true;
    }
}

void PageView::setPage(int page)
{
    // With tracking off, a value set here still emits `valueChanged` when it differs, so the page
    // loads through `scrlPage_Change`.
    scrlPage->setValue(page);
}

void PageView::scrlPage_Scroll(int value)
{
    emit pageScrolling(value);
    // While dragging, only the label and the `pageScrolling` listeners follow the slider. Nothing
    // loads until `valueChanged` arrives.
    setPageLabel(QString::number(value));
}

void PageView::scrlPage_Change(int value)
{
    // A page change clears the entered flag, so a warning after it is not treated as coming from a
    // pointer in the view.
    m_isPageViewEntered = false;
    BusyCursor busy;
    if (value != m_loadedPage && !m_host.mayLeaveKey()) {
        // The operator stays on the key shown, with what was typed: the page shown stays too.
        showLoadedPage();
        ps().currentPage = qint16(m_loadedPage);
        // The label may have changed during a drag that was then refused, so the just-loaded mark
        // is dropped again.
        m_model.isPageJustLoaded = false;
        return;
    }
    ps().currentPage = qint16(value);
    setPageLabel(QString::number(value));
    // The scroll bar is disabled while the page loads, so no further page change can start before
    // this one is shown.
    scrlPage->setEnabled(false);
    LoadPage();
    // The same cell position is selected on the new page, which also repaints every icon for it.
    SelectCell(m_selectedCell);
    scrlPage->setEnabled(true);
    emit pageChanged(ps().currentPage);
}

void PageView::frmPage_MouseMove()
{
    // The flag stays set until the next page change and is passed to `WarnNotRecommended` by
    // `SelectCell`.
    m_isPageViewEntered = true;
    ResetIdleTickCount();
    emit pageViewEntered();
}

void PageView::cmdLegend_Click()
{
    // One button shows and hides the legend. When shown, it is raised above the view and the other
    // controls it overlaps.
    frmLegend->setVisible(frmLegend->isHidden());
    if (!frmLegend->isHidden()) {
        frmLegend->raise();
    }
}
