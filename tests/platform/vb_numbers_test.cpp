/*
 * Checks the number conversions the program relies on. CByte, CInt and CLng round half to even and
 * raise error 6 past their range, while the InRange forms give nullopt instead. roundHalfEven is
 * compared bit for bit with a floor-based formula under all four floating-point rounding modes.
 * Val reads the longest leading number, while IsNumeric and the text conversions need the whole
 * text to be one, with no locale involved. CStr, Str and shortestShownText write numbers as text,
 * and typedNumberValue reads numbers typed in the user's locale.
 */
#include "platform/vb_numbers.h"
#include "tests/platform/raised_error.h"
#include "tests/support/default_locale.h"
#include "tests/support/korvel_test.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

using VbNumbers = KorvelTest;

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to the nearer
// whole number. CLng and CInt must agree on every row.
TEST_F(VbNumbers, WholeNumberConversionsRoundHalfToEven)
{
    const struct {
        const char* name;
        double value;
        long expected;
    } rows[] = {
        { "2.5 down to even", 2.5, 2 },
        { "3.5 up to even", 3.5, 4 },
        { "-2.5 toward even", -2.5, -2 },
        { "-3.5 toward even", -3.5, -4 },
        { "0.5 to zero", 0.5, 0 },
        { "below half", 2.4999999, 2 },
        { "above half", 2.5000001, 3 },
        { "negative above half", -2.6, -3 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLng(row.value), row.expected);
        EXPECT_EQ(CInt(row.value), row.expected);
    }
    EXPECT_EQ(CByte(2.5), 2);
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(CByte(-0.5), 0); // rounds to zero before the range test
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
}

// The range test runs after rounding: 32767.4 fits CInt, but 32767.5 rounds to 32768 and raises 6.
TEST_F(VbNumbers, WholeNumberConversionsOverflowAtTheirRangeEdges)
{
    EXPECT_EQ(CByte(255.0), 255);
    EXPECT_EQ(raisedError([] { CByte(255.5); }), 6); // 256 after rounding
    EXPECT_EQ(raisedError([] { CByte(-0.6); }), 6);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(raisedError([] { CInt(32767.5); }), 6);
    EXPECT_EQ(CInt(-32768.5), -32768); // the even neighbour is in range
    EXPECT_EQ(raisedError([] { CInt(-32769.0); }), 6);
    EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<qint32>::min());
    // 2147483647.5 ties between 2147483647 and 2147483648, and the even 2147483648 is out of
    // range.
    EXPECT_EQ(raisedError([] { CLng(2147483647.5); }), 6);
    // A NaN or an infinity has no whole value and also raises 6. CSng raises past the float range,
    // which 1e39 exceeds and 1e38 does not.
    EXPECT_EQ(raisedError([] { CLng(std::nan("")); }), 6);
    EXPECT_EQ(raisedError([] { CInt(std::numeric_limits<double>::infinity()); }), 6);
    EXPECT_EQ(raisedError([] { CSng(1e39); }), 6);
    EXPECT_FLOAT_EQ(CSng(1e38), 1e38f);
}

TEST_F(VbNumbers, InRangeConversionsGiveNothingWhereTheOthersOverflow)
{
    EXPECT_EQ(CIntInRange(-32768.5), std::optional<qint16>(-32768));
    EXPECT_EQ(CIntInRange(32767.5), std::nullopt);
    EXPECT_EQ(CLngInRange(2147483646.5), std::optional<qint32>(2147483646));
    EXPECT_EQ(CLngInRange(2147483647.5), std::nullopt);
    EXPECT_EQ(CLngInRange(std::nan("")), std::nullopt);
}

// roundHalfEven returns a double, so it has no range to leave: 1e300 and infinities pass through,
// and -0.4 gives a zero that keeps its minus sign.
TEST_F(VbNumbers, RoundHalfEvenKeepsTheSignOfAZeroAndHasNoRange)
{
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_TRUE(std::signbit(roundHalfEven(-0.4)));
    EXPECT_FALSE(std::signbit(roundHalfEven(0.5)));
    EXPECT_EQ(roundHalfEven(1e300), 1e300);
    EXPECT_TRUE(std::isinf(roundHalfEven(-std::numeric_limits<double>::infinity())));
}

