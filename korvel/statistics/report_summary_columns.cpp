#include "korvel/statistics/report_summary_columns.h"

#include "korvel/statistics/report_page_frame.h"
#include "platform/vb_numbers.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// The room a column needs from the edge of the column before: its title
// (Arial 9 bold) two blanks clear of the title before, so the titles read
// apart, and its widest figure (the row font) a blank clear of the figures
// before.
double neededRoom(Printer& printer, const ReportLayout& layout, const QString& title, double figure)
{
    setReportFont(printer, 9, true);
    const double titled = printer.TextWidth(title) + 2.0 * printer.TextWidth(QStringLiteral(" "));
    setReportFont(printer, layout.ReportFontSize, false);
    return std::max(titled, figure + printer.TextWidth(QStringLiteral(" ")));
}

// How far left the first column may move: "Block Area" right-aligned on
// it ends a blank (of "Flights:") clear of "Flights:", which stands a
// quarter inch left of the header column on the titles' line.
double leftmostFirstColumn(Printer& printer, const ReportLayout& layout)
{
    setReportFont(printer, 12, true);
    const double flightsEnd = layout.LabelLeft - layout.QuarterInch
        + printer.TextWidth(kFlights) + printer.TextWidth(QStringLiteral(" "));
    setReportFont(printer, 9, true);
    return flightsEnd + printer.TextWidth(kBlockArea);
}

} // namespace

ReportLayout fitSummaryColumns(
    Printer& printer, const ReportLayout& layout, const SummaryFigureWidths& figures)
{
    double excess = layout.SummaryCol3 - textRight(printer);
    if (excess <= 0.0) {
        return layout;
    }
    const PrinterFont font = printer.Font();
    const double slack2 = std::max(0.0,
        layout.SummaryCol2 - layout.SummaryCol1
            - neededRoom(printer, layout, kSprayedArea, figures[1]));
    const double slack3 = std::max(0.0,
        layout.SummaryCol3 - layout.SummaryCol2
            - neededRoom(printer, layout, kAverageSpeed, figures[2]));
    // The gaps narrow in proportion to what each can give.
    const double cut = std::min(excess, slack2 + slack3);
    const double cut2 = slack2 + slack3 > 0.0 ? cut * slack2 / (slack2 + slack3) : 0.0;
    excess -= cut;
    const double shift
        = std::clamp(excess, 0.0, std::max(0.0, layout.SummaryCol1 - leftmostFirstColumn(printer, layout)));
    printer.Font() = font;

    ReportLayout fitted = layout;
    fitted.SummaryCol1 = CInt(std::floor(layout.SummaryCol1 - shift));
    fitted.SummaryCol2 = CInt(std::floor(layout.SummaryCol2 - cut2 - shift));
    fitted.SummaryCol3 = CInt(std::floor(layout.SummaryCol3 - cut - shift));
    return fitted;
}
