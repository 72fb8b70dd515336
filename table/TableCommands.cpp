#include "table/TableCommands.h"

#include "engine/BusyPointer.h"
#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "engine/Operator.h"
#include "files/FileCommands.h"
#include "table/CalcDetails.h"
#include "table/GridCalculate.h"
#include "table/TableDialogs.h"
#include "table/TextUtil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether the ASCII `needle` (lower case, not empty) stands in `text` with A to
// Z folded; `plain` is told whether `text` is all ASCII (when it is not found).
// Sixteen bytes at a time where the processor can: the places where the
// needle's first letter stands, in either case, are the only ones tried.
bool findFolded(std::string_view text, const std::string &needle, bool &plain)
{
    const size_t size = text.size(), n = needle.size();
    const auto holdsAt = [&](size_t at) {
        if (at + n > size)
            return false;
        size_t i = 1;
        while (i < n && foldAscii(text[at + i]) == needle[i])
            ++i;
        return i == n;
    };
#if defined(__SSE2__)
    const char first = needle[0];
    const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - ('a' - 'A')) : first;
    const __m128i lo = _mm_set1_epi8(first), up = _mm_set1_epi8(upper);
    int high = 0;
    for (size_t at = 0; at < size; at += 16) {
        char tail[16] = {};
        const char *bytes = text.data() + at;
        if (size - at < 16)
            bytes = static_cast<const char *>(std::memcpy(tail, bytes, size - at));
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
        high |= _mm_movemask_epi8(v);
        auto hits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lo), _mm_cmpeq_epi8(v, up))));
        for (; hits; hits &= hits - 1)
            if (holdsAt(at + static_cast<size_t>(__builtin_ctz(hits))))
                return true;
    }
    plain = high == 0;
    return false;
#else
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    plain = any < 0x80;
    for (size_t at = 0; at + n <= size; ++at)
        if (foldAscii(text[at]) == needle[0] && holdsAt(at))
            return true;
    return false;
#endif
}

// Whether a description holds `needle` (already lower case), ignoring case. A
// description of plain ASCII (the usual case) is searched as it is stored,
// folding A to Z only: for ASCII text that is all the full lower case does, and
// an ASCII text cannot hold a needle of anything else (`ascii` is then empty).
// An ASCII needle found among the bytes of any description is one the full
// comparison finds too; where it is not, a description with other characters
// goes through the full Unicode lower case.
bool descriptionHolds(std::string_view utf8, const QString &needle, const std::string &ascii, bool needleAscii)
{
    if (utf8.empty())
        return false;
    bool plain = false;
    if (needleAscii && findFolded(utf8, ascii, plain))
        return true;
    if (needleAscii && plain)
        return false;
    if (!needleAscii) {
        unsigned char any = 0;
        for (const char c : utf8)
            any |= static_cast<unsigned char>(c);
        if (any < 0x80)
            return false;
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toLower().contains(needle);
}
} // namespace

void TableCommands::EditCalc()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Edit"));
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    const auto tell = [&desk](const QString &text) {
        desk.messageBox(text, tr("Edit Calculation"), Desktop::Icon::Information, Desktop::Buttons::Ok);
    };
    g.setCol(0);
    if (g.Row() == g.entryRow()) {
        tell(tr("Select a Value Calculation From the Table"));
        return;
    }
    if (g.Text().isEmpty()) {
        g.setCol(1);
        if (g.Text().isEmpty()) {
            g.setCol(2);
            if (g.Text().isEmpty()) {
                tell(tr("Select Calculation From the Table"));
                return;
            }
        }
    }
    CalcDetails details(c_);
    g.setCol(0);
    details.txtDescription = g.Text();
    g.setCol(1);
    details.txtNumber = g.Text();
    g.setCol(2);
    const auto op = Operators::parse(g.Text());
    const int chosen = op ? Operators::choiceOf(*op) : -1;
    if (chosen >= 0) {
        details.selectOperator(chosen);
    } else {
        g.setCol(1);
        const QString number = g.Text();
        if (!number.isEmpty()) {
            if (g.isResultRow(g.Row())) {
                details.txtNumberEnabled = false;
                details.txtNumber.clear();
                details.lblNumberEnabled = false;
                details.FrameEnabled = false;
            }
            details.OptEnabled.fill(false);
            details.OptValue.fill(false);
        }
    }
    dialogs_.showCalcDetails(details);
}

