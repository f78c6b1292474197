// A text's lines on paper at their edges: a word broken where a joint would
// leave a stub, a room narrower than a letter, a line break in the text.
#include "platform/printed_lines.h"

#include "platform/printer.h"
#include "tests/support/korvel_test.h"
#include "tests/support/qt_printers.h"

namespace {

using PrintedLinesTest = KorvelTest;

TEST_F(PrintedLinesTest, EveryLineTakesSomethingAndALineBreakStartsALine)
{
    struct Row
    {
        QString text;
        QString room; // a text as wide as the room; empty for a room of 1 twip
        QStringList lines;
    };
    Printer printer;
    printer.Font().Size = 11;
    for (const Row& row : { Row { "X_ABCDEFGHIJ", "X_ABCDEF", { "X_ABCDEF", "GHIJ" } }, // the joint too early
             Row { "AB", "", { "A", "B" } },
             Row { "12 Mill Road\r\nPO Box 7", "12 Mill Road PO Box 7", { "12 Mill Road", "PO Box 7" } } }) {
        const double room = row.room.isEmpty() ? 1.0 : printer.TextWidth(row.room);
        EXPECT_EQ(linesWithin(printer, row.text, room), row.lines) << row.text.toStdString();
    }
}

} // namespace
