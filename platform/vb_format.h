#pragma once
// The runtime's Format for numbers with digit-placeholder masks, in two
// forms that keep apart what the user reads from what a file holds:
//
//   Format         for what is shown (windows, tooltips, boxes, printed
//                  pages): the mask's decimal point and thousands separator
//                  come out as those of the user's locale (QLocale's
//                  default), "30,44" and "1.234,5" in German, as the user
//                  reads numbers everywhere else. A box read back through
//                  the typed-number reading (vb_numbers.h) takes its
//                  decimal separator; a mask that groups must not fill such
//                  a box, since a thousands separator is never read back.
//   formatForFile  for every number written to a file, a setting, a
//                  session or the registry, and every text read back as a
//                  number (Val): "." and "," whatever the locale, so that
//                  files read the same on every machine.
//
// Both read the mask alike; only the two separators the placeholders make
// differ. The mask's literal text stays as it is in either form.
//
//   "0"  a digit, a zero where the number has none ("00" of 5 is "05")
//   "#"  a digit where the number has one, nothing otherwise: leading zeros and
//        trailing decimal zeros drop ("##0" of 0 is "0", "###,###,###" of 0 is
//        "", "0.0#" of 100 is "100.0")
//   "."  the decimal point; the number is rounded to the placeholders after it,
//        a half away from zero (Format(2.5, "0") is "3", Format(-2.5, "0") "-3")
//   ","  between digit placeholders: thousands grouped by three; directly left
//        of the point (or after the last digit placeholder): the number is
//        divided by 1000 for each such comma
//   "%"  the number is multiplied by 100 and the "%" shown where it stands
//   "\x" and "text" in double quotes are shown as they are, like any other
//        character of the mask
//
// Digits beyond the placeholders before the point are never lost: they stand
// at the first one. A negative number keeps its "-" even when it rounds to
// zero (Format(-0.4, "0") is "-0"), as the runtime shows it. The number is
// taken with 15 significant digits before rounding, so 2.675 gives "2.68" with
// "0.00" as the user expects from the decimal value. An empty mask gives the
// general number text (CStr), with the decimal separator of the form.
// Sections (";") and exponent masks ("0.00E+00") are not handled: no caller
// needs them.
#include <QString>

QString Format(double value, const QString& mask);
QString formatForFile(double value, const QString& mask);

// A text argument that is numeric (IsNumeric: with the point, as values are
// kept) is formatted as its number (Format("25.6", "0") is "26"); any other
// text, and any text with an empty mask, is returned unchanged.
QString Format(const QString& value, const QString& mask);
QString formatForFile(const QString& value, const QString& mask);
