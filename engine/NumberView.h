#pragma once
// How numbers are shown to the user, as a desk machine's switches set it: a
// fixed number of decimal places (or Float: as the calculator writes them),
// how the last place is rounded, and the locale's digit grouping. A view
// only: the table, the files, the journal and CSV keep the full numbers, and
// arithmetic works on those; what the user reads (the table, the read-out,
// copies, prints, what a screen reader says) is shown through it.
//
// A text is shown changed only where it is wholly a number as the calculator
// writes it ("-1234.5", "12.", "1.5E-06", each with the locale's separator and
// the blanks around it kept); anything else is shown as it is. A number of
// 1E+15 or more keeps its exponent form.

#include <QString>
#include <string>
#include <string_view>

class CalcTable;

struct NumberView {
    static constexpr int Float = -1;
    enum Rounding { HalfAway, Up, Cut }; // 5/4, away from zero, toward zero
    int places = Float;                  // Float, or 0 to 4
    Rounding rounding = HalfAway;
    bool grouping = false;
    // Digits keyed without a point are hundredths (keying, not showing).
    bool addMode = false;

    // Whether every text shows as it is.
    bool showsAsIs() const { return places == Float && !grouping; }

    // `text` as shown, with this locale's decimal and group separators.
    QString show(const QString &text) const;
    // The same on UTF-8: `text` itself, or a piece of `scratch`, with the
    // separators of the locale found once for many texts.
    struct Separators {
        std::string point, group;
    };
    static Separators separators();
    std::string_view showUtf8(std::string_view text, std::string &scratch, const Separators &seps) const;
    // The same written to `out` (room for MaxShownUtf8 bytes): its size, or 0
    // where `text` shows as it is; `bare`: without the blanks around it.
    static constexpr size_t MaxShownUtf8 = 320;
    size_t shownUtf8(std::string_view text, char *out, const Separators &seps, bool bare = false) const;
    // A cell of the table as shown: the numbers of the recorded rows (the entry
    // row shows the number being keyed as it is keyed).
    QString cell(const CalcTable &table, int row, int col) const;

    bool operator==(const NumberView &o) const
    {
        return places == o.places && rounding == o.rounding && grouping == o.grouping && addMode == o.addMode;
    }
    bool operator!=(const NumberView &o) const { return !(*this == o); }
};
