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

// The top of the footer's line in the current font.
double footerLineTop(const Printer& printer, const QString& footer)
{
    return printer.ScaleTop() + printer.ScaleHeight() - FooterLift - printer.TextHeight(footer);
}

} // namespace

void PrintFooter(Printer& printer, int fontSize)
{
    const QString footer = reportText(ReportSection::Layout, ReportValue::Footer);
    if (footer.isEmpty()) {
        return;
    }
    setReportFont(printer, fontSize, false);
    printer.setCurrentY(footerLineTop(printer, footer));
    printer.setCurrentX(CLng(0.9 * printer.Width()) - printer.TextWidth(footer));
    printer.setForeColor(RGB(150, 150, 150));
    printer.Print(footer);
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
    const double top = footerLineTop(printer, footer);
    printer.Font() = font;
    return top;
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
    const double printableRight = printer.ScaleLeft() + printer.ScaleWidth();
    const double end = std::min(nextLeft, printableRight);
    const double roomRight = std::min(nextLeft - printer.TextWidth(QStringLiteral(" ")), textRight(printer));
    return fittedLines(printer, text, end - left, roomRight - left);
}

QStringList SplitLines(const QString& text)
{
    return textLines(text);
}
