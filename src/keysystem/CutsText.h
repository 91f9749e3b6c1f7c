#pragma once

#include "common/SystemNumber.h"
#include <QString>
#include <QStringView>

// The plain cuts text that a `Patterns` row keeps (scrambled) in `Cuts`: how each kind of row writes it and
// how readers take the cuts and the not-recommended marker back out of it.

inline constexpr QChar kNotRecommendedMarker = u'*';
inline constexpr int kPaddedGrandMasterLength = 8;

// The system number as it ends every cuts text: one leading blank for a number that is not negative (" 12").
QString systemNumberText(SystemNumber systemNumber);

// Change keys and in-page masters: the cuts, the not-recommended marker ("*" or a blank), the system number.
QString slotCutsText(QStringView cuts, bool notRecommended, SystemNumber systemNumber);
// The same with the system number already in its display form, for callers that write many rows.
QString slotCutsText(QStringView cuts, bool notRecommended, QStringView systemText);

// Page and higher masters below the grand master, and the angle and control-key rows: the cuts (or letters)
// and the system number, no marker.
QString masterCutsText(QStringView cuts, SystemNumber systemNumber);

// The grand master: its digits padded with blanks to 8 characters, then the system number.
QString grandMasterCutsText(QStringView grandMaster, SystemNumber systemNumber);

// The first pinCount characters of a decoded cuts text: the cuts, angle letters or control-key digits.
QString cutsOfText(QStringView plainCutsText, int pinCount);

// True when the character after the cuts is the marker; meaningful for Positions below the page master only.
bool isMarkedNotRecommended(QStringView plainCutsText, int pinCount);

// The depth that character `chamber` (from 1) of a cuts text gives: a digit its value, anything else or a
// missing character 0.
int cutDepthAt(QStringView cutsText, int chamber);
