#pragma once

#include <QString>

class QRegularExpression;

// Line breaks in stored texts. The program stores a break as CR LF, as the original program did; rows written by
// other means (an older release, an import) may hold a lone LF or CR, and every reader takes each of them for one
// break.
namespace vb {

// One line break: CR LF, LF or CR.
const QRegularExpression& lineBreak();

// The text with every line break as CR LF.
QString withCrLf(const QString& text);

// The text as a one-line value holds it: the breaks at either end go and each run of breaks inside becomes one
// blank, so that the lines of a pasted text stay apart and nothing of them is lost.
QString onOneLine(const QString& text);

} // namespace vb