namespace {

// The rounding as it was computed out of line: floor, the exact fraction and
// fmod for the parity of a half's lower neighbour.
double floorFormulaRoundHalfEven(double value)
{
    // For a finite double, the difference from its floor is exact. For -2.5 the floor is -3 and
    // the fraction 0.5, and fmod(-3, 2) is -1, not 0, so the result goes up to -2.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below + 1.0;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) == 0.0))
        rounded = below;
    // copysign puts the input's sign back on a zero result, so -0.4 gives -0.0.
    return std::copysign(rounded, value);
}

} // namespace

TEST_F(VbNumbers, InlineRoundingEqualsTheFloorFormulaBitForBitInEveryRoundingMode)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values cover signed zeros, the smallest subnormal, the edge at 2^52 beyond which doubles
    // hold no fraction, 2^63, the 32-bit limits with their halves, infinities and NaNs.
    std::vector<double> values = { 0.0, -0.0, -0.4, 0.49999999999999994, 5e-324, -1e-300, 0x1p52 - 1.5,
        0x1p52 - 0.5, -0x1p52 + 0.5, 0x1p52, 0x1p52 + 1.0, -0x1p53 - 2.0, 0x1p63, -0x1p63, 1e300, inf, -inf,
        2147483646.5, 2147483647.5, -2147483648.5, -2147483649.5, std::nan(""), -std::nan(""),
        std::numeric_limits<double>::signaling_NaN() };
    // For each k from -40 to 40, the test adds the tie k + 0.5, the doubles just either side of
    // it, and the non-tie k + 0.3.
    for (int k = -40; k <= 40; ++k) {
        const double half = k + 0.5;
        values.insert(values.end(), { half, std::nextafter(half, -inf), std::nextafter(half, inf), k + 0.3 });
    }
    // The result must not change with the current rounding mode, so every value is checked under
    // each mode.
    for (const int mode : { FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO }) {
        std::fesetround(mode);
        for (const double value : values) {
            SCOPED_TRACE(testing::Message() << value << " in rounding mode " << mode);
            const double expected = floorFormulaRoundHalfEven(value);
            // Comparing bit patterns makes +0.0 in place of -0.0 fail, and lets two NaNs match
            // when their bits do.
            EXPECT_EQ(std::bit_cast<quint64>(roundHalfEven(value)), std::bit_cast<quint64>(expected));
            // A NaN fails both comparisons, so it expects nullopt, as does any rounded value
            // outside the 32-bit range.
            const bool inLong = expected >= -2147483648.0 && expected <= 2147483647.0;
            EXPECT_EQ(CLngInRange(value), inLong ? std::optional<qint32>(qint32(expected)) : std::nullopt);
        }
    }
    // The mode is restored to round-to-nearest for the tests that follow.
    std::fesetround(FE_TONEAREST);
}

// Int goes to the next lower whole number, so -2.5 gives -3, while Fix drops the fraction and
// gives -2.
TEST_F(VbNumbers, IntFloorsAndFixTruncates)
{
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Fix(2.9), 2.0);
    EXPECT_EQ(Int(-0.1), -1.0);
}

// Val skips blanks and tabs even inside a number ("1 2 3" is 123) and stops at the first character
// that cannot continue it, such as a second point, a comma or an exponent letter without digits.
// Up to four hex digits form a 16-bit signed value, so &HFFFF is -1, while &H10000 is read as
// 65536. A number too small for a double reads as 0.
TEST_F(VbNumbers, ValReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double expected;
    } rows[] = {
        { "", 0 },
        { "abc", 0 },
        { "12abc", 12 },
        { "  42", 42 },
        { "1 2 3", 123 },
        { "\t-1 5", -15 },
        { "- 3", -3 },
        { "+7", 7 },
        { "1.5.3", 1.5 },
        { ".5", 0.5 },
        { "-.25", -0.25 },
        { "1,000", 1 },
        { "2.5E3", 2500 },
        { "2.5d-1", 0.25 },
        { "1 e 2", 100 },
        { "3e", 3 },
        { "3e+", 3 },
        { "3ex", 3 },
        { "&HFF", 255 },
        { "&hff", 255 },
        { "&HFFFF", -1 },
        { "&H8000", -32768 },
        { "&H10000", 65536 },
        { "&HFFFFFFFF", -1 },
        { "&O17", 15 },
        { "&O8", 0 },
        { "&H", 0 },
        { "&HG1", 0 },
        { "--5", 0 },
        { "1\r2", 1 }, // a carriage return is no blank to Val
        { "123456789012345678901234567890", 123456789012345678901234567890.0 },
        { "1e-400", 0 },
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(row.text)), row.expected) << row.text;

    // Numbers of more digits than a Double holds read as their whole text:
    // the digits beyond the first hundreds still count for the rounding.
    const QString zeros(1000, u'0');
    // 9007199254740993 is 2^53 + 1, half-way between the doubles 2^53 and 2^53 + 2. Followed only
    // by zeros, the tie goes to the even 2^53; the final 1 puts the value above half, so it rounds
    // up.
    const struct {
        QString text;
        double expected;
    } longRows[] = {
        { "1" + zeros + "e-1000", 1.0 },
        { "0." + zeros + "25e1001", 2.5 },
        { "-0." + zeros + "1", -0.0 },
        // Half-way between two Doubles, a last digit 1000 places on decides.
        { "9007199254740993." + zeros, 9007199254740992.0 },
        { "9007199254740993." + zeros + "1", 9007199254740994.0 },
    };
    for (const auto& row : longRows)
        EXPECT_EQ(Val(row.text), row.expected) << row.text.left(20).toStdString();
}

