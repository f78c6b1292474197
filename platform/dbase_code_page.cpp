#include "platform/dbase_code_page.h"

#include "platform/text_codec.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>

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

// The name Qt converts a Windows or DOS code page by (numbers as Windows
// gives them: 1251, 20866 for KOI8-R, 28592 for ISO 8859-2, 65001 for UTF-8).
QByteArray nameOfCodePage(int number)
{
    switch (number) {
    case Utf8:
        return "UTF-8";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 10000:
        return "macintosh";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    default:
        break;
    }
    if (number >= Latin1 && number <= Latin1 + 15) {
        return "ISO-8859-" + QByteArray::number(number - Latin1 + 1);
    }
    if (number == 874 || (number >= 1250 && number <= 1258)) {
        return "windows-" + QByteArray::number(number);
    }
    return "cp" + QByteArray::number(number); // cp437, cp866, cp932, cp936, cp949, cp950, ...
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
QByteArray nameOfCodePageFile(QByteArrayView file)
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
        return name;
    }
    if (name.startsWith("8859") && name.size() > 4) {
        return "ISO-8859-" + name.sliced(4);
    }
    return nameOfCodePage(name.toInt());
}

QByteArray nameOfLanguageDriver(quint8 id)
{
    const auto driver = std::find_if(std::begin(LanguageDrivers), std::end(LanguageDrivers),
        [id](const LanguageDriver& d) { return d.id == id; });
    return driver == std::end(LanguageDrivers) ? QByteArray() : nameOfCodePage(driver->codePage);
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

} // namespace

DBaseCodePage::DBaseCodePage(QByteArrayView codePageFile, quint8 languageDriver)
{
    for (const QByteArray& name :
        { nameOfCodePageFile(codePageFile), nameOfLanguageDriver(languageDriver) }) {
        if (name.isEmpty()) {
            continue;
        }
        QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
        if (!decoder.isValid()) {
            continue; // a page this system has no converter for
        }
        if (!readByDecodeText(decoder)) {
            m_decoder.emplace(std::move(decoder));
        }
        return;
    }
}

QString DBaseCodePage::decode(QByteArrayView bytes) const
{
    if (!m_decoder) {
        return decodeText(bytes.toByteArray());
    }
    return m_decoder->decode(bytes);
}
