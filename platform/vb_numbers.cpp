/*
 * Converts between text and numbers as the runtime does. Reading goes through NumberScanner: add
 * takes one character at a time and tracks which part of the number it is in, isWholeNumber tells
 * whether the text ended at a complete number, and value builds the Double from the kept digits
 * and the power of ten. parseWholeNumber, IsNumeric and the C* conversions require the whole
 * trimmed text to be a number and raise TypeMismatch or Overflow; Val reads only a leading number.
 * Writing goes through generalText, and the user-facing forms swap in the locale's decimal
 * separator.
 */
#include "platform/vb_numbers.h"

#include "platform/vb_runtime_errors.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Tells numberFromText which runtime error to raise: Overflow for a number too large, TypeMismatch
// for anything else.
enum class ParseStatus { Ok, NotNumeric, Overflow };

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Accepts letters in either case; a digit not below the radix gives -1, so '8' in radix 8 is
// rejected while 'f' in radix 16 gives 15.
int digitValue(QChar c, int radix)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < radix ? d : -1;
}

// Only space, tab, CR and LF count as blanks; trimmedBlanks strips them from both ends only.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

QStringView trimmedBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Every character left after trimming must be accepted, so " 12 " is 12 but "1 2" is not numeric.
// A text that stops midway, such as "1e", "-" or "&H", fails isWholeNumber.
ParseStatus parseWholeNumber(const QString& text, double& value)
{
    NumberScanner number;
    for (const QChar c : trimmedBlanks(text)) {
        if (!number.add(c))
            return ParseStatus::NotNumeric;
    }
    if (!number.isWholeNumber())
        return ParseStatus::NotNumeric;
    const std::optional<double> read = number.value();
    if (!read)
        return ParseStatus::Overflow;
    value = *read;
    return ParseStatus::Ok;
}

// Empty or blank text leaves the scanner at its start, which isWholeNumber refuses, so it raises
// TypeMismatch.
double numberFromText(const QString& text)
{
    double value = 0.0;
    switch (parseWholeNumber(text, value)) {
    case ParseStatus::Ok:
        return value;
    case ParseStatus::Overflow:
        raiseRuntimeError(RuntimeError::Overflow);
    case ParseStatus::NotNumeric:
        break;
    }
    raiseRuntimeError(RuntimeError::TypeMismatch);
}

// Significant digits that ask for the fewest that read back as the number.
constexpr int ShortestDigits = 0;

