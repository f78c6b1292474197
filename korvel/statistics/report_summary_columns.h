#pragma once
// The summary's three figure columns (block areas, sprayed areas, speeds)
// fitted to the paper. Each column's right edge lies half an inch and its
// title after the one before (ReportLayout). On paper too narrow for that
// (A5 behind half-inch margins) the speeds would end past the report's text
// edge: there the gaps before the second and third columns narrow, each no
// further than keeps its title two blanks and its widest figure a blank
// clear of the column before, and then all three columns move left, no further than
// keeps "Block Area" a blank clear of "Flights:" on their line. Papers that
// hold the columns keep them where they are; the block names' room is what
// narrows, and a name that no longer fits goes on to further lines.
#include "korvel/statistics/report_layout.h"
#include "platform/printer.h"

#include <array>

inline constexpr std::size_t SummaryColumns = 3;

// The widest figure printed in each column, totals included, in twips.
using SummaryFigureWidths = std::array<double, SummaryColumns>;

// The layout with its columns fitted to the figures; the printer's font is
// left as it was.
ReportLayout fitSummaryColumns(
    Printer& printer, const ReportLayout& layout, const SummaryFigureWidths& figures);