void TableCommands::DeleteCalc()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Delete"));
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    g.setCol(1);
    if (desk.mousePointer() != Desktop::DefaultPointer || trimSpaces(g.Text()).isEmpty()) {
        desk.messageBox(tr("A Calculation must be selected from the Table to Delete."), tr("Delete Calculation"),
                        Desktop::Icon::Information, Desktop::Buttons::Ok);
        return;
    }
    if (desk.messageBox(tr("Delete the this Calculation?"), tr("Delete?"), Desktop::Icon::Question,
                        Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
        return;
    BusyPointer busy(desk);
    const auto [first, end] = g.calculationOf(g.Row());
    removeCalculation(first, end);
    c_.setTableChanged(true);
    c_.tell([] { return tr("Calculation deleted"); });
}

void TableCommands::removeCalculation(int first, int end)
{
    CalcTable &g = c_.Grid;
    // The calculation being keyed runs into the entry row: its pending operation
    // goes with it, and a number being typed stays as the first of a new one.
    const bool keyed = end == g.entryRow() && first < end && !g.isResultRow(end - 1);
    const EntryState state = c_.keys.State;
    const bool typing = keyed && (state == EntryState::Nums || state == EntryState::Neg);
    g.removeRows(first, end - first);
    if (g.Rows() == 1) {
        // The table is down to its entry row (or held nothing else): empty it.
        for (int c = 0; c < CalcTable::Columns; ++c) {
            g.setCurrentCell(0, c);
            g.setText(QString());
        }
    }
    if (typing) {
        c_.endPendingOperation();
        g.setCurrentCell(g.entryRow(), 1);
        g.setText(c_.ReadOut());
    } else if (keyed) {
        c_.endCalculation();
    } else {
        c_.followTape(false);
    }
    if (g.Rows() > 1)
        g.setCurrentCell(std::min(first, g.entryRow()), 1);
}

bool TableCommands::isNumberRow(int row) const
{
    const CalcTable &g = c_.Grid;
    return row < g.entryRow() && !g.isResultRow(row) && !trimSpaces(g.cell(row, 1)).isEmpty();
}

void TableCommands::refuseEntry()
{
    c_.desktop().beep();
    c_.tell([] { return tr("Choose a number of a calculation"); });
}

void TableCommands::DeleteEntry()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Delete Entry"));
    CalcTable &g = c_.Grid;
    const int row = g.Row();
    if (!isNumberRow(row)) {
        refuseEntry();
        return;
    }
    BusyPointer busy(c_.desktop());
    const auto [first, end] = g.calculationOf(row);
    const bool closed = g.isResultRow(end - 1);
    const int last = closed ? end - 2 : end - 1; // its last number row above the entry row
    if (first == last) {
        removeCalculation(first, end);
    } else {
        if (row == last && closed) {
            // The row before becomes the last: its operator goes.
            g.setCurrentCell(row - 1, 2);
            g.setText(QString());
        }
        g.removeRows(row, 1);
        RecalculateTable(c_);
    }
    c_.setTableChanged(true);
    c_.tell([] { return tr("Entry deleted"); });
}

void TableCommands::InsertEntry()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Insert Entry"));
    CalcTable &g = c_.Grid;
    const int row = g.Row();
    if (row == g.entryRow()) {
        c_.desktop().messageBox(tr("Select a Value Calculation From the Table"), tr("Edit Calculation"),
                                Desktop::Icon::Information, Desktop::Buttons::Ok);
        return;
    }
    if (!isNumberRow(row)) {
        refuseEntry();
        return;
    }
    g.setCol(0);
    CalcDetails details(c_);
    details.insertAbove = true;
    details.selectOperator(Operators::choiceOf(Operator::Add));
    dialogs_.showCalcDetails(details);
    if (details.insertAbove)
        return; // cancelled: no row went in
    c_.tell([] { return tr("Entry inserted"); });
}

bool TableCommands::ClearGrid()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Clear Table"));
    if (!files_.SaveFirst())
        return false;
    BusyPointer busy(c_.desktop());
    c_.setFileName(QString());
    c_.resetTable();
    c_.setDescription(QString());
    c_.endCalculation();
    c_.Grid.setCol(1);
    c_.Grid.setText(c_.ReadOut());
    c_.setTableChanged(false);
    c_.tell([] { return tr("Table cleared"); });
    return true;
}

void TableCommands::SearchDescription()
{
    Calculator::Command command(c_);
    dialogs_.showSearch(
        [this](const QString &text, const std::function<void()> &closeDialog) { searchFor(text, closeDialog); });
}

