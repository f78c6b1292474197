#include "platform/dbase_code_page.h"

#include "platform/text_codec.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>
#include <span>

namespace {

// The published table of dBASE language drivers (dBASE IV and later,
// FoxPro, and the ANSI driver 0x57 of ESRI's writers): the driver byte and
// the code page it stands for. Drivers of the same page for other national
// sort orders share its number.
struct LanguageDriver
{
    quint8 id;
    int codePage;
};
// clang-format off
constexpr LanguageDriver LanguageDrivers[] = {
    { 0x01, 437 }, { 0x02, 850 }, { 0x03, 1252 }, { 0x04, 10000 }, { 0x08, 865 }, { 0x09, 437 },
    { 0x0A, 850 }, { 0x0B, 437 }, { 0x0D, 437 }, { 0x0E, 850 }, { 0x0F, 437 }, { 0x10, 850 },
    { 0x11, 437 }, { 0x12, 850 }, { 0x13, 932 }, { 0x14, 850 }, { 0x15, 437 }, { 0x16, 850 },
    { 0x17, 865 }, { 0x18, 437 }, { 0x19, 437 }, { 0x1A, 850 }, { 0x1B, 437 }, { 0x1C, 863 },
    { 0x1D, 850 }, { 0x1F, 852 }, { 0x22, 852 }, { 0x23, 852 }, { 0x24, 860 }, { 0x25, 850 },
    { 0x26, 866 }, { 0x37, 850 }, { 0x40, 852 }, { 0x4D, 936 }, { 0x4E, 949 }, { 0x4F, 950 },
    { 0x50, 874 }, { 0x57, 1252 }, { 0x58, 1252 }, { 0x59, 1252 }, { 0x64, 852 }, { 0x65, 866 },
    { 0x66, 865 }, { 0x67, 861 }, { 0x68, 895 }, { 0x69, 620 }, { 0x6A, 737 }, { 0x6B, 857 },
    { 0x6C, 863 }, { 0x78, 950 }, { 0x79, 949 }, { 0x7A, 936 }, { 0x7B, 932 }, { 0x7C, 874 },
    { 0x7D, 1255 }, { 0x7E, 1256 }, { 0x86, 737 }, { 0x87, 852 }, { 0x88, 857 }, { 0x96, 10007 },
    { 0x97, 10029 }, { 0x98, 10006 }, { 0xC8, 1250 }, { 0xC9, 1251 }, { 0xCA, 1254 }, { 0xCB, 1253 },
    { 0xCC, 1257 },
};
// clang-format on

constexpr int Latin1 = 28591;
constexpr int Utf8 = 65001;

// A byte whose character in Microsoft's table of a page differs from the
// table Qt holds under the page's name.
struct MicrosoftByte
{
    quint8 byte;
    char16_t character;
};

// The DOS pages. ICU holds only IBM's tables of them (ibm-437_P100-1995,
// ...), which differ from Microsoft's, the ones Windows writers convert
// through, in a few bytes: IBM's rotate the controls 0x1A, 0x1C and 0x7F
// (to U+001C, U+007F and U+001A) where Microsoft's keep them; IBM's 437 and
// its Nordic, Portuguese, Icelandic, Hebrew and Canadian-French siblings
// read 0xE6 as the Greek mu U+03BC, Microsoft's as the micro sign U+00B5;
// IBM's 852 leaves 0xAA undefined, Microsoft's reads the not sign U+00AC;
// IBM's Greek 869 reads 0x88 as the Greek ano teleia and 0xEF as the acute
// accent where Microsoft's read the middle dot U+00B7 and the tonos U+0384.
constexpr quint8 DosControls[] = { 0x1A, 0x1C, 0x7F };
constexpr MicrosoftByte DosMicroSign[] = { { 0xE6, 0x00B5 } };
constexpr MicrosoftByte Dos852[] = { { 0xAA, 0x00AC } };
constexpr MicrosoftByte Dos869[] = { { 0x88, 0x00B7 }, { 0xEF, 0x0384 } };

// A page as Qt converts it: its name, and where Microsoft's table departs
// from the one Qt holds under that name.
struct PageName
{
    PageName() = default;
    PageName(QByteArray pageName, bool ibmDos = false, std::span<const MicrosoftByte> bytes = {})
        : name(std::move(pageName))
        , dos(ibmDos)
        , microsoft(bytes)
    {
    }

