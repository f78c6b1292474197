#pragma once
// The top of the report's first page: the title, centred on the paper, and
// the company, client and application blocks one below the other, each a
// bold heading standing a quarter inch left of the block column and rows of
// labels with the stored values beside them. Values print as stored, never
// shortened; an empty value leaves its row's value blank. A value too long
// for the page goes on to further rows under its start (reportLines), and
// a title too wide for it to further centred lines, moving the blocks down.
//
// A block's height is its rows (an address takes one row a line, a value
// one row for each line it takes) times LineHeight and 5 dots; the next
// block's top lies three heading lines below, the last of which holds its
// heading.
//
// Nothing is printed over the footer: a row that does not fit above it
// goes, with all its lines, on to a new page at the top margin, the page
// it leaves ending with its footer; a heading goes with its block's first
// row, and a block continued on a new page goes on at the top margin.
#include "korvel/statistics/report_layout.h"
#include "platform/printer.h"

#include <QtGlobal>

// Where the application block lies, for the summary placed below it.
struct HeaderPlacement
{
    qint16 ApplicationTop = 0;
    qint16 ApplicationHeight = 0;
};

// Leaves the font at ReportFontSize, not bold.
HeaderPlacement printReportHeader(Printer& printer, const ReportLayout& layout);

// The top of the block after one of that top and height: three lines of
// its heading (Arial 12 bold, which it sets) lower. Shared with the
// summary's "Flights:", placed below the application block the same way.
qint16 nextBlockTop(Printer& printer, qint16 previousTop, qint16 previousHeight, const QString& heading);

// The heading's place: its line ends 5 display pixels above the block's top.
// Shared with the summary's "Flights:", which stands the same way.
void printBlockHeading(Printer& printer, const ReportLayout& layout, const QString& heading, double top);
