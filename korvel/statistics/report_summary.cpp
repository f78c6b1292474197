#include "korvel/statistics/report_summary.h"

#include "korvel/statistics/report_page_frame.h"
#include "korvel/statistics/report_summary_columns.h"
#include "korvel/statistics/report_units.h"
#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/list_rows.h"
#include "platform/control_array.h"
#include "platform/vb_error.h"
#include "platform/vb_numbers.h"
#include "platform/vb_runtime_errors.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Totals
{
    float blockArea = 0.0f;
    float sprayedArea = 0.0f;
    float speedSum = 0.0f;
    qint32 speedSamples = 0;
};

// Each addition in double precision, kept in single precision.
void addTo(float& total, double value)
{
    total = CSng(double(total) + value);
}

int tickOf(const SubRowTicks& ticks, int row)
{
    if (row < 1 || row >= int(ticks.size()) || ticks[std::size_t(row)] == MissingSubRow) {
        throw VbError(ControlArrayError::ElementMissing, runtimeErrorSource(),
            QStringLiteral("Control array element '%1' doesn't exist").arg(row));
    }
    return ticks[std::size_t(row)];
}

// Ticks the blocks and flights whose rows are ticked, the sub-rows numbered
// on over all blocks as the list numbers them.
void selectTickedFlights(const SubRowTicks& ticks, FlightSelection& selection)
{
    const AgnavData& agnav = agnavData();
    int rowsBefore = 0;
    for (int b = 1; b <= agnav.BlockCount; ++b) {
        const AGNAVBlock& block = agnav.Blocks[std::size_t(b)];
        const quint8 subItemBase = CByte(double(rowsBefore) + subRowsBeforeFlights(block));
        for (int f = 1; f <= block.FlightCount; ++f) {
            if (tickOf(ticks, subItemBase + f) == 1) {
                selection.BlockIncluded[std::size_t(b)] = true;
                selection.FlightIncluded[std::size_t(b)][std::size_t(f)] = true;
            }
        }
        rowsBefore = subItemBase + block.FlightCount;
    }
}

void printRightAligned(Printer& printer, const QString& text, int rightEdge, bool endLine = false)
{
    printer.setCurrentX(rightEdge - printer.TextWidth(text));
    printer.Print(text, endLine);
}

void printHeadings(Printer& printer, const ReportLayout& layout, qint16 summaryTop)
{
    setReportFont(printer, 9, true);
    printer.setCurrentY(summaryTop - printer.TextHeight(kBlockArea));
    printRightAligned(printer, kBlockArea, layout.SummaryCol1);
    printRightAligned(printer, kSprayedArea, layout.SummaryCol2);
    printRightAligned(printer, kAverageSpeed, layout.SummaryCol3, true);
}

// The print position one row pitch above a page's first row when the
// column titles end at `top`: the first row lies 5 dots below them.
double firstRowPosition(const Printer& printer, const ReportLayout& layout, double top)
{
    return top + 5.0 * printer.TwipsPerPixelY() - layout.LineHeight;
}

// The column titles with their line ending at `top`, then the row font and
// the print position one row above the first row.
void startRows(Printer& printer, const ReportLayout& layout, qint16 top)
{
    printHeadings(printer, layout, top);
    setReportFont(printer, layout.ReportFontSize, false);
    printer.setCurrentY(firstRowPosition(printer, layout, top));
}

// Where `below` more twips from the print position would reach past `foot`
// (the footer's top), the page ends with its footer and the rows go on
// under the column titles of a new page, at the company block's height.
void makeRoom(Printer& printer, const ReportLayout& layout, double below, double foot)
{
    if (turnPageFor(printer, layout.ReportFontSize, foot, printer.CurrentY(), below,
            firstRowPosition(printer, layout, layout.TopMargin))) {
        startRows(printer, layout, layout.TopMargin);
    }
}

struct Figure
{
    QString text;
    int rightEdge = 0;
};

