#include "platform/dbase_code_page.h"

#include <gtest/gtest.h>

// A page named by its number, in a ".cpg" or by a language driver, is read
// with Microsoft's table, the one Windows writers convert through: the
// expected characters are those of Microsoft's published code page tables.
TEST(DBaseCodePage, PagesNamedByNumberReadWithTheWindowsTables)
{
    // Microsoft's 949 holds all 11,172 Korean syllables, '똠' (0x8C63) and
    // '뷁' (0x94EE) among those outside KS X 1001's 2,350, and the euro at 0xA2E6.
    const QByteArray korean = "\x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF \x94\xEE \xA2\xE6 12";
    const char16_t* koreanText = u"똠방각하 뷁 € 12";
    // Microsoft's 950: the euro at 0xA3E1, the full-width tilde at 0xA1E3,
    // and 0xC6A1 in the user-defined area that Windows maps to U+F6B1.
    const QByteArray chinese = "\xA3\xE1 5 \xA1\xE3 \xC6\xA1";
    const char16_t* chineseText = u"€ 5 ～ \uF6B1";
    const struct
    {
        QByteArray cpg;
        quint8 languageDriver;
        QByteArray bytes;
        const char16_t* expected;
    } rows[] = {
        { "949", 0, korean, koreanText },
        { "CP949", 0, korean, koreanText },
        { "", 0x79, korean, koreanText },
        { "", 0x4E, korean, koreanText },
        { "950", 0, chinese, chineseText },
        { "", 0x78, chinese, chineseText },
        { "", 0x4F, chinese, chineseText },
        // Microsoft's 932 reads these as full-width forms: '＼', '～', '－'.
        { "", 0x13, "\x81\x5F\x81\x60\x81\x7C", u"＼～－" },
        // Microsoft's 936 puts the euro at 0x80.
        { "", 0x7A, "\x80 3", u"€ 3" },
        // DOS pages: the micro sign, not the Greek mu; the not sign in 852;
        // and the controls 0x1A and 0x7F as themselves.
        { "437", 0, "5 \xE6m \xAA", u"5 µm ¬" },
        { "", 0x01, "\xE6\x1A\x7F", u"µ\u001A\u007F" },
        { "", 0x64, "\xAA \x9F", u"¬ č" },
        { "", 0x26, "\xAC\xAD\x1C", u"мн\u001C" },
        // A page named by its name is read by that name.
        { "Big5", 0, chinese, chineseText },
    };
    for (const auto& row : rows) {
        const DBaseCodePage page(row.cpg, row.languageDriver);
        EXPECT_EQ(page.decode(row.bytes), QString::fromUtf16(row.expected))
            << row.cpg.constData() << " driver " << int(row.languageDriver);
    }
}
