/*
 * Builds and fills the main window's master panel: nine rows of three labels, one row per master
 * level from block to grand. The constructor lays the labels out in twips and keeps them in three
 * arrays indexed by Level, also reachable under the window's control names. ShowMasterLevels hides
 * the rows a pin count lacks and relabels the top one. fillForCell writes every row from the
 * PageModel cells for the selected cell and highlights that cell's own level.
 */
#include "mainwindow/MasterPanel.h"

#include "mainwindow/PageModel.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QLabel>

namespace {

// Twips; the panel is 375 × 9 = 3375 twips high, one band per level.
constexpr int kPanelLeft = 5760;
constexpr int kPanelTop = 2040;
constexpr int kPanelWidth = 2655;
constexpr int kLevelHeight = 375;

// In Level order. Each name builds the object names lbl<Name>Master, lbl<Name>MasterID and
// lbl<Name>MasterDesc and the caption "<Name> Master".
const std::array<const char*, MasterPanel::kLevelCount> kLevelNames{"Block", "Line",  "Area",   "Column", "Page",
                                                                    "Base",  "Group", "System", "Grand"};

QString naText()
{
    return QStringLiteral("N/A");
}

// A level caption in the window's heading colour (the system highlight colour) and normal weight, or in
// red and bold for the selected key's own level.
void setCaptionLook(QLabel* caption, bool isOwnLevel)
{
    QPalette palette = caption->palette();
    // Taking Highlight from the label's own palette restores the normal colour after a red mark.
    // fillForCell resets every caption this way before marking one.
    palette.setColor(QPalette::WindowText, isOwnLevel ? QColor(Qt::red) : palette.color(QPalette::Highlight));
    caption->setPalette(palette);
    QFont font = caption->font();
    font.setBold(isOwnLevel);
    caption->setFont(font);
}

} // namespace

MasterPanel::MasterPanel(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("MasterPanel"));
    forms::place(this, kPanelLeft, kPanelTop, kPanelWidth, kLevelHeight * kLevelCount);
    for (int level = 0; level < kLevelCount; ++level) {
        const QString name = QString::fromLatin1(kLevelNames.at(level));
        // Each label a line of the window's face high, the Key ID wide enough for "All for this Page".
        const int top = level * kLevelHeight;
        // The caption fills the band's top 195 twips. The ID and description start 30 twips before
        // it ends, at top + 165; the description runs from left 1440 over the remaining 1215
        // twips.
        auto* caption = forms::label(this, QStringLiteral("lbl%1Master").arg(name), name + QStringLiteral(" Master"),
                                     {0, top, kPanelWidth, 195});
        setCaptionLook(caption, false);
        auto* id =
            forms::control(new QLabel(this), QStringLiteral("lbl%1MasterID").arg(name), {120, top + 165, 1260, 210});
        auto* description = forms::control(new QLabel(this), QStringLiteral("lbl%1MasterDesc").arg(name),
                                           {1440, top + 165, kPanelWidth - 1440, 210});
        m_captions[level] = caption;
        m_ids[level] = id;
        m_descriptions[level] = description;
    }
    // The named members point at the same labels as the arrays, so both reach one widget.
    lblBlockMaster = m_captions[Block];
    lblBlockMasterID = m_ids[Block];
    lblBlockMasterDesc = m_descriptions[Block];
    lblLineMaster = m_captions[Line];
    lblLineMasterID = m_ids[Line];
    lblLineMasterDesc = m_descriptions[Line];
    lblAreaMaster = m_captions[Area];
    lblAreaMasterID = m_ids[Area];
    lblAreaMasterDesc = m_descriptions[Area];
    lblColumnMaster = m_captions[Column];
    lblColumnMasterID = m_ids[Column];
    lblColumnMasterDesc = m_descriptions[Column];
    lblPageMaster = m_captions[Page];
    lblPageMasterID = m_ids[Page];
    lblPageMasterDesc = m_descriptions[Page];
    lblBaseMaster = m_captions[Base];
    lblBaseMasterID = m_ids[Base];
    lblBaseMasterDesc = m_descriptions[Base];
    lblGroupMaster = m_captions[Group];
    lblGroupMasterID = m_ids[Group];
    lblGroupMasterDesc = m_descriptions[Group];
    lblSystemMaster = m_captions[System];
    lblSystemMasterID = m_ids[System];
    lblSystemMasterDesc = m_descriptions[System];
    lblGrandMaster = m_captions[Grand];
    lblGrandMasterID = m_ids[Grand];
    lblGrandMasterDesc = m_descriptions[Grand];
}