    QByteArray name;
    bool dos = false; // IBM's table of a DOS page, which rotates 0x1A, 0x1C and 0x7F
    std::span<const MicrosoftByte> microsoft;
};

std::span<const MicrosoftByte> microsoftBytesOfDosPage(int number)
{
    switch (number) {
    case 437:
    case 860:
    case 861:
    case 862:
    case 863:
    case 865:
        return DosMicroSign;
    case 852:
        return Dos852;
    case 869:
        return Dos869;
    default:
        return {};
    }
}

// The page Windows numbers so (1251, 20866 for KOI8-R, 28592 for ISO 8859-2,
// 65001 for UTF-8), by the name under which Qt holds Microsoft's table:
// "windows-949" and "windows-950" are Microsoft's Korean and Traditional
// Chinese pages, where "cp949" and "cp950" would be IBM's, which lack the
// euro sign and most Korean syllables and read parts of Big5 otherwise.
PageName pageOfNumber(int number)
{
    switch (number) {
    case Utf8:
        return { "UTF-8" };
    case 20866:
        return { "KOI8-R" };
    case 21866:
        return { "KOI8-U" };
    case 10000:
        return { "macintosh" };
    case 10006:
        return { "x-mac-greek" };
    case 10007:
        return { "x-mac-cyrillic" };
    case 10029:
        return { "x-mac-centraleurroman" };
    case 874: // Thai
    case 932: // Japanese Shift-JIS (ICU: ibm-943_P15A-2003, Microsoft's variant)
    case 936: // Simplified Chinese GBK
    case 949: // Korean Unified Hangul Code
    case 950: // Traditional Chinese Big5
        return { "windows-" + QByteArray::number(number) };
    default:
        break;
    }
    if (number >= Latin1 && number <= Latin1 + 15) {
        return { "ISO-8859-" + QByteArray::number(number - Latin1 + 1) };
    }
    if (number >= 1250 && number <= 1258) {
        return { "windows-" + QByteArray::number(number) };
    }
    const QByteArray name = "cp" + QByteArray::number(number);
    if (number == 437 || (number >= 700 && number < 900)) {
        return { name, true, microsoftBytesOfDosPage(number) };
    }
    return { name };
}

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name a ".cpg" file gives, as Qt knows it. The page is the file's
// first line; a number, bare or after "ANSI", "CP" or "windows", is a
// Windows code page, and ESRI's "88592" is ISO 8859-2. Any other name
// ("KOI8-R", "latin2", "ISO 8859-2", "Big-5") goes to Qt as written, which
// compares names without regard to case, blanks and hyphens.
PageName pageOfCodePageFile(QByteArrayView file)
{
    // Some writers begin the file with a UTF-8 byte-order mark.
    if (file.startsWith("\xEF\xBB\xBF")) {
        file = file.sliced(3);
    }
    const qsizetype lineEnd = file.indexOf('\n');
    QByteArray name = file.first(lineEnd < 0 ? file.size() : lineEnd).toByteArray().trimmed().toLower();
    for (const QByteArrayView prefix : { "ansi", "windows", "cp" }) {
        if (!name.startsWith(prefix)) {
            continue;
        }
        QByteArrayView number = QByteArrayView(name).sliced(prefix.size());
        while (!number.isEmpty() && (number.front() == ' ' || number.front() == '-')) {
            number = number.sliced(1);
        }
        if (isDigits(number)) {
            name = number.toByteArray();
        }
        break;
    }
    if (!isDigits(name) || name.size() > 6) {
        return { name };
    }
    if (name.startsWith("8859") && name.size() > 4) {
        return { "ISO-8859-" + name.sliced(4) };
    }
    return pageOfNumber(name.toInt());
}

PageName pageOfLanguageDriver(quint8 id)
{
    const auto driver = std::find_if(std::begin(LanguageDrivers), std::end(LanguageDrivers),
        [id](const LanguageDriver& d) { return d.id == id; });
    return driver == std::end(LanguageDrivers) ? PageName() : pageOfNumber(driver->codePage);
}

// The pages that decodeText reads already, with its care for UTF-8.
bool readByDecodeText(const QStringDecoder& decoder)
{
    const char* name = decoder.name();
    if (!name) {
        return false;
    }
    const std::optional<QStringConverter::Encoding> builtIn = QStringConverter::encodingForName(name);
    return (builtIn && (*builtIn == QStringConverter::Utf8 || *builtIn == QStringConverter::Latin1))
        || qstricmp(name, "windows-1252") == 0;
}

// The characters of a page of one byte a character, as `page` names it,
// or nothing when some byte does not make one character alone (the lead
// bytes of the East Asian pages, the pages of two bytes a character).
std::optional<std::array<char16_t, 256>> singleByteTable(QStringDecoder& decoder, const PageName& page)
{
    std::array<char16_t, 256> table {};
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        const QString character = decoder.decode(QByteArrayView(&one, 1));
        if (character.size() != 1) {
            return std::nullopt;
        }
        table[std::size_t(byte)] = character.front().unicode();
    }
    if (page.dos) {
        for (const quint8 control : DosControls) {
            table[control] = control;
        }
    }
    for (const MicrosoftByte& fix : page.microsoft) {
        table[fix.byte] = fix.character;
    }
    return table;
}

