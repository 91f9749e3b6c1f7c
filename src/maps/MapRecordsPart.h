#pragma once

#include <QString>

class FrmMap;

// The door map window's map records: new maps from the blank bitmaps or a chosen bitmap, attaching a map
// that has a record, child and floor links, removing a link to the parent, deleting a map, and editing a
// map's bitmap in a paint program. It makes the record buttons and the new-map frame; they stay the
// window's controls.
class MapRecordsPart
{
public:
    explicit MapRecordsPart(FrmMap& window);

    void build();

    // The arrow pad's last button, made with the navigation.
    void cmdRemoveLink_Click();

private:
    void openNewMapFrame(const QString& mode);
    void removeShownMapFromLinkList();
    void Command2_Click();
    void ApplyNewMapMode();
    void DeleteMap();
    void cmdEditinPaint_Click();
    void cmdCommit_Click();

    FrmMap& m_w;
    QString m_newMapMode;
    float m_newChildParentX = 0;
    float m_newChildParentY = 0;
};
