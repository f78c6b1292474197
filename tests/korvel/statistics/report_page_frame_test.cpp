// The pages' footer and the splitting of multi-line settings.
#include "korvel/statistics/report_page_frame.h"

#include "tests/korvel/statistics/report_fixture.h"

#include <cmath>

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

// Footers longer than their room on A5 and short ones behind half-inch
// hardware margins lie whole on the printable area: at nine tenths of the
// paper's width where that is on it, else at the text edge, a quarter inch
// inside it, further lines above the last, none starting nearer the left
// edge than a quarter inch; the page's content stops above the first.
TEST_F(ReportPageFrameTest, TheFooterLiesOnThePrintableAreaOnEveryPaper)
{
    const QString german = "Vertraulich: nur für den Auftraggeber und die zuständige Pflanzenschutzbehörde";
    const QString regulator = "Applied under permit 42, as filed with the provincial pest authority";
    struct Row
    {
        QPageSize::PageSizeId paper;
        QMarginsF margins; // twips; none is the PDF file
        QString footer;
        double right; // twips from the printable area's left edge
        int lines;
    };
    for (const Row& row : { Row { QPageSize::A5, {}, german, std::round(0.9 * 8391), 2 },
             Row { QPageSize::A4, {}, german, std::round(0.9 * 11906), 1 },
             Row { QPageSize::Letter, { 720, 720, 720, 720 }, "Confidential", 12240 - 1440 - 360, 1 },
             Row { QPageSize::A5, { 720, 720, 720, 1080 }, regulator, 8391 - 1440 - 360, 1 },
             Row { QPageSize::A5, { 720, 720, 720, 1080 }, german, 8391 - 1440 - 360, 2 } }) {
        SCOPED_TRACE(row.footer.toStdString());
        store("ReportLayout", "Footer", row.footer);
        if (row.margins.isNull()) {
            pdfPrinter(row.paper);
        } else {
            services().printers.setPrinters({ { "Office", row.paper, row.margins } }, "Office");
        }
        Printer& printer = currentPrinter();
        const double top = footerTop(printer, 11);
        PrintFooter(printer, 11);
        const std::vector<PrintedText> lines = texts(printer.pages().at(0));
        printer.KillDoc();
        ASSERT_EQ(int(lines.size()), row.lines);
        QStringList read;
        printer.Font() = lines.front().font;
        const double lineHeight = printer.TextHeight(row.footer);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const PrintedText& line = lines[i];
            read << line.text;
            EXPECT_NEAR(line.at.x() + printer.TextWidth(line.text), row.right, 0.01) << line.text.toStdString();
            EXPECT_GE(line.at.x(), row.lines > 1 ? 360 : 0) << line.text.toStdString();
            EXPECT_NEAR(line.at.y(), top + double(i) * lineHeight, 0.01) << line.text.toStdString();
        }
        EXPECT_EQ(read.join(" "), row.footer);
        EXPECT_NEAR(top + double(lines.size()) * lineHeight, printer.ScaleHeight() - 360, 0.01);
    }
}

} // namespace