// A row of the table: a name in its column, on one line where it ends
// clear of the row's first figure, else in as many lines as it takes to end
// a blank before it, and the figures on the name's first line.
struct SummaryRow
{
    int left = 0;
    QStringList name;
    std::vector<Figure> figures;
};

SummaryRow summaryRow(const Printer& printer, int left, const QString& name, std::vector<Figure> figures)
{
    double firstFigure = std::numeric_limits<double>::infinity();
    for (const Figure& figure : figures) {
        firstFigure = std::min(firstFigure, figure.rightEdge - double(printer.TextWidth(figure.text)));
    }
    return { left, reportLines(printer, name, left, firstFigure), std::move(figures) };
}

// From the print position, one row pitch above the first row's top, down to
// the bottom of the last line of `lines` lines of rows.
double rowsDepth(const Printer& printer, const ReportLayout& layout, qsizetype lines)
{
    return double(lines) * layout.LineHeight + printer.TextHeight(QString());
}

// The room asked for before `lines` lines of rows under the column titles:
// all of them where a page holds them, else `fallback` (keptDepth).
double roomFor(const Printer& printer, const ReportLayout& layout, double foot, qsizetype lines, double fallback)
{
    return keptDepth(
        rowsDepth(printer, layout, lines), fallback, firstRowPosition(printer, layout, layout.TopMargin), foot);
}

// The room asked for before a row: all of it, or its first line where it
// is deeper than a page.
double rowRoom(const Printer& printer, const ReportLayout& layout, double foot, qsizetype lines)
{
    return roomFor(printer, layout, foot, lines, rowsDepth(printer, layout, 1));
}

// A row a pitch below the print position, which is left on its last line.
// Its figures go on its first line; a further line of its name that would
// reach past `foot` (a row deeper than a page) goes on to the next page.
void printRow(Printer& printer, const ReportLayout& layout, double foot, const SummaryRow& row)
{
    printer.setCurrentY(printer.CurrentY() + layout.LineHeight);
    printer.setCurrentX(row.left);
    printer.Print(row.name.front(), false);
    for (const Figure& figure : row.figures) {
        printRightAligned(printer, figure.text, figure.rightEdge);
    }
    for (qsizetype line = 1; line < row.name.size(); ++line) {
        makeRoom(printer, layout, rowsDepth(printer, layout, 1), foot);
        printer.setCurrentX(row.left);
        printer.setCurrentY(printer.CurrentY() + layout.LineHeight);
        printer.Print(row.name[line], false);
    }
}

// What the summary lists, as printed: each listed block's name and area
// and its listed flights' names, sprayed areas and speeds.
struct ListedFlight
{
    QString name;
    QString area;
    QString speed;
};

struct ListedBlock
{
    QString name;
    QString area;
    std::vector<ListedFlight> flights;
};

void addFlight(Totals& totals, const FlightFile& flight)
{
    addTo(totals.speedSum, flight.SpeedSum);
    totals.speedSamples = CLng(double(totals.speedSamples) + flight.SpeedSamples);
    addTo(totals.sprayedArea, flight.SprayedAreaPart1 + flight.SprayedAreaPart2);
}

// The listed blocks and flights with their figures, summed into `totals`.
std::vector<ListedBlock> listedBlocks(const FlightSelection& selection, bool metric, Totals& totals)
{
    const AgnavData& agnav = agnavData();
    std::vector<ListedBlock> listed;
    for (int b = 1; b <= agnav.BlockCount; ++b) {
        if (!selection.BlockIncluded[std::size_t(b)]) {
            continue;
        }
        const AGNAVBlock& block = agnav.Blocks[std::size_t(b)];
        const double area = std::fabs(block.Area);
        ListedBlock entry { block.FileName, reportAreaText(area, metric), {} };
        addTo(totals.blockArea, area);
        for (int f = 1; f <= block.FlightCount; ++f) {
            if (selection.FlightIncluded[std::size_t(b)][std::size_t(f)]) {
                const FlightFile& flight = block.Flights[std::size_t(f)];
                entry.flights.push_back(
                    { flight.Name, reportAreaText(flight.SprayedAreaPart1 + flight.SprayedAreaPart2, metric),
                        reportSpeedText(flight.SpeedSum, flight.SpeedSamples, metric) });
                addFlight(totals, flight);
            }
        }
        listed.push_back(std::move(entry));
    }
    return listed;
}

