#include "platform/text_pieces.h"

#include "platform/text_codec.h"
#include "platform/vb_runtime_errors.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr char kEndOfFileMark = 0x1A;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

qsizetype asciiPrefix(const QByteArray& bytes)
{
    const auto high = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (uchar(c) & 0x80) != 0; });
    return qsizetype(high - bytes.begin());
}

// The bytes at the end that begin a UTF-8 sequence and stop before its
// end, when its first byte stands among the last four; else 0. A decoder
// that reads on waits for the rest, which never comes, where the decoder of
// the whole file finds it missing.
qsizetype unfinishedSequenceBytes(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, bytes.size()); ++back) {
        const auto byte = uchar(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

TextPieces::TextPieces(QIODevice& device, qsizetype pieceBytes)
    : m_device(device)
    , m_pieceBytes(std::max<qsizetype>(1, pieceBytes))
    , m_size(device.size())
{
    m_markStart = endMarkStartBefore(m_size);
    m_end = m_markStart;
}

QByteArray TextPieces::readAt(qint64 offset, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    const qint64 read = m_device.seek(offset) ? m_device.read(bytes.data(), count) : -1;
    if (read < 0) {
        raiseRuntimeError(RuntimeError::DeviceIOError);
    }
    bytes.truncate(read);
    return bytes;
}

// Where an end mark (Ctrl+Z bytes with any CR and LF among and after them)
// starts that stands right before `end`; `end` when none does.
qint64 TextPieces::endMarkStartBefore(qint64 end)
{
    qint64 start = end;
    for (qint64 to = end; to > 0;) {
        const qint64 from = std::max<qint64>(0, to - m_pieceBytes);
        const QByteArray bytes = readAt(from, to - from);
        for (qsizetype i = bytes.size(); i > 0; --i) {
            const char byte = bytes[i - 1];
            if (byte == kEndOfFileMark) {
                start = from + i - 1;
            } else if (!isLineEnd(byte)) {
                return start;
            }
        }
        to = from;
    }
    return start;
}

bool TextPieces::endsInsideLine()
{
    if (m_size == 0 || m_markStart < m_size) {
        return false;
    }
    const QByteArray last = readAt(m_size - 1, 1);
    return !last.isEmpty() && !isLineEnd(last[0]);
}

int TextPieces::cutOffLineNumber()
{
    if (m_cutOffLine) {
        return *m_cutOffLine;
    }
    int line = 0;
    if (endsInsideLine()) {
        // Lines end in CR LF, LF or CR: count the ends, a CR LF once.
        int ends = 0;
        bool afterCarriageReturn = false;
        for (qint64 at = 0; at < m_size; at += m_pieceBytes) {
            for (const char byte : readAt(at, std::min<qint64>(m_pieceBytes, m_size - at))) {
                ends += byte == '\r' || (byte == '\n' && !afterCarriageReturn) ? 1 : 0;
                afterCarriageReturn = byte == '\r';
            }
        }
        line = ends + 1;
    }
    m_cutOffLine = line;
    return line;
}

void TextPieces::leaveOutCutOffLine()
{
    if (!endsInsideLine()) {
        return;
    }
    qint64 wholeEnd = 0;
    for (qint64 to = m_size; to > 0 && wholeEnd == 0;) {
        const qint64 from = std::max<qint64>(0, to - m_pieceBytes);
        const QByteArray bytes = readAt(from, to - from);
        for (qsizetype i = bytes.size(); i > 0; --i) {
            if (isLineEnd(bytes[i - 1])) {
                wholeEnd = from + i;
                break;
            }
        }
        to = from;
    }
    m_end = endMarkStartBefore(wholeEnd);
}

bool TextPieces::isUtf8From(qint64 from)
{
    QStringDecoder check(QStringDecoder::Utf8);
    // The last bytes read, as many as a sequence's first byte may stand
    // back from the end: the last piece may hold fewer.
    QByteArray last;
    for (qint64 at = from; at < m_end; at += m_pieceBytes) {
        const QByteArray bytes = readAt(at, std::min<qint64>(m_pieceBytes, m_end - at));
        // The decoding happens when its result becomes a text.
        const QString text = check.decode(bytes);
        if (check.hasError()) {
            return false;
        }
        last = (last + bytes.right(4)).right(4);
    }
    return unfinishedSequenceBytes(last) == 0;
}

void TextPieces::settleEncoding(qint64 from)
{
    if (!isUtf8From(from)) {
        m_encoding = Encoding::Windows1252;
        return;
    }
    m_encoding = Encoding::Utf8;
    // The byte-order mark is dropped at the start of the file only; after
    // ASCII text it is a character like any other.
    m_utf8.emplace(QStringDecoder::Utf8,
        from == 0 ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
}

QString TextPieces::decoded(const QByteArray& bytes)
{
    if (m_encoding == Encoding::Utf8) {
        return m_utf8->decode(bytes);
    }
    return decodeWindows1252(bytes);
}

QString TextPieces::next()
{
    // A piece may decode to nothing: a byte-order mark, or a character
    // whose bytes go on in the next piece.
    QString text;
    while (text.isEmpty() && m_offset < m_end) {
        const qint64 at = m_offset;
        const QByteArray bytes = readAt(at, std::min<qint64>(m_pieceBytes, m_end - at));
        if (bytes.isEmpty()) {
            // The file became shorter while it was read.
            m_end = at;
            break;
        }
        m_offset += bytes.size();
        text = decodedFrom(at, bytes);
    }
    return text;
}

void TextPieces::rewindTo(qint64 offset)
{
    m_offset = offset;
    if (m_encoding != Encoding::Utf8) {
        return;
    }
    // The decoder goes back to what it held there: the first bytes of a
    // character that the piece before ended inside of. Past the start of the
    // file a byte-order mark is a character like any other.
    m_utf8.emplace(QStringDecoder::Utf8,
        offset == 0 ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
    const qint64 from = std::max<qint64>(0, offset - 3);
    const QByteArray before = readAt(from, offset - from);
    if (const qsizetype held = unfinishedSequenceBytes(before)) {
        const QString none = m_utf8->decode(before.right(held));
        Q_UNUSED(none);
    }
}

QString TextPieces::decodedFrom(qint64 at, const QByteArray& bytes)
{
    if (m_encoding != Encoding::Undecided) {
        return decoded(bytes);
    }
    const qsizetype ascii = asciiPrefix(bytes);
    if (ascii == bytes.size()) {
        return QString::fromLatin1(bytes);
    }
    settleEncoding(at + ascii);
    return QString::fromLatin1(bytes.first(ascii)) + decoded(bytes.sliced(ascii));
}
