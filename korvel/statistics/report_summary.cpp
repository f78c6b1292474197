#include "korvel/statistics/report_summary.h"

#include "korvel/statistics/report_page_frame.h"
#include "korvel/statistics/report_units.h"
#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/list_rows.h"
#include "platform/control_array.h"
#include "platform/vb_error.h"
#include "platform/vb_numbers.h"
#include "platform/vb_runtime_errors.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const QString kFlights = QStringLiteral("Flights:");
const QString kBlockArea = QStringLiteral("Block Area");
const QString kSprayedArea = QStringLiteral("Sprayed Area");
const QString kAverageSpeed = QStringLiteral("Avg. Speed");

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

// The column titles with their line ending at `top`, then the row font and
// the print position one row above the first row, which lies 5 dots below.
void startRows(Printer& printer, const ReportLayout& layout, qint16 top)
{
    printHeadings(printer, layout, top);
    setReportFont(printer, layout.ReportFontSize, false);
    printer.setCurrentY(top + 5.0 * printer.TwipsPerPixelY() - layout.LineHeight);
}

// Where `below` more twips from the print position would reach past `foot`
// (the footer's top), the page ends with its footer and the rows go on
// under the column titles of a new page, at the company block's height.
void makeRoom(Printer& printer, const ReportLayout& layout, double below, double foot)
{
    if (printer.CurrentY() + below <= foot) {
        return;
    }
    PrintFooter(printer, layout.ReportFontSize);
    printer.NewPage();
    startRows(printer, layout, layout.TopMargin);
}

struct Figure
{
    QString text;
    int rightEdge = 0;
};

// A row of the table: a name in its column, in as many lines as it takes
// to end a blank before the row's first figure, and the figures on the
// name's first line.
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
    const double right = firstFigure - printer.TextWidth(QStringLiteral(" "));
    return { left, reportLines(printer, name, left, right), std::move(figures) };
}

// From the print position, one row pitch above the first row's top, down to
// the bottom of the last line of `lines` lines of rows.
double rowsDepth(const Printer& printer, const ReportLayout& layout, qsizetype lines)
{
    return double(lines) * layout.LineHeight + printer.TextHeight(QString());
}

// A row a pitch below the print position, which is left on its last line.
void printRow(Printer& printer, const ReportLayout& layout, const SummaryRow& row)
{
    printer.setCurrentY(printer.CurrentY() + layout.LineHeight);
    printer.setCurrentX(row.left);
    printer.Print(row.name.front(), false);
    for (const Figure& figure : row.figures) {
        printRightAligned(printer, figure.text, figure.rightEdge);
    }
    for (qsizetype line = 1; line < row.name.size(); ++line) {
        printer.setCurrentX(row.left);
        printer.setCurrentY(printer.CurrentY() + layout.LineHeight);
        printer.Print(row.name[line], false);
    }
}

SummaryRow flightRow(
    const Printer& printer, const ReportLayout& layout, const FlightFile& flight, bool metric)
{
    return summaryRow(printer, layout.SummaryIndent, flight.Name,
        { { reportAreaText(flight.SprayedAreaPart1 + flight.SprayedAreaPart2, metric), layout.SummaryCol2 },
            { reportSpeedText(flight.SpeedSum, flight.SpeedSamples, metric), layout.SummaryCol3 } });
}

void addFlight(Totals& totals, const FlightFile& flight)
{
    addTo(totals.speedSum, flight.SpeedSum);
    totals.speedSamples = CLng(double(totals.speedSamples) + flight.SpeedSamples);
    addTo(totals.sprayedArea, flight.SprayedAreaPart1 + flight.SprayedAreaPart2);
}

// A block's row, then its listed flights'. The block's row goes on the page
// of its first flight: a block's row ending a page alone would leave its
// flights to start the next page under no name.
void printBlock(Printer& printer, const ReportLayout& layout, double foot, const AGNAVBlock& block,
    const std::vector<bool>& listed, bool metric, Totals& totals)
{
    const double area = std::fabs(block.Area);
    const SummaryRow blockLine = summaryRow(
        printer, layout.IndentLeft, block.FileName, { { reportAreaText(area, metric), layout.SummaryCol1 } });
    std::vector<SummaryRow> flights;
    for (int f = 1; f <= block.FlightCount; ++f) {
        if (listed[std::size_t(f)]) {
            flights.push_back(flightRow(printer, layout, block.Flights[std::size_t(f)], metric));
            addFlight(totals, block.Flights[std::size_t(f)]);
        }
    }
    const qsizetype together = blockLine.name.size() + (flights.empty() ? 0 : flights.front().name.size());
    makeRoom(printer, layout, rowsDepth(printer, layout, together), foot);
    printRow(printer, layout, blockLine);
    addTo(totals.blockArea, area);
    for (std::size_t f = 0; f < flights.size(); ++f) {
        if (f > 0) {
            makeRoom(printer, layout, rowsDepth(printer, layout, flights[f].name.size()), foot);
        }
        printRow(printer, layout, flights[f]);
    }
}

void printRows(Printer& printer, const ReportLayout& layout, double foot, const FlightSelection& selection,
    bool metric, Totals& totals)
{
    const AgnavData& agnav = agnavData();
    for (int b = 1; b <= agnav.BlockCount; ++b) {
        if (selection.BlockIncluded[std::size_t(b)]) {
            printBlock(printer, layout, foot, agnav.Blocks[std::size_t(b)],
                selection.FlightIncluded[std::size_t(b)], metric, totals);
        }
    }
}

// The rule under the rows, from below the start of "Block Area" to the
// right edge of the speeds, then the totals, on the next page where they
// do not fit above the footer.
void printTotals(Printer& printer, const ReportLayout& layout, double foot, const Totals& totals, bool metric)
{
    const double line = printer.TextHeight(QStringLiteral("mph"));
    const double ruleDrop = line + printer.ScaleY(0.025, vbInches, vbTwips);
    const double totalsDrop = printer.ScaleY(0.05, vbInches, vbTwips);
    makeRoom(printer, layout, ruleDrop + totalsDrop + line, foot);
    printer.setCurrentX(layout.SummaryCol1 - printer.TextWidth(kBlockArea));
    printer.setCurrentY(printer.CurrentY() + ruleDrop);
    printer.Line(
        printer.CurrentX(), printer.CurrentY(), layout.SummaryCol3, printer.CurrentY(), printer.ForeColor());
    printer.setCurrentY(printer.CurrentY() + totalsDrop);
    printRightAligned(printer, reportTotalAreaText(totals.blockArea, metric), layout.SummaryCol1);
    printRightAligned(printer, reportTotalAreaText(totals.sprayedArea, metric), layout.SummaryCol2);
    printRightAligned(
        printer, reportSpeedText(totals.speedSum, totals.speedSamples, metric), layout.SummaryCol3);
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

void printReportSummary(Printer& printer, const ReportLayout& layout, const HeaderPlacement& header,
    const SubRowTicks& ticks, bool metric, FlightSelection& selection)
{
    setReportFont(printer, 12, true);
    const qint16 applicationEnd = CInt(double(header.ApplicationTop) + header.ApplicationHeight);
    const qint16 summaryTop = CInt(applicationEnd + 3.0 * printer.TextHeight(kFlights));
    printBlockHeading(printer, layout, kFlights, summaryTop);
    startRows(printer, layout, summaryTop);
    selectTickedFlights(ticks, selection);
    const double foot = footerTop(printer, layout.ReportFontSize);
    Totals totals;
    printRows(printer, layout, foot, selection, metric, totals);
    printTotals(printer, layout, foot, totals, metric);
}