// The totals row's figures, column by column.
std::array<QString, SummaryColumns> totalsTexts(const Totals& totals, bool metric)
{
    return { reportTotalAreaText(totals.blockArea, metric), reportTotalAreaText(totals.sprayedArea, metric),
        reportSpeedText(totals.speedSum, totals.speedSamples, metric) };
}

// The widest figure of each column, the totals' included, in the row font
// (which it sets).
SummaryFigureWidths widestFigures(Printer& printer, const ReportLayout& layout,
    const std::vector<ListedBlock>& listed, const std::array<QString, SummaryColumns>& totals)
{
    setReportFont(printer, layout.ReportFontSize, false);
    SummaryFigureWidths widest {};
    const auto widen = [&](std::size_t column, const QString& text) {
        widest[column] = std::max(widest[column], double(printer.TextWidth(text)));
    };
    for (std::size_t column = 0; column < SummaryColumns; ++column) {
        widen(column, totals[column]);
    }
    for (const ListedBlock& block : listed) {
        widen(0, block.area);
        for (const ListedFlight& flight : block.flights) {
            widen(1, flight.area);
            widen(2, flight.speed);
        }
    }
    return widest;
}

// A listed block's rows: its own and its listed flights'.
struct BlockRows
{
    SummaryRow block;
    std::vector<SummaryRow> flights;

    // The block's row and its first flight's, which go on one page: a
    // block's row ending a page alone would leave its flights to start the
    // next page under no name.
    qsizetype leadingLines() const
    {
        return block.name.size() + (flights.empty() ? 0 : flights.front().name.size());
    }

    // The room asked for before the block's row: for its first flight's
    // too where a page holds both, else for the block's row alone.
    double leadingRoom(const Printer& printer, const ReportLayout& layout, double foot) const
    {
        return roomFor(printer, layout, foot, leadingLines(), rowRoom(printer, layout, foot, block.name.size()));
    }
};

// The rows of the listed blocks in the layout's columns, their names broken
// in the row font (which it sets).
std::vector<BlockRows> summaryRows(
    Printer& printer, const ReportLayout& layout, const std::vector<ListedBlock>& listed)
{
    setReportFont(printer, layout.ReportFontSize, false);
    std::vector<BlockRows> rows;
    for (const ListedBlock& block : listed) {
        BlockRows entry {
            summaryRow(printer, layout.IndentLeft, block.name, { { block.area, layout.SummaryCol1 } }), {}
        };
        for (const ListedFlight& flight : block.flights) {
            entry.flights.push_back(summaryRow(printer, layout.SummaryIndent, flight.name,
                { { flight.area, layout.SummaryCol2 }, { flight.speed, layout.SummaryCol3 } }));
        }
        rows.push_back(std::move(entry));
    }
    return rows;
}

void printBlockRows(Printer& printer, const ReportLayout& layout, double foot, const BlockRows& rows)
{
    makeRoom(printer, layout, rows.leadingRoom(printer, layout, foot), foot);
    printRow(printer, layout, foot, rows.block);
    // The first flight's room, granted with the block's where a page holds
    // both, turns no page here.
    for (const SummaryRow& flight : rows.flights) {
        makeRoom(printer, layout, rowRoom(printer, layout, foot, flight.name.size()), foot);
        printRow(printer, layout, foot, flight);
    }
}

// Below the last row: the rule a line and 0.025 inch down, the totals 0.05
// inch under it, in the row font.
struct TotalsSpacing
{
    double ruleDrop = 0.0;
    double totalsDrop = 0.0;
    double line = 0.0;

