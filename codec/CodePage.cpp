/*
 * Converts between Windows-1252 bytes and Unicode: single bytes become UTF-8 for reading, UTF-8
 * text becomes fixed-width, space-padded byte fields for writing, and a QString can be stripped
 * down to what the code page holds. Both directions rest on HighTable for bytes 0x80..0x9F; every
 * other byte equals its code point.
 */
#include "codec/CodePage.h"

#include <QList>
#include <cstdint>
#include <cstring>

namespace {

// Unicode code points of bytes 0x80..0x9F; the five bytes the code page leaves
// undefined keep their C1 code points so that they survive a round trip.
constexpr char16_t HighTable[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte; any other is sought in
// HighTable, so U+20AC gives 0x80, and one not found gives '?'.
unsigned char toCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (HighTable[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

} // namespace

// '?' is tested apart because toCp1252 answers '?' both for '?' itself and for every character it
// cannot hold.
bool cp1252Holds(char32_t codePoint) { return codePoint == U'?' || toCp1252(codePoint) != '?'; }

void appendCp1252AsUtf8(std::string &out, unsigned char byte)
{
    char32_t cp = byte;
    if (byte >= 0x80 && byte < 0xA0)
        cp = HighTable[byte - 0x80];
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void writeCp1252Field(char *out, size_t width, std::string_view utf8)
{
    size_t n = 0;
    size_t i = 0;
    while (n < width && i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out[n++] = static_cast<char>(b);
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; a malformed one counts as one unknown character.
        int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t cp = len == 4 ? b & 0x07 : len == 3 ? b & 0x0F : b & 0x1F;
        bool ok = len > 1 && i + static_cast<size_t>(len) <= utf8.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out[n++] = static_cast<char>(ok ? toCp1252(cp) : '?');
        // A bad sequence advances one byte only, so the bytes after its lead are looked at again;
        // a good one such as "é" (C3 A9) decodes to 0xE9 and takes one byte of the field.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    // Width counts output bytes, one per character, so a text shorter than the field is padded
    // with blanks up to exactly `width`.
    if (n < width)
        std::memset(out + n, ' ', width - n);
}

QString keepCp1252(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints)
        if (cp1252Holds(cp))
            kept.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
    return kept;
}
