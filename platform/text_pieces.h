#pragma once
// The text of a file read a piece at a time, so that a reader holds only the
// piece it stands in: a wrong file of a gigabyte (a picture, a log, one line
// of digits) costs what reading its first record costs, not the file.
//
// The pieces join to exactly the text decodeText() makes of the whole file
// less its end mark (text_codec.h): UTF-8 when every byte of the file is,
// else Windows-1252. While the bytes are ASCII the two agree; at the first
// byte that is not, the rest of the file is checked once to settle which.
// What depends on the end of the file (the end mark, a last line without its
// line end, complete_lines.h) is read from the end, backwards.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

class QIODevice;

class TextPieces
{
public:
    static constexpr qsizetype DefaultPieceBytes = 64 * 1024;

    // Reads `device` (open for reading and seekable: a file or a buffer),
    // `pieceBytes` at a time. The device stays the caller's and must outlive
    // the pieces.
    explicit TextPieces(QIODevice& device, qsizetype pieceBytes = DefaultPieceBytes);

    // The next piece of the text; empty once the text has been read. A read
    // that fails raises 57 "Device I/O error".
    QString next();

    // Where the next piece starts in the file, and a way back there: the
    // pieces from an offset() on are read again after rewindTo() it.
    qint64 offset() const { return m_offset; }
    void rewindTo(qint64 offset);

    // cutOffLineNumber() of the whole file: 0 when its last line ends with a
    // line end or the file with an end mark, else the number of that line.
    int cutOffLineNumber();
    // Leaves out a cut-off last line, as wholeLines() does: the text stops
    // after the line end before it. Called before the first piece.
    void leaveOutCutOffLine();

private:
    enum class Encoding { Undecided, Utf8, Windows1252 };

    QByteArray readAt(qint64 offset, qint64 count);
    qint64 endMarkStartBefore(qint64 end);
    bool endsInsideLine();
    void settleEncoding(qint64 from);
    bool isUtf8From(qint64 from);
    QString decoded(const QByteArray& bytes);
    QString decodedFrom(qint64 at, const QByteArray& bytes);

    QIODevice& m_device;
    qsizetype m_pieceBytes;
    qint64 m_size = 0; // of the whole file
    qint64 m_markStart = 0; // where the whole file's end mark starts
    qint64 m_end = 0; // where the text ends
    qint64 m_offset = 0; // of the next piece
    Encoding m_encoding = Encoding::Undecided;
    std::optional<QStringDecoder> m_utf8;
    std::optional<int> m_cutOffLine;
};
