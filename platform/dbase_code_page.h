#pragma once
// The code page of a dBASE table's texts. A table names it in two places:
// the ".cpg" file beside it, one line as GIS programs write it ("1251",
// "ANSI 1251", "CP1251", "windows-1251", "UTF-8", "ISO 8859-2", "88592",
// "KOI8-R", "Big5", "EUC-KR", "GBK", in any letter case), and the language
// driver byte of its header (byte 29), a number from the published table of
// dBASE language drivers (0x57 ANSI, 0xC9 Russian Windows, 0x7A Chinese
// GBK, ...). The ".cpg" comes first, then the language driver. A page named
// by its number, either way, is the page Windows gives that number: its
// writers convert through Microsoft's tables.
//
// A table that names neither, or only pages this system cannot convert,
// reads as the program's other files do (decodeText: UTF-8 when the bytes
// are valid UTF-8, else Windows-1252). So does a table in Windows-1252,
// Latin-1 or UTF-8: writers stamp the ANSI driver on tables they fill with
// UTF-8, and a Windows-1252 text is practically never valid UTF-8.
//
// Every other page is converted by Qt (ICU on Debian), by the page's name.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <optional>

class DBaseCodePage
{
public:
    // UTF-8 or Windows-1252, as decodeText reads.
    DBaseCodePage() = default;
    // `codePageFile`: the bytes of the table's ".cpg" file, empty when it
    // has none; `languageDriver`: byte 29 of its header, 0 when unset.
    DBaseCodePage(QByteArrayView codePageFile, quint8 languageDriver);

    // False when the table reads by decodeText.
    bool converts() const { return m_table.has_value() || m_decoder.has_value(); }
    // The text of bytes in this page. A character that the field's width cut
    // in two is dropped: in a UTF-8 text too, where the ".cpg" names UTF-8
    // or the bytes before the cut hold whole multibyte characters (a
    // Windows-1252 text ending in, say, 0xE9 'é' keeps its last letter).
    QString decode(QByteArrayView bytes) const;

private:
    QString decodeUtf8OrWindows1252(QByteArrayView bytes) const;

    // A page of one byte a character: its 256 characters, looked up.
    std::optional<std::array<char16_t, 256>> m_table;
    // Any other page. Stateless, so no byte of one value carries into the
    // next; decoding changes only its error flag, which is never read.
    mutable std::optional<QStringDecoder> m_decoder;
    bool m_utf8 = false; // the ".cpg" names UTF-8
};
