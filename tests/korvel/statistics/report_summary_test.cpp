// The flights summary: which blocks and flights it lists by the ticks of
// the "Loaded Files" list, where its rows and columns stand, its totals,
// and its units.
#include "korvel/statistics/report_summary.h"

#include "korvel/statistics/report_page_frame.h"
#include "tests/korvel/statistics/report_fixture.h"
#include "tests/platform/raised_error.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

class ReportSummaryTest : public ReportTest
{
protected:
    // The figures below are written with the C locale's separators, whatever
    // the user's; the user's own are checked with the figures' texts.
    void SetUp() override
    {
        ReportTest::SetUp();
        QLocale::setDefault(QLocale::c());
    }

    struct Printed
    {
        ReportLayout layout;
        double summaryTop = 0;
        std::vector<PrintedText> rows; // the texts below the column titles
        std::vector<PrintedLine> lines;
    };

    Printed printSummary(
        const SubRowTicks& ticks, bool metric = true, QPageSize::PageSizeId paper = QPageSize::Letter)
    {
        Printer& printer = pdfPrinter(paper);
        Printed printed;
        printed.layout = computeReportLayout(printer);
        FlightSelection selection = emptyFlightSelection();
        printReportSummary(printer, printed.layout, { 8000, 1300 }, ticks, metric, selection);
        const PrintedPage page = printer.pages().at(0);
        printer.KillDoc();
        setReportFont(printer, 12, true);
        printed.summaryTop = qRound(9300 + 3 * printer.TextHeight("Flights:"));
        for (const PrintedItem& item : page) {
            if (const auto* text = std::get_if<PrintedText>(&item);
                text && text->at.y() > printed.summaryTop) {
                printed.rows.push_back(*text);
            } else if (const auto* line = std::get_if<PrintedLine>(&item)) {
                printed.lines.push_back(*line);
            }
        }
        return printed;
    }

    // The rows a line each, "text@column": text columns by their left
    // edge, figure columns (1 to 3) by their right edge.
    static QStringList table(const Printed& printed)
    {
        Printer& printer = currentPrinter();
        QStringList lines;
        double y = -1;
        for (const PrintedText& text : printed.rows) {
            printer.Font() = text.font;
            const double right = text.at.x() + printer.TextWidth(text.text);
            const ReportLayout& l = printed.layout;
            const QString column = text.at.x() == l.IndentLeft ? "block"
                : text.at.x() == l.SummaryIndent               ? "flight"
                : std::abs(right - l.SummaryCol1) < 0.01       ? "1"
                : std::abs(right - l.SummaryCol2) < 0.01       ? "2"
                : std::abs(right - l.SummaryCol3) < 0.01       ? "3"
                                                               : "?";
            const QString cell = text.text + "@" + column;
            if (text.at.y() != y) {
                lines << cell;
                y = text.at.y();
            } else {
                lines.last() += " | " + cell;
            }
        }
        return lines;
    }
};

TEST_F(ReportSummaryTest, RowsRuleAndTotals)
{
    const int b = addBlock("NORTH.no1", 250000);
    addFlight(b, "N0101001.T01", 60000, 100, 10);
    addFlight(b, "N0101002.T01", 999999, 999, 99);
    addFlight(b, "N0101003.T01", 40000, 300, 20);
    const Printed printed = printSummary({ MissingSubRow, 1, 0, 1 });
    EXPECT_EQ(table(printed),
        QStringList({ "NORTH.no1@block | 25.00 ha@1", "N0101001.T01@flight | 6.00 ha@2 | 36.00 km/h@3",
            "N0101003.T01@flight | 4.00 ha@2 | 54.00 km/h@3",
            "25.00 ha@1 | 10.00 ha@2 | 48.00 km/h@3" })) // 400 m/s over 30 samples
        << "the second flight is not ticked";
    const double lh = printed.layout.LineHeight;
    EXPECT_NEAR(printed.rows[0].at.y(), printed.summaryTop + 12, 1e-3) << "the first row 5 dots below";
    ASSERT_EQ(printed.lines.size(), 1u);
    const PrintedLine rule = printed.lines[0];
    Printer& printer = currentPrinter();
    setReportFont(printer, 11, false);
    EXPECT_NEAR(rule.from.x(), printed.layout.SummaryCol1 - printer.TextWidth("Block Area"), 1e-3);
    EXPECT_EQ(rule.to.x(), printed.layout.SummaryCol3);
    EXPECT_NEAR(rule.from.y(), printed.summaryTop + 12 + 2 * lh + printer.TextHeight("mph") + 36, 1e-3);
    EXPECT_NEAR(printed.rows.back().at.y(), rule.from.y() + 72, 1e-3) << "the totals under the rule";
}