// The runtime's general form of a number with the given significant digits
// (or ShortestDigits): written out while its decimal exponent lies from -5
// to below `fixedLimit` (the significant digits, for CStr), in exponent form
// beyond.
QString generalText(double value, int significantDigits, bool isSingle, int fixedLimit)
{
    // NaN and the infinities get fixed texts, and zero is "0" whatever its sign.
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // A precision of significantDigits - 1 after the point yields significantDigits digits in all.
    // ShortestDigits asks for the fewest that read back, and the single form rounds through float
    // first.
    char buffer[64];
    const auto written = significantDigits == ShortestDigits
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
        : isSingle
        ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value), std::chars_format::scientific,
            significantDigits - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
    const std::string text(buffer, written.ptr);

    // text is "[-]d.ddd...e[+-]xx"
    const bool negative = text[0] == '-';
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    // Trailing zeros go, so "1.500000e+00" leaves the digits "15".
    const int exponent = std::stoi(text.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // With CStr's limit of 15: 1234.5 (exponent 3) is "1234.5", 0.00001234 (exponent -5) is
    // "0.00001234", 0.000001234 is "1.234E-06", and 1E15 is "1E+15".
    if (exponent >= -5 && exponent < fixedLimit) {
        if (exponent >= 0) {
            const std::size_t integerCount = std::size_t(exponent) + 1;
            if (digits.size() <= integerCount) {
                out += digits + std::string(integerCount - digits.size(), '0');
            } else {
                out.append(digits, 0, integerCount).append(1, '.').append(digits, integerCount);
            }
        } else {
            out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(exponent));
        // The exponent has at least two digits: "E+05", not "E+5".
        out += (magnitude.size() < 2 ? "0" : "") + magnitude;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Str puts a blank where a plus sign would stand and drops the zero before the point: 0.5 gives "
// .5", -0.5 gives "-.5", 12 gives " 12".
QString withSignBlank(const QString& text)
{
    if (text.startsWith(u"0."))
        return u' ' + text.mid(1);
    if (text.startsWith(u"-0."))
        return u'-' + text.mid(2);
    return text.startsWith(u'-') ? text : u' ' + text;
}

} // namespace

namespace {

// Significant digits kept of a long number: 767 decide the rounding of any
// Double; one more that is not 0 stands for all the digits dropped.
constexpr std::size_t kKeptDigits = 800;
// Powers of ten beyond any Double, however many digits stand before them.
constexpr qint64 kFarPower = qint64(1) << 24;
// Digits and powers of ten a Double holds exactly (10^15 < 2^53, 5^22 <
// 2^53): a number within them is one multiplication or division, rounded
// once, and so exactly as from_chars rounds it (Clinger, "How to read
// floating point numbers accurately", PLDI 1990).
constexpr std::size_t kExactDigits = 15;
// Indexed by the power itself, from 0 to kLastExactPower.
constexpr double kExactPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
    1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
constexpr qint64 kLastExactPower = 22;

// E and D, in either case, start the exponent.
bool isExponentMark(QChar c) { return QStringView(u"EeDd").contains(c); }

} // namespace

// The number is m_significant read as a whole number times ten to the m_scale. Each digit after
// the point lowers the scale by one, leading zeros included; digits beyond the kept ones raise it
// only before the point. Example "0.0250": the second zero makes the scale -1, then "2", "5" and
// "0" give "250" and scale -4, which is 0.025. m_mantissa holds only the first 15 significant
// digits, for the fast path of value.
void NumberScanner::addMantissaDigit(QChar c, bool fraction)
{
    m_mantissaDigits = true;
    if (m_significant.empty() && c == u'0') {
        // A leading 0 says nothing but, after the point, where the digits stand.
        m_scale -= fraction ? 1 : 0;
    } else if (m_significant.size() < kKeptDigits) {
        m_significant += char(c.unicode());
        m_scale -= fraction ? 1 : 0;
        if (m_significant.size() <= kExactDigits) {
            m_mantissa = m_mantissa * 10 + quint64(c.unicode() - u'0');
        }
    } else {
        m_scale += fraction ? 0 : 1;
        m_droppedNonZero = m_droppedNonZero || c != u'0';
    }
}

// A character that fits no part moves the scanner to Ended, and every later character is then
// refused. A sign is taken only first, an exponent mark only after an integer digit or after a
// point that follows some digit (".e5" is refused), and a second point is refused.
bool NumberScanner::add(QChar c)
{
    switch (m_part) {
    case Part::Start:
        if (c == u'&') {
            m_part = Part::Ampersand;
            return true;
        }
        if (c == u'+' || c == u'-') {
            m_negative = c == u'-';
            m_part = Part::Sign;
            return true;
        }
        [[fallthrough]];
    case Part::Sign:
    case Part::Integer:
        if (isAsciiDigit(c)) {
            addMantissaDigit(c, false);
            m_part = Part::Integer;
            return true;
        }
        if (c == u'.') {
            m_part = Part::Fraction;
            return true;
        }
        if (m_part == Part::Integer && isExponentMark(c)) {
            m_part = Part::ExponentMark;
            return true;
        }
        break;
    case Part::Fraction:
        if (isAsciiDigit(c)) {
            addMantissaDigit(c, true);
            return true;
        }
        if (m_mantissaDigits && isExponentMark(c)) {
            m_part = Part::ExponentMark;
            return true;
        }
        break;
    case Part::ExponentMark:
        if (c == u'+' || c == u'-') {
            m_negativeExponent = c == u'-';
            m_part = Part::ExponentSign;
            return true;
        }
        [[fallthrough]];
    case Part::ExponentSign:
    case Part::Exponent:
        if (isAsciiDigit(c)) {
            m_exponentDigits = true;
            // Once the exponent reaches 100000 it stops growing; that is already beyond any
            // Double.
            if (m_exponent < 100000)
                m_exponent = m_exponent * 10 + (c.unicode() - u'0');
            m_part = Part::Exponent;
            return true;
        }
        break;
    case Part::Ampersand:
        // "&H" reads hexadecimal and "&O" octal; any other letter after "&" is refused.
        m_radix = c.toUpper() == u'H' ? 16 : c.toUpper() == u'O' ? 8 : 0;
        if (m_radix != 0) {
            m_part = Part::Radix;
            return true;
        }
        break;
    case Part::Radix:
        if (const int d = digitValue(c, m_radix); d >= 0) {
            m_radixDigits = true;
            // The value stops growing once it passes 32 bits, which is enough for value to report
            // overflow.
            if (m_radixValue <= 0xFFFFFFFFull)
                m_radixValue = m_radixValue * quint64(m_radix) + quint64(d);
            return true;
        }
        break;
    case Part::Ended:
        break;
    }
    m_part = Part::Ended;
    return false;
}

// Works as add for each character, but once the kept digits are full a run of digits is only
// counted, so that a huge run costs no per-character state changes. Returns false at the first
// refused character.
bool NumberScanner::add(QStringView characters)
{
    for (qsizetype i = 0; i < characters.size();) {
        const bool mantissa = m_part == Part::Integer || m_part == Part::Fraction;
        if (mantissa && m_significant.size() >= kKeptDigits) {
            // The digits after those kept, a wrong file's gigabyte of them:
            // they only count (before the point) and tell whether one is not 0.
            const qsizetype start = i;
            bool nonZero = false;
            for (; i < characters.size() && isAsciiDigit(characters[i]); ++i) {
                nonZero = nonZero || characters[i] != u'0';
            }
            // Matches addMantissaDigit: dropped digits raise the scale only before the point.
            m_scale += m_part == Part::Integer ? i - start : 0;
            m_droppedNonZero = m_droppedNonZero || nonZero;
            if (i == characters.size()) {
                break;
            }
        }
        if (!add(characters[i])) {
            return false;
        }
        ++i;
    }
    return true;
}

// A number is complete after integer or exponent digits, after a point that follows some digit
// ("5." but not "."), or after at least one radix digit; a sign, an exponent mark without digits,
// or Ended is not.
bool NumberScanner::isWholeNumber() const
{
    switch (m_part) {
    case Part::Integer:
    case Part::Exponent:
        return true;
    case Part::Fraction:
        return m_mantissaDigits;
    case Part::Radix:
        return m_radixDigits;
    default:
        return false;
    }
}

// Radix literals up to 16 bits are read as a signed 16-bit value and up to 32 bits as a signed
// 32-bit one: "&HFFFF" is -1, "&H10000" is 65536, and "&HFFFFFFFF" is -1.
std::optional<double> NumberScanner::value() const
{
    if (m_radix != 0) {
        // Up to 16 bits an Integer, up to 32 a Long, as the runtime's literals.
        if (m_radixValue > 0xFFFFFFFFull)
            return std::nullopt;
        if (m_radixValue <= 0xFFFF)
            return static_cast<qint16>(static_cast<quint16>(m_radixValue));
        return static_cast<qint32>(static_cast<quint32>(m_radixValue));
    }
    // No mantissa digits (Val of "abc") reads as 0; all-zero digits give zero with the sign, so
    // "-0" is -0.0.
    if (!m_mantissaDigits)
        return 0.0;
    const double zero = m_negative ? -0.0 : 0.0;
    if (m_significant.empty())
        return zero;
    const long long exponent = m_exponentDigits ? (m_negativeExponent ? -m_exponent : m_exponent) : 0;
    qint64 power = m_scale + exponent;
    // Fast path: "12.5" is mantissa 125 with power -1, one division, 125 / 10.
    if (m_significant.size() <= kExactDigits && power >= -kLastExactPower && power <= kLastExactPower) {
        const double mantissa = double(m_mantissa);
        const double magnitude
            = power >= 0 ? mantissa * kExactPowers[power] : mantissa / kExactPowers[-power];
        return m_negative ? -magnitude : magnitude;
    }
    // The digits dropped count as one more digit that is not 0, so the
    // value rounds as the whole text would.
    std::string digits = m_significant;
    // The extra '1' stands one place past the kept digits, so power drops by one to keep the
    // value; it only tips the rounding.
    if (m_droppedNonZero) {
        digits += '1';
        --power;
    }
    digits += 'e';
    // The clamp keeps the exponent text short; a power past kFarPower is out of range either way.
    digits += std::to_string(std::clamp(power, -kFarPower, kFarPower));
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Too large overflows; too small is zero, as the runtime reads it.
        if (qint64(m_significant.size()) + m_scale + exponent > 0)
            return std::nullopt;
        return zero;
    }
    return m_negative ? -value : value;
}

