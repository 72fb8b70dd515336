/*
 * Writes the table as CSV: a header of translated column names, then each row above the entry row
 * with its cells trimmed by CalcTable::copiedCell, quoted where needed and put after an apostrophe
 * where they would start a formula. Text gathers in one buffer that goes to the device each time
 * it reaches 1 MiB and once more at the end.
 */
#include "codec/CsvFile.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"

#include <QIODevice>
#include <string>

namespace {

// Whether a spreadsheet would take the cell for a formula: it begins as one and
// is no number (a negative number stays a number).
bool looksLikeFormula(std::string_view field, const QString &point, const QString &group)
{
    if (field.empty())
        return false;
    const char c = field.front();
    // The minus sign U+2212 is three UTF-8 bytes, so it is matched as a prefix rather than as the
    // first character.
    const bool minusSign = field.substr(0, 3) == "\xE2\x88\x92"; // U+2212
    if (c != '=' && c != '+' && c != '-' && c != '@' && c != '\t' && c != '\r' && !minusSign)
        return false;
    // A text that TextToNumber takes with the locale's separators stays as it is even when it
    // starts with '-', while "=SUM(A1)" gets the apostrophe.
    return !TextToNumber(QString::fromUtf8(field.data(), qsizetype(field.size())), point, group);
}

void appendField(std::string &out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

bool writeCsv(const CalcTable &table, QIODevice &out)
{
    constexpr size_t Flush = size_t(1) << 20;
    std::string text = "\xEF\xBB\xBF", scratch, neutral;
    const QString point = DecimalSeparator(), group = GroupSeparator();
    const auto flush = [&] {
        // An empty buffer counts as written, so the closing flush succeeds even right after a
        // flush that emptied the buffer.
        const bool ok = text.empty() || out.write(text.data(), qint64(text.size())) == qint64(text.size());
        text.clear();
        return ok;
    };
    for (int col = 0; col < CalcTable::Columns; ++col) {
        appendField(text, table.columnName(col).toStdString());
        text.append(col + 1 < CalcTable::Columns ? "," : "\r\n");
    }
    for (int r = 0; r < table.entryRow(); ++r) {
        const std::array<std::string_view, 3> cells = table.rowAt(r).cellsUtf8();
        for (size_t col = 0; col < cells.size(); ++col) {
            std::string_view cell = CalcTable::copiedCell(cells[col], scratch);
            if (looksLikeFormula(cell, point, group)) {
                neutral.assign(1, '\'').append(cell);
                cell = neutral;
            }
            appendField(text, cell);
            text.append(col + 1 < cells.size() ? "," : "\r\n");
        }
        if (text.size() >= Flush && !flush())
            return false;
    }
    return flush();
}
