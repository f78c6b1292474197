/*
 * Reads and writes the comma-and-line-end text of sequential files. SequentialReader pulls decoded
 * text from TextPieces one piece at a time into m_text, and every scanning loop calls more() to
 * fetch the next piece when the current one runs out. A field or line can therefore span pieces,
 * so the readers collect it run by run, through holdRun() or the NumberScanner. readField() skips
 * to a field, picks a reading by its first character and the wanted kind, then takes the
 * delimiter. FileValue keeps each value's Print # and Write # forms, and SequentialWriter appends
 * them to in-memory text while tracking the column for zones and Tab.
 */
#include "platform/sequential_file.h"

#include "platform/file_helpers.h"
#include "platform/text_codec.h"
#include "platform/vb_numbers.h"
#include "platform/vb_runtime_errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int kPrintZoneWidth = 14;
// Characters of a text field or line held at most (see the header).
constexpr qsizetype kMaxHeldCharacters = 1 << 20;
// Characters of a Boolean field held as its text: enough for every word it
// may hold; as a number it is read whole, a character at a time.
constexpr qsizetype kHeldBooleanCharacters = 64;

// Only space and tab count as blanks. Other white space, such as a form feed, stays inside a
// field.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool endsNumber(QChar c) { return c == u',' || isLineEnd(c) || isBlank(c); }

} // namespace

SequentialReader::SequentialReader(const QByteArray& bytes)
{
    // The TextPieces is built on the heap buffer before the buffer is moved into m_ownDevice;
    // moving the unique_ptr does not move the buffer itself, so TextPieces keeps a valid
    // reference.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_pieces = std::make_unique<TextPieces>(*buffer);
    m_ownDevice = std::move(buffer);
}

SequentialReader::SequentialReader(QIODevice& device, qsizetype pieceBytes)
    : m_pieces(std::make_unique<TextPieces>(device, pieceBytes))
{
}

SequentialReader::SequentialReader(SequentialReader&&) noexcept = default;
SequentialReader& SequentialReader::operator=(SequentialReader&&) noexcept = default;
SequentialReader::~SequentialReader() = default;

std::optional<SequentialReader> SequentialReader::open(const QString& path, QString* error)
{
    auto file = std::make_unique<QFile>(path);
    if (!openFileForReading(*file, error))
        return std::nullopt;
    // Same hand-over as the bytes constructor: the reader takes ownership of the file it opened.
    SequentialReader reader(*file);
    reader.m_ownDevice = std::move(file);
    return reader;
}

bool SequentialReader::nextPiece()
{
    // An empty piece from TextPieces means the end. m_text then stays empty, so every later more()
    // asks TextPieces again.
    while (m_position >= m_text.size()) {
        m_text = m_pieces->next();
        m_position = 0;
        if (m_text.isEmpty())
            return false;
    }
    return true;
}

bool SequentialReader::onlyBlanksRemain()
{
    // Looks on as the next field read would, then goes back: a Line Input
    // after the question still reads the line it stands on. The pieces read
    // while looking on are read again when the reading goes on.
    const QString text = m_text;
    const qsizetype position = m_position;
    const int line = m_line;
    const qint64 pieceOffset = m_pieces->offset();
    skipToField();
    const bool onlyBlanks = !more();
    // TextPieces is sent back only when looking ahead fetched further pieces, to the offset that
    // belongs with the saved piece.
    if (m_pieces->offset() != pieceOffset) {
        m_pieces->rewindTo(pieceOffset);
    }
    m_text = text;
    m_position = position;
    m_line = line;
    return onlyBlanks;
}

bool SequentialReader::atLineEnd() { return more() && isLineEnd(current()); }

void SequentialReader::skipBlanks()
{
    while (more() && isBlank(current()))
        ++m_position;
}

void SequentialReader::consumeLineEnd()
{
    if (!more())
        return;
    // CR LF counts as one line end, and so does a lone CR or LF. A CR at the end of one piece
    // followed by an LF at the start of the next is still one line end, because more() fetches
    // that next piece.
    if (current() == u'\r') {
        ++m_position;
        if (more() && current() == u'\n')
            ++m_position;
    } else if (current() == u'\n') {
        ++m_position;
    }
    // Callers get here only at a line end or at the end of the text, and at the end nothing is
    // counted.
    ++m_line;
}

void SequentialReader::skipToField()
{
    // Stops at the first character that is neither blank nor line end, or at the end of the text;
    // empty lines passed on the way raise m_line.
    for (;;) {
        skipBlanks();
        if (!atLineEnd())
            return;
        consumeLineEnd();
    }
}

// After a field: blanks, then one comma or one line end.
void SequentialReader::consumeDelimiter()
{
    skipBlanks();
    if (!more())
        return;
    // Only one delimiter is taken. In "1,,2" the second comma is left, so the next read meets an
    // empty field, which reads as 0.
    if (current() == u',')
        ++m_position;
    else if (atLineEnd())
        consumeLineEnd();
}