    explicit TotalsSpacing(const Printer& printer)
        : totalsDrop(printer.ScaleY(0.05, vbInches, vbTwips))
        , line(printer.TextHeight(QStringLiteral("mph")))
    {
        ruleDrop = line + printer.ScaleY(0.025, vbInches, vbTwips);
    }

    // From the print position to the foot of the totals' line.
    double depth() const { return ruleDrop + totalsDrop + line; }
};

// The rule under the rows, from below the start of "Block Area" to the
// right edge of the speeds, then the totals, on the next page where they
// do not fit above the footer.
void printTotals(Printer& printer, const ReportLayout& layout, double foot,
    const std::array<QString, SummaryColumns>& totals)
{
    const TotalsSpacing spacing(printer);
    makeRoom(printer, layout, spacing.depth(), foot);
    printer.setCurrentX(layout.SummaryCol1 - printer.TextWidth(kBlockArea));
    printer.setCurrentY(printer.CurrentY() + spacing.ruleDrop);
    printer.Line(
        printer.CurrentX(), printer.CurrentY(), layout.SummaryCol3, printer.CurrentY(), printer.ForeColor());
    printer.setCurrentY(printer.CurrentY() + spacing.totalsDrop);
    printRightAligned(printer, totals[0], layout.SummaryCol1);
    printRightAligned(printer, totals[1], layout.SummaryCol2);
    printRightAligned(printer, totals[2], layout.SummaryCol3);
}

// The bottom of the column titles: below the application block by three
// lines of "Flights:", or at the top margin of a new page where the first
// rows under the titles (the first block's row with its first flight's, or
// the totals) do not fit above the footer there, so the heading and the
// titles never end a page alone.
qint16 summaryTop(Printer& printer, const ReportLayout& layout, const HeaderPlacement& header, double foot,
    const std::vector<BlockRows>& rows)
{
    setReportFont(printer, layout.ReportFontSize, false);
    const double firstDepth
        = rows.empty() ? TotalsSpacing(printer).depth() : rows.front().leadingRoom(printer, layout, foot);
    const qint16 top = nextBlockTop(printer, header.ApplicationTop, header.ApplicationHeight, kFlights);
    if (turnPageFor(printer, layout.ReportFontSize, foot, firstRowPosition(printer, layout, top), firstDepth,
            firstRowPosition(printer, layout, layout.TopMargin))) {
        return layout.TopMargin;
    }
    return top;
}

} // namespace

FlightSelection emptyFlightSelection()
{
    const AgnavData& agnav = agnavData();
    FlightSelection selection;
    selection.BlockIncluded.assign(std::size_t(agnav.BlockCount) + 1, false);
    selection.FlightIncluded.resize(std::size_t(agnav.BlockCount) + 1);
    for (int b = 1; b <= agnav.BlockCount; ++b) {
        selection.FlightIncluded[std::size_t(b)].assign(
            std::size_t(agnav.Blocks[std::size_t(b)].FlightCount) + 1, false);
    }
    return selection;
}

void printReportSummary(Printer& printer, const ReportLayout& designed, const HeaderPlacement& header,
    const SubRowTicks& ticks, bool metric, FlightSelection& selection)
{
    selectTickedFlights(ticks, selection);
    const double foot = footerTop(printer, designed.ReportFontSize);
    Totals totals;
    const std::vector<ListedBlock> listed = listedBlocks(selection, metric, totals);
    const std::array<QString, SummaryColumns> totalTexts = totalsTexts(totals, metric);
    const ReportLayout layout
        = fitSummaryColumns(printer, designed, widestFigures(printer, designed, listed, totalTexts));
    const std::vector<BlockRows> rows = summaryRows(printer, layout, listed);
    const qint16 top = summaryTop(printer, layout, header, foot, rows);
    printBlockHeading(printer, layout, kFlights, top);
    startRows(printer, layout, top);
    for (const BlockRows& block : rows) {
        printBlockRows(printer, layout, foot, block);
    }
    printTotals(printer, layout, foot, totalTexts);
}