// The length of the UTF-8 character that `lead` begins; 0 when it begins none.
qsizetype utf8Length(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// How many bytes at the end of `bytes` begin a UTF-8 character that they
// do not finish: 0 when the text ends in a whole character (or in a byte
// that begins none).
qsizetype cutUtf8Tail(QByteArrayView bytes)
{
    const qsizetype reach = std::min<qsizetype>(3, bytes.size());
    for (qsizetype held = 1; held <= reach; ++held) {
        const auto byte = uchar(bytes[bytes.size() - held]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte
        }
        return utf8Length(byte) > held ? held : 0;
    }
    return 0;
}

} // namespace

DBaseCodePage::DBaseCodePage(QByteArrayView codePageFile, quint8 languageDriver)
{
    // Whether the page is taken: not when it is unnamed or a page this
    // system has no converter for.
    const auto take = [this](const PageName& page) {
        if (page.name.isEmpty()) {
            return false;
        }
        QStringDecoder decoder(page.name.constData(), QStringDecoder::Flag::Stateless);
        if (!decoder.isValid()) {
            return false;
        }
        if (readByDecodeText(decoder)) {
            m_utf8 = QStringConverter::encodingForName(decoder.name()) == QStringConverter::Utf8;
        } else if (!(m_table = singleByteTable(decoder, page))) {
            m_decoder.emplace(std::move(decoder));
        }
        return true;
    };
    if (!take(pageOfCodePageFile(codePageFile))) {
        take(pageOfLanguageDriver(languageDriver));
    }
}

QString DBaseCodePage::decode(QByteArrayView bytes) const
{
    if (m_table) {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* character = text.data();
        for (const char byte : bytes) {
            *character++ = QChar((*m_table)[uchar(byte)]);
        }
        return text;
    }
    if (m_decoder) {
        return m_decoder->decode(bytes);
    }
    return decodeUtf8OrWindows1252(bytes);
}

// decodeText's rule, with a UTF-8 character cut by the field's end dropped.
// Bytes before the cut that are valid UTF-8 with some multibyte character
// in them are a UTF-8 text; plain ASCII before a last byte of 0xC2 or
// above is a Windows-1252 text ending in a letter ('Caf' and 0xE9 is
// 'Café'), unless the ".cpg" says UTF-8.
QString DBaseCodePage::decodeUtf8OrWindows1252(QByteArrayView bytes) const
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    if (const qsizetype cut = cutUtf8Tail(bytes)) {
        const QByteArrayView whole = bytes.first(bytes.size() - cut);
        QStringDecoder wholeUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString wholeText = wholeUtf8.decode(whole);
        const bool multibyte = wholeText.size() < whole.size();
        if (!wholeUtf8.hasError() && (m_utf8 || multibyte)) {
            return wholeText;
        }
    }
    return decodeWindows1252(bytes.toByteArray());
}
