#pragma once
// The end of the report's first page: "Flights:", then a row for each
// AG-NAV block with at least one ticked flight (its file name and area) and
// under it an indented row for each ticked flight (its file name, sprayed
// area and average speed), a rule, and the totals row (the areas summed, the
// speed averaged over all samples of the listed flights). A flight is listed
// when its row in the "Loaded Files" list is ticked, that is when it shows
// on the map. Names print whole: one that ends a word space clear of its
// row's first figure stays on one line; a longer one goes on to further
// lines under its start, each ending a blank before the figure, and the
// rows below move down. A row's figures stand on its first line.
// "Flights:" and the column titles go with the first rows under them, on a
// new page where those do not fit above the footer. Rows that do not fit
// above the footer go on to a following page under the column titles
// again, the page they leave ending with its footer; a block's row goes on
// the page of its first flight's, never ending a page alone, where a page
// holds the two. A row deeper than a page goes on a line at a time. The
// totals follow the last row, on a following page where they do not fit.
// On narrow paper the figure columns are fitted (report_summary_columns.h).
//
// Block areas print and add as positive numbers whatever the order of the
// boundary's vertices. A row or total with no sample to average prints
// "n/a" for its speed.
#include "korvel/statistics/report_header.h"
#include "korvel/statistics/report_layout.h"
#include "platform/printer.h"

#include <vector>

// The tick states of the block sub-rows of the "Loaded Files" list, by
// row number from 1 (element 0 unused): 1 ticked, 0 not, 2 greyed, and
// MissingSubRow where the list has no such row.
using SubRowTicks = std::vector<int>;
inline constexpr int MissingSubRow = -1;

// The blocks and flights a report lists, by block and flight number from 1
// (element 0 unused). They only ever become true during a report, so every
// copy lists what the first did.
struct FlightSelection
{
    std::vector<bool> BlockIncluded;
    std::vector<std::vector<bool>> FlightIncluded; // [block][flight]
};

// All false, sized by the loaded blocks and their flights.
FlightSelection emptyFlightSelection();

// Leaves the font at ReportFontSize, not bold. Raises 340 for a row number
// the list has no row for, 6 for a position or count beyond its range.
void printReportSummary(Printer& printer, const ReportLayout& layout, const HeaderPlacement& header,
    const SubRowTicks& ticks, bool metric, FlightSelection& selection);