// Text past a double, such as 1E400 or a 401-digit whole number, and hex past 32 bits raise 6
// instead of giving a value.
TEST_F(VbNumbers, ValOverflowsBeyondDoubleAndLong)
{
    EXPECT_EQ(raisedError([] { Val("1E400"); }), 6);
    EXPECT_EQ(raisedError([] { Val("&H100000000"); }), 6);
    EXPECT_EQ(raisedError([] { Val("1" + QString(400, u'0')); }), 6);
}

// Unlike Val, IsNumeric needs the whole trimmed text to be one number. Inner blanks, a comma,
// trailing letters, a lone sign or point, an exponent without digits and a value past a double all
// make it false.
TEST_F(VbNumbers, IsNumericFollowsTheRuntimeWithoutLocale)
{
    const char* numeric[] = { "0", " 12 ", "-3", "+3", "1.", ".5", "-.5", "1e5", "1E-5", "2.5D+2", "&HFF",
        "&O17", "\t7\t", "007" };
    for (const char* text : numeric)
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(text))) << text;
    const char* notNumeric[] = { "", " ", ".", "-", "+", "1e", "1e+", "12abc", "1,000", "1 2", "$5", "- 5",
        "&H", "&O9", "1.2.3", "True", "1E400", "0x10" };
    for (const char* text : notNumeric)
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(text))) << text;
}

// The text conversions need the whole text to be a number, then round and range-check as the
// numeric forms do. So " 3.5 " gives 4, and "256" raises 6 for CByte, while the empty text and
// "12abc" raise 13.
TEST_F(VbNumbers, TextConversionsRoundOrRaise)
{
    EXPECT_EQ(CInt("2.5"), 2);
    EXPECT_EQ(CInt(" 3.5 "), 4);
    EXPECT_EQ(CByte("255"), 255);
    EXPECT_EQ(CLng("&HFFFF"), -1);
    EXPECT_DOUBLE_EQ(CDbl("6378137.0"), 6378137.0);
    EXPECT_FLOAT_EQ(CSng("298.257"), 298.257f);
    EXPECT_EQ(raisedError([] { CByte("256"); }), 6);
    EXPECT_EQ(raisedError([] { CInt("40000"); }), 6);
    EXPECT_EQ(raisedError([] { CDbl("1E400"); }), 6);
    EXPECT_EQ(raisedError([] { CSng("1E39"); }), 6);
    EXPECT_EQ(raisedError([] { CInt(""); }), 13);
    EXPECT_EQ(raisedError([] { CInt("12abc"); }), 13);
    EXPECT_EQ(raisedError([] { CDbl("1,5"); }), 13); // never the locale's comma
}

