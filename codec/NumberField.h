#pragma once
// Fitting a number into a fixed field of a Calculator File without changing it:
// a number text longer than its field is cut where only blanks go, else stored
// in the shortest equal form, and only when no equal form fits, rounded.

#include <optional>
#include <string>
#include <string_view>

// For a text of more than `width` characters that reads as a number ("[sign]
// digits [point digits] [E [sign] digits]", blanks around it and after its sign,
// the point "." or `point`), the first of these that fits in `width`: its first
// `width` characters, where the rest is blanks (the cut any text gets); the
// text without its blanks; then with its exponent shortened ("E+15" to "E15",
// "E-05" to "E-5"); then the same digits in exponent form
// ("-0.000142857142857143" to "-1.42857142857143E-4"); then, only then, with
// trailing digits rounded away. No value for a text that fits already or is no
// number.
std::optional<std::string> fitNumber(std::string_view text, size_t width, char point);
