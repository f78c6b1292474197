/*
 * Checks Format, which writes a value through a mask, and formatForFile, its locale-free
 * counterpart, against exact texts. A 0 placeholder shows a digit even for a zero, and a # shows
 * only a needed one. A comma between placeholders groups thousands, each comma just before the
 * point or the end divides by a thousand, and % multiplies by a hundred. Other characters, escaped
 * ones and quoted text are copied as they stand. Rounding goes half away from zero on the decimal
 * value, and text that reads as a number is formatted as that number.
 */
#include "platform/vb_format.h"
#include "tests/support/default_locale.h"
#include "tests/support/korvel_test.h"

using VbFormat = KorvelTest;

// Each row traces one rule. 2.675 is stored as a double just below 2.675, yet it must give 2.68,
// so the rounding works on the decimal value. At one decimal, 0.045 stays 0.0 and 0.05 gives 0.1.
TEST_F(VbFormat, MasksOfTheProgram)
{
    // Under "0,,.0", 1234567 is divided by a million to 1.234567 and shows as 1.2. A zero under
    // "#" or "###,###,###" shows no digit at all, so the result is empty.
    const struct {
        const char* name;
        double value;
        const char* mask;
        const char* expected;
    } rows[] = {
        { "half away from zero", 2.5, "0", "3" },
        { "negative half away from zero", -2.5, "0", "-3" },
        { "negative rounding to zero keeps its sign", -0.4, "0", "-0" },
        { "negative zero is zero", -0.0, "0", "0" },
        { "UTM coordinate", 612345.5, "0", "612346" },
        { "one decimal", 4567890.25, "0.0", "4567890.3" },
        { "two decimals pad", 1.5, "0.00", "1.50" },
        { "decimal value, not binary", 2.675, "0.00", "2.68" },
        { "three decimals", -96.1234567, "0.000", "-96.123" },
        { "four decimals", 45.5, "0.0000", "45.5000" },
        { "six decimals", 45.123456789, "0.000000", "45.123457" },
        { "small negative keeps sign", -0.004, "0.00", "-0.00" },
        { "carry into a new digit", 9.999, "0.00", "10.00" },
        { "two zero placeholders", 5, "00", "05" },
        { "zero padded with decimal", 5.25, "00.0", "05.3" },
        { "more digits than placeholders", 12345, "00", "12345" },
        { "grouped", 1234567, "#,##0", "1,234,567" },
        { "grouped small", 12, "#,##0", "12" },
        { "grouped zero", 0, "#,##0", "0" },
        { "grouped bytes", 1234567, "###,###,###", "1,234,567" },
        { "grouped bytes of zero", 0, "###,###,###", "" },
        { "grouped beyond the placeholders", 1234567890123.0, "###,###,###", "1,234,567,890,123" },
        { "grouped negative", -1234.5, "#,##0", "-1,235" },
        { "hashes of zero", 0, "##0", "0" },
        { "hashes of fraction", 0.25, "##0.00", "0.25" },
        { "area", 1234567.891, "###,###,##0.00", "1,234,567.89" },
        { "area below one", 0.5, "###,###,##0.00", "0.50" },
        { "percent", 0.256, "0.0%", "25.6%" },
        { "percent whole", 1, "0.0%", "100.0%" },
        { "optional decimal kept", 66.66666, "0.0#", "66.67" },
        { "optional decimal dropped", 12.5, "0.0#", "12.5" },
        { "optional decimal of whole", 100, "0.0#", "100.0" },
        { "only hashes", 3, "#.##", "3." },
        { "only hashes below one", 0.5, "#.##", ".5" },
        { "no whole placeholders", 1.5, ".00", "1.50" },
        { "hash of zero", 0, "#", "" },
        { "scaled by thousands", 1234567, "0,", "1235" },
        { "scaled by millions", 1234567, "0,,.0", "1.2" },
        { "literal text", 25, "0 ha", "25 ha" },
        { "escaped and quoted literals", 7, "\\#0\" m\"", "#7 m" },
        { "literal between digits", 1234, "00-00", "12-34" },
        { "negative with literal prefix", -5, "$0", "-$5" },
        { "large value", 1e20, "0", "100000000000000000000" },
        { "tiny value", 1e-20, "0.00", "0.00" },
        { "rounding at the last kept digit", 0.045, "0.0", "0.0" },
        { "rounding up from five", 0.05, "0.0", "0.1" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(Format(row.value, QString::fromLatin1(row.mask)), row.expected) << row.name;
}

// The integer, 16-bit, float and C-string overloads must agree with the double rows; 2.5f is exact
// in a float and so rounds half away from zero to 3.
TEST_F(VbFormat, WholeNumbersAndTextLiteralsAreTakenAsTheyCome)
{
    EXPECT_EQ(Format(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(Format(qint16(5), "00"), "05");
    EXPECT_EQ(Format(2.5f, "0"), "3");
    EXPECT_EQ(Format("25.6", "0"), "26");
}

// Without a mask the value is written as general text, which takes an exponent for 1e20.
TEST_F(VbFormat, EmptyMaskGivesGeneralText)
{
    EXPECT_EQ(Format(2.50, ""), "2.5");
    EXPECT_EQ(Format(1e20, ""), "1E+20");
}

// Text is trimmed and formatted as its number only when it reads as one with a point. "abc", the
// empty text and "1,5" come back unchanged, and an empty mask keeps the trailing zero of "25.60".
TEST_F(VbFormat, NumericTextIsFormattedAsItsNumber)
{
    EXPECT_EQ(Format(QStringLiteral("25.6"), "0"), "26");
    EXPECT_EQ(Format(QStringLiteral(" 30 "), "0"), "30");
    EXPECT_EQ(Format(QStringLiteral("2.5"), "0.00"), "2.50");
    EXPECT_EQ(Format(QStringLiteral("abc"), "0"), "abc");
    EXPECT_EQ(Format(QStringLiteral(""), "0"), "");
    EXPECT_EQ(Format(QStringLiteral("1,5"), "0"), "1,5");
    EXPECT_EQ(Format(QStringLiteral("25.60"), ""), "25.60");
}

// A shown number takes the decimal point and the thousands separator of the
// user's locale; the mask's literal text, and every number for a file, keep
// theirs.
TEST_F(VbFormat, ShownNumbersTakeTheUserSeparatorsAndFileNumbersThePoint)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    const QLocale french(QLocale::French, QLocale::France);
    // The rows hold references to the locales above, which outlive them. The shown text is a
    // QString so that it can carry the Swiss and French group characters.
    const struct {
        const char* name;
        const QLocale& locale;
        double value;
        const char* mask;
        QString shown;
        const char* file;
    } rows[] = {
        { "bar readout", german, 30.4412, "0.0#", "30,44", "30.44" },
        { "grouped area", german, 1234567.891, "###,###,##0.00", "1.234.567,89", "1,234,567.89" },
        { "a later point is literal text", german, 1.25, "0.0.", "1,3.", "1.3." },
        { "quoted literal", german, 1.5, "0.00\" (a.b,c)\"", "1,50 (a.b,c)", "1.50 (a.b,c)" },
        { "escaped literals", german, 12, "0\\.0\\,", "1.2,", "1.2," },
        { "empty mask: general text", german, 2.5, "", "2,5", "2.5" },
        { "Swiss apostrophe group", swiss, -1234.5, "#,##0.00", QString::fromUtf8("-1\u2019234.50"),
            "-1,234.50" },
        { "French narrow blank group", french, 1234.5, "#,##0.0", QString::fromUtf8("1\u202F234,5"),
            "1,234.5" },
    };
    for (const auto& row : rows) {
        // The row's locale becomes the user's before both calls, and formatForFile must still give
        // the point and comma.
        const DefaultLocale user(row.locale);
        const QString mask = QString::fromUtf8(row.mask);
        EXPECT_EQ(Format(row.value, mask), row.shown) << row.name;
        EXPECT_EQ(formatForFile(row.value, mask), row.file) << row.name;
    }
    const DefaultLocale user(german);
    // Under German, "25.6" is still read with its point as 25.6, not 256, and only the result
    // takes the comma.
    EXPECT_EQ(Format(QStringLiteral("25.6"), "0.0"), "25,6") << "a stored value is read with its point";
    EXPECT_EQ(formatForFile(QStringLiteral("25.6"), "0.00"), "25.60");
}