// CBool takes True and False in any letter case, with blanks around them. Numeric text is false
// only when it is zero, so 0.5 is true.
TEST_F(VbNumbers, TextToBoolean)
{
    EXPECT_TRUE(CBool("True"));
    EXPECT_TRUE(CBool(" tRUE "));
    EXPECT_FALSE(CBool("FALSE"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_TRUE(CBool("0.5"));
    EXPECT_EQ(raisedError([] { CBool("yes"); }), 13);
    EXPECT_EQ(raisedError([] { CBool(""); }), 13);
}

// CStr writes at most 15 significant digits, so 0.1 + 0.2 gives 0.3. It uses an exponent of at
// least two digits from 1E+15 up and below 0.00001.
TEST_F(VbNumbers, GeneralTextOfDoubles)
{
    const struct {
        double value;
        const char* expected;
    } rows[] = {
        { 0.5, "0.5" },
        { -0.5, "-0.5" },
        { 12, "12" },
        { -0.0, "0" },
        { 1e20, "1E+20" },
        { 1.5e-7, "1.5E-07" },
        { 0.00001, "0.00001" },
        { 0.0000099, "9.9E-06" },
        { 999999999999999.0, "999999999999999" },
        { 1e15, "1E+15" },
        { 0.1 + 0.2, "0.3" },
        { 1.0 / 3.0, "0.333333333333333" },
        { 123456.789, "123456.789" },
        { -96.12, "-96.12" },
        { 1e100, "1E+100" },
        { 2.5e-300, "2.5E-300" },
        { 6378137.0, "6378137" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(CStr(row.value), row.expected) << row.expected;
}

// The shortest text takes the locale's separator and keeps every digit the
// number needs to read back as itself.
TEST_F(VbNumbers, ShortestShownTextsReadBackAsTheirNumbers)
{
    const DefaultLocale german(QLocale(QLocale::German));
    const struct {
        double value;
        const char* shortest;
    } rows[] = {
        { 2.5, "2,5" },
        { 3, "3" },
        { 0.1 + 0.2, "0,30000000000000004" },
        { 12345678901234567.0, "12345678901234568" },
        { 1e17, "1E+17" },
        { 1.5e-7, "1,5E-07" },
        { -0.0, "0" },
    };
    for (const auto& row : rows) {
        const QString text = shortestShownText(row.value);
        EXPECT_EQ(text, row.shortest);
        EXPECT_EQ(typedNumberValue(text), row.value) << row.shortest;
    }
}

// Singles keep seven significant digits, so 12345678 becomes 1.234568E+07.
TEST_F(VbNumbers, GeneralTextOfSinglesKeepsSevenDigits)
{
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(612345.7f), "612345.7");
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(CStr(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(CStr(-2.5e-6f), "-2.5E-06");
}

TEST_F(VbNumbers, OtherTextForms)
{
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(false), "False");
    EXPECT_EQ(CStr(-17), "-17");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(2.5), " 2.5");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.25f), "-.25");
    EXPECT_EQ(Str(1e20), " 1E+20");
}

// numericValue reads text as IsNumeric does, but gives nullopt instead of raising, even past a
// double.
TEST_F(VbNumbers, NumericValueRefusesQuietly)
{
    EXPECT_EQ(numericValue(" 2.5 "), 2.5);
    EXPECT_EQ(numericValue("&H10"), 16.0);
    EXPECT_EQ(numericValue("1e400"), std::nullopt) << "beyond a Double";
    EXPECT_EQ(numericValue("12,5"), std::nullopt);
    EXPECT_EQ(numericValue(""), std::nullopt);
}

// Typed numbers take the locale's decimal comma besides the point, never a
// thousands separator; the locale-free reading of files stays as it is.
TEST_F(VbNumbers, TypedNumbersInTheUsersLocale)
{
    // Under German and French both "1,000" and "1.000" read as 1, since the point is still a
    // decimal point and neither is taken as a thousands separator. Text with both separators, or
    // with inner blanks, is refused.
    const std::optional<double> none;
    const struct {
        const char* text;
        std::optional<double> comma; // under German and French
        std::optional<double> point; // under C and US English
    } rows[] = { { "0,75", 0.75, none }, { "0.75", 0.75, 0.75 }, { "1.000", 1, 1 }, { "1.000,5", none, none },
        { "1,000,5", none, none }, { "1,000", 1, none }, { " -1,5 ", -1.5, none }, { "+2,5", 2.5, none },
        { "1,5E3", 1500, none }, { "1 000,5", none, none }, { "1,5x", none, none }, { "", none, none } };
    for (const QLocale& locale : { QLocale(QLocale::German), QLocale(QLocale::French), QLocale::c(),
             QLocale(QLocale::English, QLocale::UnitedStates) }) {
        const DefaultLocale typing(locale);
        const bool comma = locale.decimalPoint() == u",";
        for (const auto& row : rows)
            EXPECT_EQ(typedNumberValue(row.text), comma ? row.comma : row.point) << row.text << " " << comma;
        // typedNumberText turns the comma into a point under a comma locale and keeps the blanks;
        // elsewhere the text stays as typed.
        EXPECT_EQ(typedNumberText(" -1,5 "), comma ? " -1.5 " : " -1,5 ");
        EXPECT_FALSE(IsNumeric("0,75")) << "files keep the point";
    }
}