TEST_F(ReportSummaryTest, RowsFollowTheListsTicks)
{
    // Block A: guidance and exclusion rows (1, 2) before its flights (3, 4);
    // block B's flight is row 5; block C: an exclusion row (6), its flight (7).
    const int a = addBlock("A.no1", 10000, true, true);
    addFlight(a, "A1", 10000, 10, 1);
    addFlight(a, "A2", 20000, 20, 1);
    addFlight(addBlock("B.no1", -30000), "B1", 30000, 30, 1); // vertices the other way round
    addFlight(addBlock("C.no1", 50000, false, true), "C1", 50000, 50, 1);
    struct Row
    {
        const char* name;
        SubRowTicks ticks;
        QStringList table;
    };
    const Row rows[] = {
        { "everything", { MissingSubRow, 1, 1, 1, 1, 1, 1, 1 },
            { "A.no1@block | 1.00 ha@1", "A1@flight | 1.00 ha@2 | 36.00 km/h@3",
                "A2@flight | 2.00 ha@2 | 72.00 km/h@3", "B.no1@block | 3.00 ha@1",
                "B1@flight | 3.00 ha@2 | 108.00 km/h@3", "C.no1@block | 5.00 ha@1",
                "C1@flight | 5.00 ha@2 | 180.00 km/h@3", "9.00 ha@1 | 11.00 ha@2 | 99.00 km/h@3" } },
        { "guidance and exclusion ticks change nothing", { MissingSubRow, 1, 1, 0, 0, 1, 1, 0 },
            { "B.no1@block | 3.00 ha@1", "B1@flight | 3.00 ha@2 | 108.00 km/h@3",
                "3.00 ha@1 | 3.00 ha@2 | 108.00 km/h@3" } },
        { "a greyed tick is no tick", { MissingSubRow, 0, 0, 2, 1, 0, 0, 2 },
            { "A.no1@block | 1.00 ha@1", "A2@flight | 2.00 ha@2 | 72.00 km/h@3",
                "1.00 ha@1 | 2.00 ha@2 | 72.00 km/h@3" } },
        { "nothing ticked", { MissingSubRow, 1, 1, 0, 0, 0, 1, 0 }, { "0.00 ha@1 | 0.00 ha@2 | n/a@3" } },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(table(printSummary(row.ticks)), row.table) << row.name;
    }
    // Raised before anything is printed: no job starts.
    Printer& printer = currentPrinter();
    FlightSelection selection = emptyFlightSelection();
    EXPECT_EQ(raisedError([&] {
        printReportSummary(printer, computeReportLayout(printer), { 8000, 1300 }, { MissingSubRow, 1, 1, 1 },
            true, selection);
    }),
        340)
        << "a row the list lacks";
    EXPECT_EQ(printer.Page(), 0);
}

TEST_F(ReportSummaryTest, USUnitsAndFlightsWithoutSamples)
{
    const int b = addBlock("FIELD.no1", -4046.86);
    addFlight(b, "F1", 4046.86 * 2, 100, 10);
    addFlight(b, "F2", 0, 0, 0);
    EXPECT_EQ(table(printSummary(allTicked(), false)),
        QStringList({ "FIELD.no1@block | 1.00 ac@1", "F1@flight | 2.00 ac@2 | 22.37 mph@3",
            "F2@flight | 0.00 ac@2 | n/a@3", "1.00 ac@1 | 2.00 ac@2 | 22.37 mph@3" }));
}

// Whichever row a page ends on, a block's row stands on the page of its
// first flight: the rows before the last block grow a flight at a time
// until the rows have gone over a page at every place.
TEST_F(ReportSummaryTest, ABlockRowGoesOnThePageOfItsFirstFlight)
{
    const int season = addBlock("SEASON.no1", 500000);
    addFlight(addBlock("LAST.no1", 10000), "L0101001.T01", 10000, 10, 1);
    for (int flights = 1; flights <= 24; ++flights) {
        SCOPED_TRACE(flights);
        addFlight(season, QStringLiteral("S01010%1.T01").arg(flights, 2, 10, QChar(u'0')), 10000, 10, 1);
        Printer& printer = pdfPrinter(QPageSize::Letter);
        const ReportLayout layout = computeReportLayout(printer);
        FlightSelection selection = emptyFlightSelection();
        printReportSummary(printer, layout, { 8000, 1300 }, allTicked(), true, selection);
        for (const PrintedPage& page : printer.pages()) {
            double lastName = 0;
            for (const PrintedText& text : texts(page)) {
                if (text.at.x() == layout.IndentLeft || text.at.x() == layout.SummaryIndent) {
                    lastName = text.at.x();
                }
            }
            EXPECT_NE(lastName, layout.IndentLeft) << "a page's last row is a flight's";
        }
        printer.KillDoc();
    }
}