void MasterPanel::setSlotVisible(Level level, bool visible)
{
    m_captions[level]->setVisible(visible);
    m_ids[level]->setVisible(visible);
    m_descriptions[level]->setVisible(visible);
}

// Only 4 to 7 pins change anything, and rows Block to Page are never hidden here. With 4 pins Base
// is the top row and reads Grand Master; with 5 it is Group, and with 6 System. With 7 all nine
// show, and Grand keeps the caption the constructor gave it.
void MasterPanel::ShowMasterLevels(int pinCount)
{
    const QString grand = QStringLiteral("Grand Master");
    switch (pinCount) {
    case 4:
        setSlotVisible(Base, true);
        lblBaseMaster->setText(grand);
        setSlotVisible(Group, false);
        setSlotVisible(System, false);
        setSlotVisible(Grand, false);
        break;
    case 5:
        setSlotVisible(Group, true);
        lblGroupMaster->setText(grand);
        setSlotVisible(System, false);
        setSlotVisible(Grand, false);
        break;
    case 6:
        setSlotVisible(Group, true);
        setSlotVisible(System, true);
        lblSystemMaster->setText(grand);
        setSlotVisible(Grand, false);
        break;
    case 7:
        setSlotVisible(Group, true);
        setSlotVisible(System, true);
        setSlotVisible(Grand, true);
        break;
    default:
        break;
    }
}

void MasterPanel::showText(Level level, const QString& id, const QString& description)
{
    m_ids[level]->setText(id);
    m_descriptions[level]->setText(description);
}

void MasterPanel::showCell(Level level, int cell, const PageModel& model)
{
    showText(level, model.cellLabel[cell], model.cellDescription[cell]);
}

// Cells 104 to 108 hold the masters above the page, cell 104 + (level − Page): Page reads 104 and
// Grand reads 108.
void MasterPanel::fillForCell(int p, const PageModel& model)
{
    for (int level = Page; level <= Grand; ++level) {
        showCell(Level(level), 104 + (level - Page), model);
    }
    // Every caption is reset first, so the previous cell's mark does not stay.
    for (QLabel* caption : m_captions) {
        setCaptionLook(caption, false);
    }

    const PageCellPlace place = pageCellPlace(p);
    const int c = place.column;
    const int b = place.block;
    const int r = place.row;
    std::optional<Level> own;
    // A level with no master for this kind of cell shows N/A in both labels.
    const auto inPage = [&](Level level, std::optional<int> cell) {
        if (cell) {
            showCell(level, *cell, model);
        } else {
            showText(level, naText(), naText());
        }
    };
    switch (place.kind) {
    case PageCellKind::ChangeKey:
        // Example: column 1, block 2, row 3 gives block master cell 20 + 10 + 4 = 34, line master
        // 80 + 10 + 3 = 93, area master 84 + 10 = 94 and column master 101.
        inPage(Block, 20 * c + 5 * b + 4);
        inPage(Line, 80 + 5 * b + r);
        inPage(Area, 84 + 5 * b);
        inPage(Column, 100 + c);
        break;
    case PageCellKind::BlockMaster:
        // A block master is its own block-level entry and has no line master. Its area and column
        // masters are the same cells a change key of its block and column uses.
        inPage(Block, p);
        inPage(Line, std::nullopt);
        inPage(Area, 84 + 5 * b);
        inPage(Column, 100 + c);
        own = Block;
        break;
    case PageCellKind::LineMaster:
        inPage(Block, std::nullopt);
        inPage(Line, p);
        inPage(Area, 84 + 5 * b);
        inPage(Column, std::nullopt);
        own = Line;
        break;
    case PageCellKind::AreaMaster:
        inPage(Block, std::nullopt);
        inPage(Line, std::nullopt);
        inPage(Area, p);
        inPage(Column, std::nullopt);
        own = Area;
        break;
    case PageCellKind::ColumnMaster:
        inPage(Block, std::nullopt);
        inPage(Line, std::nullopt);
        inPage(Area, std::nullopt);
        inPage(Column, p);
        own = Column;
        break;
    case PageCellKind::PageMaster:
    case PageCellKind::HigherMaster:
        for (int level = Block; level <= Column; ++level) {
            showText(Level(level), QStringLiteral("All for this Page"), naText());
        }
        // For these kinds p is one of cells 104 to 108, so p − 104 counts levels up from Page: p =
        // 106 marks Group.
        own = Level(Page + (p - 104));
        break;
    }
    // A change key has no level of its own, so no caption turns red.
    if (own) {
        setCaptionLook(m_captions[*own], true);
    }
}
