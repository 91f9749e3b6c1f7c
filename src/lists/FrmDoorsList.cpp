/*
 * Sets up the Print Doors by Key ID window. Its picker offers every labelled key pattern, masters
 * included, and its print list reaches the engine through the base printKeys, as print texts.
 */
#include "lists/FrmDoorsList.h"

#include "platform/forms/FormSlot.h"

FrmDoorsList::FrmDoorsList()
    : DoorListForm(DoorList::ByKey, QStringLiteral("frmDoorsList"), QStringLiteral("Print Doors by Key ID"),
                   QStringLiteral("NOTE: When choosing Master Level Keys to print a doors list for the processing "
                                  "method will take a few minutes, depending on your computer's over all speed. Do "
                                  "not Panic!  * indicate cross-keyed doors"))
{
    picker->setCandidateSource([this] { return keyCandidates([](const PatternRow&) { return true; }); });
}

FrmDoorsList& frmDoorsList()
{
    static forms::FormSlot<FrmDoorsList> slot;
    return slot();
}
