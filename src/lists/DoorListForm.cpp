/*
 * Sets up the picker window for a door list and prints the keys picked into its print list. The
 * constructor relabels the picker's controls, adds the note and moves the buttons down by the
 * note's height; printEntries reads the source through readThenPrint and hands the print list's
 * entries to printDoorList. keyCandidates offers the patterns that carry a Key ID and pass the
 * given filter.
 */
#include "lists/DoorListForm.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "keysystem/KeyLevels.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

namespace {

// The note label is 120 twips shorter than the room placeButtons leaves for it.
constexpr int kNoteHeight = 900;

// The angle row and the control-key row carry labels that name no key.
bool isSpecialRowLabel(const QString& label)
{
    return label.startsWith(u'é');
}

} // namespace

DoorListForm::DoorListForm(DoorList list, const QString& name, const QString& caption, const QString& note)
    : ListReportForm(name, caption), m_list(list)
{
    picker->Label1->setText(QStringLiteral("All Key Patterns with Labels"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->cmdAddAll->setToolTip(QStringLiteral("Adds all Keys to Print List."));
    picker->cmdAddTo->setToolTip(QStringLiteral("Adds the selected Key to the Print List."));
    picker->cmdRemove->setToolTip(QStringLiteral("Removes the selected key."));
    cmdPrint->setToolTip(QStringLiteral("Prints all Doors for the listed keys."));
    cmdCancel->setToolTip(QStringLiteral("Returns to Main Page."));
    Label3 = forms::label(this, QStringLiteral("Label3"), note, {360, 3615, 4455, kNoteHeight - 120});
    Label3->setWordWrap(true);
    placeButtons(kNoteHeight);
}

QStringList DoorListForm::printKeys(const DoorListSource&) const
{
    QStringList keys;
    // The source is not consulted: the print list's entries are returned in their order.
    for (const PickerItem& entry : picker->entries())
        keys.append(entry.printText);
    return keys;
}

QString DoorListForm::nothingToPrintText() const
{
    return QString();
}

void DoorListForm::printEntries()
{
    readThenPrint(QStringLiteral("Printing the door list..."), readDoorListSource,
                  [this](const DoorListSource& source, PrintProgress& progress) {
                      const QStringList keys = printKeys(source);
                      // With an empty nothingToPrintText, an empty key list goes on to
                      // printDoorList, which returns false without printing; otherwise the
                      // progress is closed and the cursor restored before the message box.
                      if (keys.isEmpty() && !nothingToPrintText().isEmpty()) {
                          progress.close();
                          restoreNormalCursor();
                          dialogs::MsgBox(nothingToPrintText(), dialogs::vbOKOnly | dialogs::vbInformation,
                                          windowTitle());
                          return;
                      }
                      printDoorList(m_list, keys, source, picKT, progress);
                  });
}

QList<PickerItem> DoorListForm::keyCandidates(const std::function<bool(const PatternRow&)>& passes)
{
    QList<PickerItem> items;
    const auto patterns = readShown(readSystemPatterns);
    // When the patterns could not be read, no candidates are offered.
    if (!patterns)
        return items;
    for (const PatternRow& pattern : *patterns) {
        // Patterns without a Key ID, the special rows and those the filter refuses are left out.
        if (isNoKeyId(pattern.label) || isSpecialRowLabel(pattern.label) || !passes(pattern))
            continue;
        // Each item carries the padded Key ID, the line shown (label padded to kKeyIdWidth then
        // the description) and the label twice.
        items.append({PadKeyID(pattern.label),
                      pattern.label.leftJustified(kKeyIdWidth) + ShownDescription(pattern.description),
                      pattern.label,
                      pattern.label,
                      {}});
    }
    return items;
}
