#pragma once

#include <QWidget>

#include <array>

class QLabel;
class PageModel;

// The main window's master panel: nine levels (block, line, area and column master in the page, then
// page, base, group, system and grand master above it), each a caption with the Key ID and description
// of the master that heads the selected key at that level.
class MasterPanel : public QWidget
{
    Q_OBJECT

public:
    // Placed in the window at left 5760, top 2040 (twips), where the legend covers it when shown.
    explicit MasterPanel(QWidget* window);

    // Shows the level slots a system of pinCount pins has; the topmost shown reads "Grand Master".
    void ShowMasterLevels(int pinCount);
    // Fills the pairs for the selected cell p from the model and marks p's own level in red and bold.
    void fillForCell(int p, const PageModel& model);

    // The nine levels in the order above; controls keep the window's names.
    enum Level
    {
        Block,
        Line,
        Area,
        Column,
        Page,
        Base,
        Group,
        System,
        Grand,
    };
    static constexpr int kLevelCount = 9;
    QLabel* caption(Level level) const { return m_captions.at(level); }
    QLabel* idLabel(Level level) const { return m_ids.at(level); }
    QLabel* descriptionLabel(Level level) const { return m_descriptions.at(level); }

    QLabel* lblBlockMaster;
    QLabel* lblBlockMasterID;
    QLabel* lblBlockMasterDesc;
    QLabel* lblLineMaster;
    QLabel* lblLineMasterID;
    QLabel* lblLineMasterDesc;
    QLabel* lblAreaMaster;
    QLabel* lblAreaMasterID;
    QLabel* lblAreaMasterDesc;
    QLabel* lblColumnMaster;
    QLabel* lblColumnMasterID;
    QLabel* lblColumnMasterDesc;
    QLabel* lblPageMaster;
    QLabel* lblPageMasterID;
    QLabel* lblPageMasterDesc;
    QLabel* lblBaseMaster;
    QLabel* lblBaseMasterID;
    QLabel* lblBaseMasterDesc;
    QLabel* lblGroupMaster;
    QLabel* lblGroupMasterID;
    QLabel* lblGroupMasterDesc;
    QLabel* lblSystemMaster;
    QLabel* lblSystemMasterID;
    QLabel* lblSystemMasterDesc;
    QLabel* lblGrandMaster;
    QLabel* lblGrandMasterID;
    QLabel* lblGrandMasterDesc;

private:
    void setSlotVisible(Level level, bool visible);
    void showCell(Level level, int cell, const PageModel& model);
    void showText(Level level, const QString& id, const QString& description);

    std::array<QLabel*, kLevelCount> m_captions{};
    std::array<QLabel*, kLevelCount> m_ids{};
    std::array<QLabel*, kLevelCount> m_descriptions{};
};
