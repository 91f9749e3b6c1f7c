/*
 * Shows the licence agreement in a read-only box with an always-visible scroll bar, on a white
 * window with a bold trademark title. The Close button unloads the window, and unloading brings
 * the main window back.
 */
#include "shell/FrmLicense.h"

#include "common/Navigation.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The whole agreement is one text, with its paragraphs separated by blank lines.
const QString licenseText = QStringLiteral(
    "CORVANTA II LICENSE AGREEMENT\n"
    "\n"
    "Please read this agreement before using the software. By installing or using Corvanta II you accept "
    "its terms.\n"
    "\n"
    "1. Licence. You may install and use one copy of Corvanta II on one computer, or on a network where "
    "the installations share one key-system database, for the sites of the licensed company.\n"
    "\n"
    "2. Restrictions. You may not rent, lease, sell or give away the software, and you may not reverse "
    "engineer, decompile or disassemble it.\n"
    "\n"
    "3. Your data. The key systems, key users, doors and maps you record belong to you. Keep the key cuts "
    "of your systems confidential and allow only trusted program users to read and print them.\n"
    "\n"
    "4. Copyright. The software and its documentation are protected by copyright law and international "
    "treaties. All rights not expressly granted are reserved.\n"
    "\n"
    "5. No warranty. The software is provided as is, without warranty of any kind. Check every pinning "
    "chart before cylinders are pinned.\n"
    "\n"
    "6. Limitation of liability. In no event shall the publisher be liable for any damages arising from "
    "the use of, or the inability to use, the software, including lost data or keys cut in error.\n");
} // namespace

FrmLicense::FrmLicense() : ShowingNothingStored(QStringLiteral("frmLicense"))
{
    setWindowTitle(QStringLiteral("Corvanta II License Agreement"));
    setFixedDialogFrame();
    setFixedSize(forms::px(7800), forms::px(6600));
    // Auto-fill paints the window with its palette's Window colour, so the white set below shows
    // instead of the style's background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* trademark = forms::label(this, QString(), QStringLiteral("Corvanta II\u2122"), {240, 120, 7320, 360});
    QFont bold = trademark->font();
    bold.setPointSize(12);
    bold.setBold(true);
    trademark->setFont(bold);

    txtLicense = forms::control(new forms::MemoBox(this), QString(), {240, 600, 7320, 5160});
    txtLicense->setText(licenseText);
    // The agreement is read, not written: the box still scrolls, selects and copies.
    txtLicense->setReadOnly(true);
    // The scroll bar shows even when the text would fit, so the text area keeps the same width.
    txtLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdClose = forms::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), {3292, 5940, 1215, 405});
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdClose});
    centerOnScreen();
}

// However the window goes, the main window is shown again.
void FrmLicense::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

FrmLicense& frmLicense()
{
    static forms::FormSlot<FrmLicense> slot;
    return slot();
}