// Adds the characters of the piece from `start` to the position to a text.
void SequentialReader::holdRun(QString& text, qsizetype start)
{
    // The limit counts all text held so far, so a line split over many pieces is still stopped
    // once its total passes kMaxHeldCharacters.
    if (text.size() + (m_position - start) > kMaxHeldCharacters)
        raiseRuntimeError(RuntimeError::OutOfStringSpace);
    text += QStringView(m_text).mid(start, m_position - start);
}

void SequentialReader::readQuoted(Field& field)
{
    field.quoted = true;
    ++m_position;
    // This flag carries across piece boundaries, so a CR ending one piece and an LF starting the
    // next add only one line.
    bool afterCarriageReturn = false;
    while (more()) {
        const qsizetype start = m_position;
        bool closed = false;
        for (; m_position < m_text.size(); ++m_position) {
            const QChar c = m_text[m_position];
            if (c == u'"') {
                closed = true;
                break;
            }
            // A CR LF inside the field is one line end.
            if (c == u'\r' || (c == u'\n' && !afterCarriageReturn))
                ++m_line;
            afterCarriageReturn = c == u'\r';
        }
        holdRun(field.text, start);
        // When the closing quote is not in this piece, the run is kept and reading goes on in the
        // next piece; at the end of the text the field ends unclosed.
        if (!closed)
            continue;
        ++m_position;
        afterCarriageReturn = false;
        // For "a""b": "a" is held, the quote closes, the next character is a quote, so that single
        // quote is held and the loop goes on with "b", giving a"b.
        if (!more() || current() != u'"')
            break;
        // Two quotes stand for one.
        ++m_position;
        holdRun(field.text, m_position - 1);
    }
    // Whatever stands between the closing quote and the delimiter is dropped.
    while (more() && current() != u',' && !isLineEnd(current()))
        ++m_position;
}

void SequentialReader::readNumber(Field& field, bool keepText)
{
    // Each run goes to the scanner, so a number split across pieces arrives as several runs.
    while (more()) {
        const qsizetype start = m_position;
        while (m_position < m_text.size() && !endsNumber(m_text[m_position]))
            ++m_position;
        const QStringView run = QStringView(m_text).mid(start, m_position - start);
        field.number.add(run);
        // blank stays true only while every character is white space by isSpace, which is wider
        // than isBlank, so a field of form feeds reads as blank.
        field.blank = field.blank && std::all_of(run.begin(), run.end(), [](QChar c) { return c.isSpace(); });
        if (keepText) {
            // A Boolean keeps at most kHeldBooleanCharacters of text; textCut marks a longer field
            // so that readBoolean judges it as a number.
            const QStringView held = run.first(std::min(run.size(), kHeldBooleanCharacters - field.text.size()));
            field.textCut = field.textCut || held.size() < run.size();
            field.text += held;
        }
        // Stopping inside the piece means a delimiter was reached; running off the piece's end
        // means the number may go on in the next piece.
        if (m_position < m_text.size())
            return;
    }
}

void SequentialReader::readUnquotedText(Field& field)
{
    while (more()) {
        const qsizetype start = m_position;
        while (m_position < m_text.size() && m_text[m_position] != u',' && !isLineEnd(m_text[m_position]))
            ++m_position;
        holdRun(field.text, start);
        if (m_position < m_text.size())
            break;
    }
    // Trailing blanks are cut only after the whole field is held, since they may span pieces;
    // skipToField already skipped the leading ones.
    qsizetype end = field.text.size();
    while (end > 0 && isBlank(field.text[end - 1]))
        --end;
    field.text.truncate(end);
}

SequentialReader::Field SequentialReader::readField(FieldKind kind)
{
    skipToField();
    // Taken after the skip, so a field that follows empty lines names the line it stands on.
    m_fieldLine = m_line;
    if (!more())
        raiseRuntimeError(RuntimeError::InputPastEndOfFile);

    Field field;
    // A leading quote makes a quoted field whatever the kind. Otherwise numbers and Booleans stop
    // at a blank, while text runs to a comma or line end.
    if (current() == u'"')
        readQuoted(field);
    else if (kind != FieldKind::Text)
        readNumber(field, kind == FieldKind::Boolean);
    else
        readUnquotedText(field);
    consumeDelimiter();
    return field;
}

QString SequentialReader::readText() { return readField(FieldKind::Text).text; }

double SequentialReader::readDouble()
{
    const Field field = readField(FieldKind::Number);
    if (field.quoted)
        return field.text.trimmed().isEmpty() ? 0.0 : CDbl(field.text);
    // An empty field, or one of blanks that do not end a field (a form feed), is 0.
    if (field.blank)
        return 0.0;
    return field.number.wholeValue();
}

// Each numeric type is read as a Double first and then narrowed by its conversion function.
float SequentialReader::readSingle() { return CSng(readDouble()); }
qint32 SequentialReader::readLong() { return CLng(readDouble()); }
qint16 SequentialReader::readInteger() { return CInt(readDouble()); }
quint8 SequentialReader::readByte() { return CByte(readDouble()); }

