#include "korvel/statistics/report_statistics_geometry.h"

#include "korvel/statistics/report_page_frame.h"
#include "platform/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double GraphWidthDots = 1300.0;
constexpr double PaperShareDots = 1000.0; // taken off the paper height before the fifth

// The tallest frames whose fifth one's labels end at the footer's top: five
// frames, four gaps, the labels' drop and their line, from the first top.
double fittingGraphHeight(Printer& printer, const ReportLayout& layout)
{
    const double lowest = footerTop(printer, layout.ReportFontSize);
    const PrinterFont font = printer.Font();
    setReportFont(printer, GraphLabelPoints, false);
    const double labelLine = printer.TextHeight(QStringLiteral("0"));
    printer.Font() = font;
    const double room
        = lowest - FirstGraphTop - (PrintedGraphCount - 1) * GraphGap - LowerLabelDrop - labelLine;
    return std::max(0.0, std::floor(room / PrintedGraphCount));
}

// The widest of the graph titles and their captions, in their fonts.
double widestTitle(Printer& printer)
{
    double widest = 0.0;
    for (int k = 1; k <= PrintedGraphCount; ++k) {
        const GraphTitle& title = graphTitles()[std::size_t(k)];
        printer.Font().Underline = true;
        setReportFont(printer, GraphTitlePoints, false);
        widest = std::max(widest, double(printer.TextWidth(title.title)));
        printer.Font().Underline = false;
        setReportFont(printer, GraphCaptionPoints, false);
        widest = std::max(widest, double(printer.TextWidth(title.caption)));
    }
    return widest;
}

// The least left edge of the frames at which their percent labels, the
// widest "100%", keep a blank clear of the titles: a title's blank, the
// label, and the label's blank and 5 dots before the frame.
double clearOfTitles(Printer& printer, double titleIndent)
{
    const PrinterFont font = printer.Font();
    const double titlesEnd = titleIndent + widestTitle(printer);
    setReportFont(printer, GraphTitlePoints, false);
    const double titleBlank = printer.TextWidth(QStringLiteral(" "));
    setReportFont(printer, GraphLabelPoints, false);
    const double label = printer.TextWidth(QStringLiteral("100%")) + printer.TextWidth(QStringLiteral(" "))
        + PercentLabelGapDots * printer.TwipsPerPixelX();
    printer.Font() = font;
    return titlesEnd + titleBlank + label;
}

} // namespace

const std::array<GraphTitle, PrintedGraphCount + 1>& graphTitles()
{
    static const std::array<GraphTitle, PrintedGraphCount + 1> titles { {
        {},
        { QStringLiteral("Spray Time"), QStringLiteral("(% vs Sec)") },
        { QStringLiteral("Turn Time"), QStringLiteral("(% vs Sec)") },
        { QStringLiteral("Application Rate"), QStringLiteral("(% vs %)") },
        { QStringLiteral("X-Track Error"), QStringLiteral("(% vs Swath Width)") },
        { QStringLiteral("Altitude"), QStringLiteral("(% vs m.a.s.l.)") },
    } };
    return titles;
}

qint16 StatisticsPageGeometry::bottom(int k) const
{
    return CInt(double(GraphTop[std::size_t(k)]) + GraphHeight);
}

StatisticsPageGeometry computeStatisticsPageGeometry(Printer& printer, const ReportLayout& layout)
{
    StatisticsPageGeometry geometry;
    geometry.TitleIndent = CLng(printer.ScaleX(0.75, vbInches, vbTwips));
    geometry.GraphWidth = CInt(GraphWidthDots * printer.TwipsPerPixelX());
    const qint16 paperShare = CInt((printer.Height() - PaperShareDots * printer.TwipsPerPixelY()) / 5.0);
    geometry.GraphHeight = std::min(paperShare, CInt(fittingGraphHeight(printer, layout)));
    const double centred = printer.Width() / 2.0 - geometry.GraphWidth / 2.0;
    const double clear = clearOfTitles(printer, geometry.TitleIndent);
    const qint16 left = CInt(centred >= clear ? centred : std::ceil(clear));
    if (left + geometry.GraphWidth > textRight(printer)) {
        geometry.GraphWidth = CInt(std::max(1.0, std::floor(textRight(printer) - left)));
    }
    for (int k = 1; k <= PrintedGraphCount; ++k) {
        geometry.GraphLeft[std::size_t(k)] = left;
        geometry.GraphTop[std::size_t(k)] = k == 1
            ? qint16(FirstGraphTop)
            : CInt(double(geometry.GraphTop[std::size_t(k - 1)]) + geometry.GraphHeight + GraphGap);
    }
    geometry.TitleDrop = CLng(geometry.GraphHeight / 5.0);
    return geometry;
}
