#pragma once
// What every page of the printed report shares: the footer, the room its
// texts have across the page, and the splitting of the multi-line address
// settings into printed lines.
#include "platform/printer.h"

#include <QString>
#include <QStringList>

#include <limits>

// Prints the "Footer" setting of "ReportLayout" in grey, RGB(150, 150, 150),
// right-aligned at nine tenths of the paper width with its bottom a quarter
// inch above the bottom of the printable area, in Arial of `fontSize`, not
// bold. It lies on the printable area on every paper: where nine tenths of
// the width lies past it (hardware margins), the footer ends at textRight,
// and a footer longer than its room goes on to further lines above, each
// ending at the same place, none starting nearer the printable area's left
// edge than a quarter inch. An empty footer prints nothing and leaves the
// font as it was. The setting is read at every call, so each page prints
// what is stored then.
void PrintFooter(Printer& printer, int fontSize);

// Returns the top of the footer's first line as PrintFooter places it in
// Arial of `fontSize`, or the bottom of the printable area when the footer
// is empty: the lowest a page's own content may reach. The font is left as
// it was.
double footerTop(Printer& printer, int fontSize);

// Whether the footer in Arial of `fontSize` leaves each page room for its
// content: its lines take no more than a third of the printable area's
// height. A longer footer would leave the pages a line or two each, or
// none. The font is left as it was.
bool footerLeavesRoom(Printer& printer, int fontSize);

// The depth a piece asks a page for before it starts: all of `depth`
// where a page holds it from `pageTop` down to `foot`, else `fallback` (its
// first line, or its first part): a piece deeper than a page goes on a
// part at a time instead of being pushed to a page no more able to hold it.
double keptDepth(double depth, double fallback, double pageTop, double foot);

// Turns the page where a piece `depth` twips deep, starting at `top`, would
// not end above `foot` (footerTop): the page ends with its footer and a new
// one begins, on which the piece starts at `pageTop`, in the font it had.
// Returns whether it turned. A piece already at `pageTop` stays: no page would hold it, and a
// turn would only leave a page empty.
bool turnPageFor(Printer& printer, int fontSize, double foot, double top, double depth, double pageTop);

// The right edge of the report's texts: a quarter inch inside the printable
// area's right edge, as the footer stands a quarter inch above its bottom,
// so a text runs neither off the paper nor into a printer's unprintable edge.
double textRight(const Printer& printer);

// The lines of a text in the printer's current font for a place `width`
// twips wide: each line of it (a line break starts one) that ends at least
// a printer dot inside its place prints whole, where it is; a longer one
// goes on to further lines (printed_lines.h) none wider than `room`.
QStringList fittedLines(const Printer& printer, const QString& text, double width, double room);

// The lines a text takes printed from `left`, up to `nextLeft`, the left
// edge of the text beside it on its line: a text that fits, ending inside
// the printable area and at least two thirds of a blank (a word space a
// reader sees) before the next text, stays on one line; a longer one goes
// on to further lines ending a blank before the next text and within
// textRight, instead of running off the paper, over the text beside it or
// into it.
QStringList reportLines(const Printer& printer, const QString& text, double left,
    double nextLeft = std::numeric_limits<double>::infinity());

// The lines of a text, split at CR LF, at a lone CR and at a lone LF; no
// other character is lost. An empty text is one empty line; a text ending
// in a line break ends with an empty line.
QStringList SplitLines(const QString& text);