bool SequentialReader::readBoolean()
{
    const Field field = readField(FieldKind::Boolean);
    if (field.quoted)
        return CBool(field.text);
    // Text that was cut cannot be one of the words, so its value as a number decides.
    if (field.textCut)
        return field.number.wholeValue() != 0.0; // too long for a word
    if (field.text.compare(u"#TRUE#", Qt::CaseInsensitive) == 0)
        return true;
    if (field.text.compare(u"#FALSE#", Qt::CaseInsensitive) == 0)
        return false;
    return CBool(field.text);
}

QString SequentialReader::readLine()
{
    // No blanks or empty lines are skipped: the line starts exactly where the last read stopped,
    // so after a field that ended its line this reads the next line.
    m_fieldLine = m_line;
    if (!more())
        raiseRuntimeError(RuntimeError::InputPastEndOfFile);
    QString line;
    while (more()) {
        const qsizetype start = m_position;
        while (m_position < m_text.size() && !isLineEnd(m_text[m_position]))
            ++m_position;
        holdRun(line, start);
        if (m_position < m_text.size())
            break;
    }
    // At the end of text without a line end this adds nothing and counts no line.
    consumeLineEnd();
    return line;
}

FileValue::FileValue(const QString& text)
    : m_kind(Kind::Text), m_text(text), m_printed(text)
{
}
FileValue::FileValue(const char* text)
    : FileValue(QString::fromUtf8(text))
{
}
FileValue::FileValue(double number)
    : m_kind(Kind::Number), m_text(CStr(number)), m_printed(Str(number) + u' ')
{
}
FileValue::FileValue(float number)
    : m_kind(Kind::Number), m_text(CStr(number)), m_printed(Str(number) + u' ')
{
}
// int and long go through long long, so every whole number takes one path.
FileValue::FileValue(int number)
    : FileValue(static_cast<long long>(number))
{
}
FileValue::FileValue(long number)
    : FileValue(static_cast<long long>(number))
{
}
FileValue::FileValue(long long number)
    : m_kind(Kind::Number), m_text(CStr(number)), m_printed(Str(number) + u' ')
{
}
FileValue::FileValue(bool value)
    : m_kind(Kind::Boolean), m_text(CStr(value)), m_printed(m_text)
{
}

QString FileValue::written() const
{
    switch (m_kind) {
    case Kind::Number:
        return m_text;
    case Kind::Boolean:
        // m_text holds "True" or "False", so anything other than "True" is written as #FALSE#.
        return m_text == u"True" ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case Kind::Text:
        break;
    }
    QString quoted = m_text;
    // A text such as say "hi" becomes "say ""hi""", which readQuoted reads back unchanged.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void SequentialWriter::append(const QString& text)
{
    m_text += text;
    // After a line break the column counts from that break. For "ab\r\ncd", lastBreak is 3 and the
    // size is 6, so the column becomes 3, just after "cd".
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    if (lastBreak >= 0)
        m_column = int(text.size() - lastBreak);
    else
        m_column += int(text.size());
}

void SequentialWriter::print(const FileValue& item) { append(item.printed()); }

void SequentialWriter::nextZone()
{
    // Moves strictly past the current column to the next zone start: column 1 goes to 15, column
    // 14 to 15, and column 15 to 29.
    const int zoneStart = ((m_column - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1;
    spc(zoneStart - m_column);
}

void SequentialWriter::tab(int column)
{
    // Columns below 1 count as 1. When the line has passed the column, a new line starts and
    // blanks fill from column 1; at the column itself nothing is added.
    column = std::max(column, 1);
    if (m_column > column)
        endLine();
    spc(column - m_column);
}

void SequentialWriter::spc(int count)
{
    // Zero or negative counts add nothing.
    if (count > 0)
        append(QString(count, u' '));
}

void SequentialWriter::endLine() { append(QStringLiteral("\r\n")); }

void SequentialWriter::printLine(const QString& text)
{
    append(text);
    endLine();
}

void SequentialWriter::writeLine(std::initializer_list<FileValue> fields)
{
    QString line;
    bool first = true;
    for (const FileValue& field : fields) {
        if (!first)
            line += u',';
        line += field.written();
        first = false;
    }
    append(line);
    endLine();
}

QByteArray SequentialWriter::bytes() const { return encodeText(m_text); }

bool SequentialWriter::save(const QString& path, QString* error) const
{
    return writeFileAtomically(path, bytes(), error);
}

bool SequentialWriter::appendTo(const QString& path, QString* error) const
{
    QString whole;
    QByteArray endMark;
    // A missing file starts empty. An existing one is read whole and split at endMarkStart into
    // its text and its end mark.
    if (QFileInfo::exists(path)) {
        QByteArray old;
        if (!readWholeFile(path, old, error))
            return false;
        const qsizetype content = endMarkStart(old);
        endMark = old.mid(content);
        whole = decodeText(old.left(content));
    }
    // The new lines go before the file's end mark, which stays its last
    // bytes; a mark in place of the last line end gives that line its end.
    if (!endMark.isEmpty() && !whole.isEmpty() && !isLineEnd(whole.back()))
        whole += QStringLiteral("\r\n");
    return writeFileAtomically(path, encodeText(whole + m_text) + endMark, error);
}
