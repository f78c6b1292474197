#include "korvel/statistics/report_page_frame.h"

#include "korvel/statistics/report_layout.h"
#include "korvel/statistics/report_settings.h"
#include "platform/printed_lines.h"
#include "platform/vb_colors.h"
#include "platform/vb_numbers.h"

#include <algorithm>

namespace {

constexpr double FooterLift = 360.0; // a quarter inch above the printable area's bottom
constexpr double TextInset = 360.0; // a quarter inch inside the printable area's right edge
// The narrowest word space a reader still sees between two texts, in
// blanks: as narrow as a justified line squeezes one. A name nearer its
// figure would read as one number with it ("no1" and "400.00" as "no1400.00").
constexpr double WordSpace = 2.0 / 3.0;

// The footer as it prints in the current font: its lines, each ending at
// `right`, the first with its top at `top`.
struct FooterLines
{
    QStringList lines;
    double right = 0.0;
    double top = 0.0;
};

// The footer ends at nine tenths of the paper's width where that lies on
// the printable area, else at textRight, so no printer drops its end. A
// footer wider than the room left of there goes on to further lines above,
// none starting nearer the printable area's left edge than a quarter inch;
// its last line's bottom stands a quarter inch above the printable area's.
FooterLines footerLines(const Printer& printer, const QString& footer)
{
    const double printableLeft = printer.ScaleLeft();
    const double place = CLng(0.9 * printer.Width());
    const double right = place <= printableLeft + printer.ScaleWidth() ? place : textRight(printer);
    FooterLines placed;
    placed.lines = fittedLines(printer, footer, right - printableLeft, right - (printableLeft + TextInset));
    placed.right = right;
    placed.top = printer.ScaleTop() + printer.ScaleHeight() - FooterLift
        - double(placed.lines.size()) * printer.TextHeight(QString());
    return placed;
}

} // namespace

void PrintFooter(Printer& printer, int fontSize)
{
    const QString footer = reportText(ReportSection::Layout, ReportValue::Footer);
    if (footer.isEmpty()) {
        return;
    }
    setReportFont(printer, fontSize, false);
    const FooterLines placed = footerLines(printer, footer);
    printer.setCurrentY(placed.top);
    printer.setForeColor(RGB(150, 150, 150));
    for (const QString& line : placed.lines) {
        printer.setCurrentX(placed.right - printer.TextWidth(line));
        printer.Print(line);
    }
    printer.setForeColor(0);
}

double footerTop(Printer& printer, int fontSize)
{
    const QString footer = reportText(ReportSection::Layout, ReportValue::Footer);
    if (footer.isEmpty()) {
        return printer.ScaleTop() + printer.ScaleHeight();
    }
    const PrinterFont font = printer.Font();
    setReportFont(printer, fontSize, false);
    const double top = footerLines(printer, footer).top;
    printer.Font() = font;
    return top;
}

bool footerLeavesRoom(Printer& printer, int fontSize)
{
    const double bottom = printer.ScaleTop() + printer.ScaleHeight();
    return bottom - footerTop(printer, fontSize) <= printer.ScaleHeight() / 3.0;
}

double keptDepth(double depth, double fallback, double pageTop, double foot)
{
    return pageTop + depth <= foot ? depth : fallback;
}

bool turnPageFor(Printer& printer, int fontSize, double foot, double top, double depth, double pageTop)
{
    if (top + depth <= foot || top <= pageTop) {
        return false;
    }
    const PrinterFont font = printer.Font();
    PrintFooter(printer, fontSize);
    printer.NewPage();
    printer.Font() = font;
    return true;
}

double textRight(const Printer& printer)
{
    return printer.ScaleLeft() + printer.ScaleWidth() - TextInset;
}

QStringList fittedLines(const Printer& printer, const QString& text, double width, double room)
{
    const double dot = printer.TwipsPerPixelX();
    QStringList lines;
    for (const QString& line : textLines(text)) {
        if (printer.TextWidth(line) + dot <= width) {
            lines << line;
        } else {
            lines << linesWithin(printer, line, room);
        }
    }
    return lines;
}

QStringList reportLines(const Printer& printer, const QString& text, double left, double nextLeft)
{
    const double blank = printer.TextWidth(QStringLiteral(" "));
    const double printableRight = printer.ScaleLeft() + printer.ScaleWidth();
    const double end = std::min(nextLeft - WordSpace * blank, printableRight);
    const double roomRight = std::min(nextLeft - blank, textRight(printer));
    return fittedLines(printer, text, end - left, roomRight - left);
}

QStringList SplitLines(const QString& text)
{
    return textLines(text);
}