double NumberScanner::wholeValue() const
{
    if (!isWholeNumber())
        raiseRuntimeError(RuntimeError::TypeMismatch);
    const std::optional<double> number = value();
    if (!number)
        raiseRuntimeError(RuntimeError::Overflow);
    return *number;
}

void raiseConversionOverflow() { raiseRuntimeError(RuntimeError::Overflow); }

// Only a finite Double that becomes an infinite float overflows; NaN and the infinities pass
// through.
float CSng(double value)
{
    if (std::isfinite(value) && std::isinf(static_cast<float>(value)))
        raiseRuntimeError(RuntimeError::Overflow);
    return static_cast<float>(value);
}

// Int rounds down and Fix toward zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// Space, tab and LF are skipped anywhere (CR is not), and reading stops at the first refused
// character: "1 2 3" is 123, "12abc" is 12, "abc" is 0. Only overflow raises.
double Val(const QString& text)
{
    NumberScanner number;
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && !number.add(c))
            break;
    }
    const std::optional<double> value = number.value();
    if (!value)
        raiseRuntimeError(RuntimeError::Overflow);
    return *value;
}

// Accepts "." as the decimal point whatever the locale; an overflowing number counts as not
// numeric.
bool IsNumeric(const QString& text)
{
    double value = 0.0;
    return parseWholeNumber(text, value) == ParseStatus::Ok;
}

