#pragma once

#include <QChar>

// The Windows-1252 single-byte code page, in which the original program's scrambled texts and
// typed characters were codes 0 to 255.
namespace codepage {

// The Windows-1252 code of the character, or -1 when the code page has no code for it.
int toCp1252(QChar c);

// The character of a Windows-1252 code. The five codes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) give the C1 control characters of the same number, so that every code 0 to 255
// comes back unchanged through toCp1252.
QChar fromCp1252(unsigned char code);

} // namespace codepage