// A block name stays on its line only where a word space a reader sees
// (two thirds of a blank) stands between it and its area figure: "FIELDC.no1"
// on A5, 2.9 pt clear of "135.00 ha", stays; a name that ends a point or so
// before its figure, which would read as one number with it ("no1400.00 ha"),
// goes on to a further line, as does one letter more.
TEST_F(ReportSummaryTest, ANameStaysOnItsLineOnlyAWordSpaceClearOfItsFigure)
{
    struct Row
    {
        QPageSize::PageSizeId paper;
        QString name;
        double area; // square metres
        QStringList table;
    };
    for (const Row& row : { Row { QPageSize::A5, "FIELDC.no1", 1350000, { "FIELDC.no1@block | 135.00 ha@1" } },
             Row { QPageSize::A5, "FIELDCC.no1", 1350000, { "FIELDCC.@block | 135.00 ha@1", "no1@block" } },
             Row { QPageSize::A5, "FIELDAi.no1", 4000000, { "FIELDAi.@block | 400.00 ha@1", "no1@block" } },
             Row { QPageSize::A4, "FIELD tttttrrrrrrrrrr.no1", 4000000,
                 { "FIELD@block | 400.00 ha@1", "tttttrrrrrrrrrr.no1@block" } } }) {
        resetAgnavData();
        addFlight(addBlock(row.name, row.area), "F1", 0, 0, 0);
        QStringList table = this->table(printSummary(allTicked(), true, row.paper));
        table.removeLast(); // the totals
        EXPECT_EQ(table, row.table + QStringList { "F1@flight | 0.00 ha@2 | n/a@3" });
    }
}

// A block name about as deep as an A5 page behind its hardware margins (25
// to 45 lines, around what a page holds) goes on over the pages, its area
// on its first line: every line above the footer, the name whole, each
// flight's row once with its figures.
TEST_F(ReportSummaryTest, ARowDeeperThanAPageGoesOnALineAtATime)
{
    store("ReportLayout", "Footer", "Confidential");
    for (int length = 140; length <= 250; length += 11) {
        SCOPED_TRACE(length);
        resetAgnavData();
        const QString name = QStringLiteral("NORTHFIELD_").repeated(30).left(length - 4) + ".no1";
        const int b = addBlock(name, 1350000);
        addFlight(b, "F1", 0, 0, 0);
        addFlight(b, "F2", 0, 0, 0);
        Printer& printer = queuePrinter(QPageSize::A5, 720);
        Printed printed { computeReportLayout(printer), 0, {}, {} };
        FlightSelection selection = emptyFlightSelection();
        printReportSummary(printer, printed.layout, { 3000, 1300 }, allTicked(), true, selection);
        const double foot = footerTop(printer, printed.layout.ReportFontSize);
        for (const PrintedPage& page : printer.pages()) {
            for (const PrintedText& text : texts(page)) {
                printer.Font() = text.font;
                if (text.text != "Confidential") {
                    EXPECT_LE(text.at.y() + printer.TextHeight(text.text), foot) << text.text.toStdString();
                    printed.rows.push_back(text);
                }
            }
        }
        printer.KillDoc();
        std::erase_if(printed.rows, [](const PrintedText& text) { return text.font.Bold; }); // the titles
        QStringList rows = table(printed).replaceInStrings(QRegularExpression("@[123?]"), QString());
        ASSERT_GE(rows.size(), 5);
        const QStringList first = rows.takeFirst().split(" | ");
        EXPECT_EQ(first.value(1), "135.00 ha") << "the area on the name's first line";
        EXPECT_EQ(QString(first.front() + rows.first(rows.size() - 3).join("")).remove("@block"), name);
        EXPECT_EQ(rows.mid(rows.size() - 3),
            QStringList({ "F1@flight | 0.00 ha | n/a", "F2@flight | 0.00 ha | n/a", "135.00 ha | 0.00 ha | n/a" }));
    }
}

} // namespace
