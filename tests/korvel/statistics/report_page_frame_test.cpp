// The pages' footer and the splitting of multi-line settings.
#include "korvel/statistics/report_page_frame.h"

#include "tests/korvel/statistics/report_fixture.h"

namespace {

using ReportPageFrameTest = ReportTest;

TEST_F(ReportPageFrameTest, LinesSplitAtEveryKindOfLineBreakLosingNothing)
{
    struct Row
    {
        QString text;
        QStringList lines;
    };
    for (const Row& row : { Row { "", { "" } }, Row { "a\r\nb", { "a", "b" } }, Row { "a\r\n", { "a", "" } },
             Row { "A\rB", { "A", "B" } }, Row { "A\nB", { "A", "B" } }, Row { "A\r", { "A", "" } },
             Row { "a\n\rb", { "a", "", "b" } } }) {
        EXPECT_EQ(SplitLines(row.text), row.lines) << row.text.toStdString();
    }
}

TEST_F(ReportPageFrameTest, TheFooterStandsGreyAtTheBottomRightOrNotAtAll)
{
    Printer& printer = pdfPrinter(QPageSize::Letter);
    printer.Font().Size = 16;
    PrintFooter(printer, 11);
    EXPECT_EQ(printer.Page(), 0) << "an empty footer prints nothing";
    EXPECT_EQ(printer.Font().Size, 16) << "and keeps the font";

    store("ReportLayout", "Footer", "Applied under permit 42");
    PrintFooter(printer, 11);
    const PrintedText footer = textOn(printer.pages().at(0), "Applied under permit 42");
    EXPECT_EQ(footer.color, 0x969696) << "RGB(150, 150, 150)";
    EXPECT_EQ(footer.font.Size, 11);
    EXPECT_NEAR(footer.at.x() + printer.TextWidth(footer.text), 11016, 0.01) << "right edge at 0.9 of 12240";
    EXPECT_NEAR(footer.at.y() + printer.TextHeight(footer.text), 15840 - 360, 0.01) << "a quarter inch up";
    EXPECT_EQ(printer.ForeColor(), 0) << "black again";
    printer.KillDoc();
}

// A footer longer than its room on A5 and a short one behind half-inch
// margins lie whole on the printable area: at nine tenths of the paper's
// width where that is on it, else at the text edge a quarter inch inside
// it, further lines above the last and a quarter inch in from the left
// edge; the page's content stops above the first line.
TEST_F(ReportPageFrameTest, TheFooterLiesOnThePrintableAreaOnEveryPaper)
{
    const QString german = "Vertraulich: nur für den Auftraggeber und die zuständige Pflanzenschutzbehörde";
    struct Row
    {
        QPageSize::PageSizeId paper;
        double margin; // twips all round
        QString footer;
        double right; // twips from the printable area's left edge
        int lines;
    };
    for (const Row& row : { Row { QPageSize::A5, 0, german, 7552, 2 },
             Row { QPageSize::A5, 720, german, 8391 - 1440 - 360, 2 },
             Row { QPageSize::Letter, 720, "Confidential", 12240 - 1440 - 360, 1 } }) {
        SCOPED_TRACE(row.footer.toStdString());
        store("ReportLayout", "Footer", row.footer);
        Printer& printer = queuePrinter(row.paper, row.margin);
        const double top = footerTop(printer, 11);
        PrintFooter(printer, 11);
        const std::vector<PrintedText> lines = texts(printer.pages().at(0));
        printer.KillDoc();
        ASSERT_EQ(int(lines.size()), row.lines);
        QStringList read;
        for (const PrintedText& line : lines) {
            printer.Font() = line.font;
            read << line.text;
            EXPECT_NEAR(line.at.x() + printer.TextWidth(line.text), row.right, 0.01) << line.text.toStdString();
            EXPECT_GE(line.at.x(), row.lines > 1 ? 360 : 0) << line.text.toStdString();
        }
        EXPECT_EQ(read.join(" "), row.footer);
        EXPECT_EQ(lines.front().at.y(), top);
        EXPECT_NEAR(top + double(row.lines) * printer.TextHeight(german), printer.ScaleHeight() - 360, 0.01);
    }
}

} // namespace
