#pragma once
// Calculator Files hold their texts in one fixed single-byte code page,
// Windows-1252, for writing and reading alike. Characters it cannot hold are
// written as "?".

#include <QString>
#include <string>
#include <string_view>

// One byte of the code page as UTF-8, appended to `out`.
void appendCp1252AsUtf8(std::string &out, unsigned char byte);

// UTF-8 text as code-page bytes, cut to at most `width` bytes and padded with
// spaces to exactly `width`, written at `out`.
void writeCp1252Field(char *out, size_t width, std::string_view utf8);

// Whether the code page holds this character, so that it survives a round trip.
bool cp1252Holds(char32_t codePoint);
// The text without the characters the code page cannot hold.
QString keepCp1252(const QString &text);