// "True" and "False" in any case are taken as words; any other text must be a number, nonzero
// being true.
bool CBool(const QString& text)
{
    const QStringView word = trimmedBlanks(text);
    if (word.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return numberFromText(text) != 0.0;
}

quint8 CByte(const QString& text) { return CByte(numberFromText(text)); }
qint16 CInt(const QString& text) { return CInt(numberFromText(text)); }
qint32 CLng(const QString& text) { return CLng(numberFromText(text)); }
float CSng(const QString& text) { return CSng(numberFromText(text)); }
double CDbl(const QString& text) { return numberFromText(text); }

// A Double keeps 15 significant digits and stays written out below 1E15; a Single keeps 7, below
// 1E7.
QString CStr(double value) { return generalText(value, 15, false, 15); }
QString CStr(float value) { return generalText(value, 7, true, 7); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
QString CStr(int value) { return QString::number(value); }
QString CStr(unsigned int value) { return QString::number(value); }
QString CStr(long value) { return QString::number(value); }
QString CStr(long long value) { return QString::number(value); }

QString Str(double value) { return withSignBlank(CStr(value)); }
QString Str(float value) { return withSignBlank(CStr(value)); }
QString Str(int value) { return withSignBlank(CStr(value)); }
QString Str(long value) { return withSignBlank(CStr(value)); }
QString Str(long long value) { return withSignBlank(CStr(value)); }

namespace {

// Replaces each "."; the general number text has at most one.
QString withUserSeparator(QString pointText)
{
    return pointText.replace(u'.', QLocale().decimalPoint());
}

} // namespace

QString shownText(double value) { return withUserSeparator(CStr(value)); }
QString shownText(float value) { return withUserSeparator(CStr(value)); }

// The shortest digits that read back, written out for decimal exponents from -5 through 16.
QString shortestShownText(double value)
{
    // A Double has at most 17 significant digits: every whole number below
    // 1E17 is written out.
    constexpr int roundTripDigits = 17;
    return withUserSeparator(generalText(value, ShortestDigits, false, roundTripDigits));
}

// Returns nothing where CDbl would raise, for text that is not numeric or overflows.
std::optional<double> numericValue(const QString& text)
{
    if (!IsNumeric(text)) {
        return std::nullopt;
    }
    try {
        return CDbl(text);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// In a locale with ",": "3,5" becomes "3.5"; "1,234,5" and "1.234,5" stay as they are, and so does
// any result that is not numeric.
QString typedNumberText(const QString& text)
{
    const QString separator = QLocale().decimalPoint();
    // With a point beside the separator, or two separators, one of them
    // would have to be a thousands separator.
    if (separator.isEmpty() || separator == u"." || text.count(separator) != 1 || text.contains(u'.')) {
        return text;
    }
    QString pointed = text;
    pointed.replace(separator, QStringLiteral("."));
    return IsNumeric(pointed) ? pointed : text;
}

std::optional<double> typedNumberValue(const QString& text)
{
    return numericValue(typedNumberText(text));
}
