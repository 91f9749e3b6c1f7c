#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The key receipt: the signature sheet handed over with keys. The key-users window remembers its recent
// actions and, when Print Receipt is pressed, offers receipts in the order of those actions, newest first.

enum ReceiptCode : qint16
{
    ReceiptKeyUser = 0, // all keys of the loaded key user
    ReceiptUnit = 1,    // the selected unassigned unit
    ReceiptKey = 2,     // every unassigned unit of the current key, a page each
    ReceiptIssued = 3,  // the unit issued last
    ReceiptBlank = 4,   // a blank receipt, always offered last
    ReceiptNone = 99,   // the end of the offer
};

// Records an action of the key-users window as the newest of the queue (kept in the program state).
void PushReceiptOffer(ReceiptCode code);

// What the offer's questions name, as the window stands when Print Receipt is pressed.
struct ReceiptOfferContext
{
    QString firstName;
    QString lastName;
    // The selected Key ID line without leading and trailing blanks; none when no Key ID is current.
    std::optional<QString> keyLine;
    QString selectedUnit;
    // The unit issued last, when it is a unit of the current key; empty otherwise.
    QString lastIssuedUnit;
    // The unassigned units of the current key: the receipt of them all takes a page each.
    int unassignedUnitCount = 0;
};

// Asks, one Yes/No question at a time in the order of the queue, which receipt to print; the answer
// of the first Yes, or nothing when every question is declined. ask returns true for Yes.
std::optional<ReceiptCode> offerReceipt(const ReceiptOfferContext& context,
                                        const std::function<bool(const QString& question)>& ask);

// One row of the receipt's table: a 30-character text (wider when a date part must stay whole) and the
// underscores of the box for the date of initial receipt.
struct ReceiptRow
{
    QString text;
    int underscores = 28;
};

// The key user's fields of every page; 22 blanks each on receipts that name nobody.
struct ReceiptPerson
{
    QString firstName;
    QString lastName;
    QString userNumber;
    QString title;
    QString department;

    static ReceiptPerson nobody();
};

struct KeyReceipt
{
    ReceiptPerson person;
    bool blankDate = false; // "Date:___/___/_____" in place of today's date
    // The company's key policy, as typed, printed on every page.
    QString keyPolicy;
    // The key whose units a receipt for no key user lists; empty on a blank receipt.
    QString keyId;
    std::vector<std::vector<ReceiptRow>> pages;
};

// What a printout of the receipt is called, its job and the PDF file proposed for it: after the key user it is
// for, else after the key whose units it lists, so that receipts kept as files tell one another apart.
QString receiptPrintoutName(const KeyReceipt& receipt);

// The rows of a receipt.
ReceiptRow keyUserRow(const QString& keyId, const QString& unitId, const QString& datePart);
ReceiptRow unitRow(const QString& keyId, const QString& unitId);
ReceiptRow keyPageRow(const QString& keyId, const QString& unitId);
ReceiptRow blankRow();

// Filler rows after n rows for a key policy text: the policy's line feeds leave fewer.
int fillerRowCount(const QString& keyPolicy, int rowCount);

// Prints the receipt as `copies` jobs, one per copy, with a progress to cancel when it has more than a few
// pages. False when the printer failed (the operator has been told through the printer-error handling) or the
// operator cancelled.
bool printKeyReceipt(const KeyReceipt& receipt, const QString& systemName, const QImage& logo, int copies);
