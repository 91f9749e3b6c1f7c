#include "platform/codepage/CodePage1252.h"

#include <array>

namespace codepage {

namespace {

// Codes 0x80 to 0x9F; the rest of the code page equals the first 256 Unicode characters.
constexpr std::array<char16_t, 32> upperControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr int rangeStart = 0x80;
constexpr int rangeEnd = 0xA0;

} // namespace

int toCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < rangeStart || (u >= rangeEnd && u <= 0xFF))
        return u;
    for (int i = 0; i < int(upperControlRange.size()); ++i) {
        if (upperControlRange[i] == u)
            return rangeStart + i;
    }
    return -1;
}

QChar fromCp1252(unsigned char code)
{
    if (code >= rangeStart && code < rangeEnd)
        return QChar(upperControlRange[code - rangeStart]);
    return QChar(code);
}

} // namespace codepage