void TableCommands::searchFor(const QString &text, const std::function<void()> &closeDialog)
{
    Calculator::Command command(c_);
    const auto close = [&closeDialog] {
        if (closeDialog)
            closeDialog();
    };
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    BusyPointer busy(desk);
    const QString needle = trimSpaces(text).toLower();
    bool needleAscii = true;
    for (const QChar ch : needle)
        needleAscii = needleAscii && ch.unicode() < 0x80;
    const std::string ascii = needleAscii ? needle.toStdString() : std::string();
    // Every row above the entry row, top down; the current cell moves only to the
    // row found, or, when none is, to the entry row.
    if (needle.isEmpty() || g.Rows() <= 2) {
        g.setCurrentCell(0, 0);
    } else {
        const int last = g.entryRow();
        int found = 0;
        for (; found < last; ++found) {
            if (found + PackedRow::PrefetchAhead < last)
                g.rowAt(found + PackedRow::PrefetchAhead).prefetchFirstCell();
            if (descriptionHolds(g.rowAt(found).cellUtf8(0), needle, ascii, needleAscii))
                break;
        }
        if (found < last) {
            close();
            desk.setMousePointer(Desktop::DefaultPointer);
            g.setCurrentCell(found, 0);
            desk.say(tr("Found in row %1 of %2").arg(found + 1).arg(g.Rows()));
            EditCalc();
            // The search goes on one row below where the edit left the current
            // cell (after a recalculation, the last row, where it stays).
            g.setRow(g.Row() + 1);
        } else {
            g.setCurrentCell(last, 0);
            desk.messageBox(tr("No Calculation Description Found"), tr("Quillomark Calclator Search"),
                            Desktop::Icon::Question, Desktop::Buttons::Ok);
        }
    }
    close();
}

void TableCommands::copyCell(int row, int col)
{
    c_.desktop().setClipboardText(c_.view().cell(c_.Grid, row, col).trimmed());
}

void TableCommands::copyResult()
{
    Calculator::Command command(c_);
    const QString result = c_.view().show(c_.Grid.resultOf(c_.Grid.Row())).trimmed();
    if (result.isEmpty()) {
        c_.desktop().beep();
        return;
    }
    c_.desktop().setClipboardText(result);
    c_.tell([result] { return tr("Copied %1").arg(result); });
}

namespace {

char *put(char *p, std::string_view text)
{
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Text written into one buffer that grows by doubling.
class TextBuffer
{
public:
    explicit TextBuffer(qsizetype expected) { bytes_.resize(std::max<qsizetype>(expected, 64)); }
    // Room for `n` more bytes, written from the pointer returned, then committed.
    char *room(size_t n)
    {
        if (used_ + qsizetype(n) > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, used_ + qsizetype(n)));
        return bytes_.data() + used_;
    }
    void commit(const char *end) { used_ = end - bytes_.constData(); }
    void append(std::string_view text) { commit(put(room(text.size()), text)); }
    QByteArray take()
    {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    qsizetype used_ = 0;
};

} // namespace

void TableCommands::copyTable()
{
    const CalcTable &g = c_.Grid;
    BusyPointer busy(c_.desktop());
    // One pass, into one buffer of UTF-8 (a row's text is rarely more than 32 bytes).
    TextBuffer out(qsizetype(g.entryRow()) * 32);
    std::string scratch[3];
    const NumberView &view = c_.view();
    const NumberView::Separators seps = NumberView::separators();
    // The numbers as the user reads them, written straight into the buffer.
    const auto putNumber = [&view, &seps](char *p, std::string_view cell, std::string &trimmed) {
        const size_t shown = view.shownUtf8(cell, p, seps, true); // without its blanks, as a copy gives it
        return shown != 0 ? p + shown : put(p, CalcTable::copiedCell(cell, trimmed));
    };
    for (int r = 0; r < g.entryRow(); ++r) {
        if (r + PackedRow::PrefetchAhead < g.entryRow())
            g.rowAt(r + PackedRow::PrefetchAhead).prefetchFirstCell();
        const std::array<std::string_view, 3> cells = g.rowAt(r).cellsUtf8();
        const std::string_view description = CalcTable::copiedCell(cells[0], scratch[0]);
        char *p = out.room(description.size() + cells[1].size() + cells[2].size() + 2 * NumberView::MaxShownUtf8 + 3);
        p = put(p, description);
        *p++ = '\t';
        p = putNumber(p, cells[1], scratch[1]);
        *p++ = '\t';
        p = putNumber(p, cells[2], scratch[2]);
        *p++ = '\n';
        out.commit(p);
    }
    c_.desktop().setClipboardUtf8(out.take());
}

void TableCommands::goTo(Move move)
{
    CalcTable &g = c_.Grid;
    int row = g.Row(), col = g.Col();
    switch (move) {
    case Move::Up: row = std::max(0, row - 1); break;
    case Move::Down: row = std::min(g.entryRow(), row + 1); break;
    case Move::Left: col = std::max(0, col - 1); break;
    case Move::Right: col = std::min(CalcTable::Columns - 1, col + 1); break;
    case Move::First: row = 0; break;
    case Move::Entry: row = g.entryRow(); break;
    }
    g.setCurrentCell(row, col);
    c_.desktop().setFocus({Desktop::Control::Table});
}
