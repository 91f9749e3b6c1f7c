#include "common/TextScrambler.h"

#include "platform/codepage/CodePage1252.h"

namespace {

// direction +1 encodes (odd positions down), -1 decodes (odd positions up).
bool shiftText(QString& text, int direction)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* const shifted = result.data();
    for (qsizetype index = 0; index < text.size(); ++index) {
        // Below 0x80 the code page is Unicode: the digits and letters of cuts need no look-up.
        const char16_t unit = text.at(index).unicode();
        const int code = unit < 0x80 ? unit : codepage::toCp1252(text.at(index));
        if (code < 0)
            return false;
        const int position = int(index) + 1;
        const int shift = position % 2 == 1 ? -position : position;
        const int newCode = code + direction * shift;
        if (newCode < 0 || newCode > 255)
            return false;
        shifted[index] = newCode < 0x80 ? QChar(newCode) : codepage::fromCp1252(static_cast<unsigned char>(newCode));
    }
    text = result;
    return true;
}

} // namespace

bool EncodeText(QString& text)
{
    return shiftText(text, +1);
}

bool DecodeText(QString& text)
{
    return shiftText(text, -1);
}

QString decodedText(QString text)
{
    DecodeText(text);
    return text;
}
