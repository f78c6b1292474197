/*
 * Prints the statistics page on a new page: a blank line, then the heading, then each graph's
 * underlined title with its caption at TitleIndent, then the histograms and the footer.
 */
#include "korvel/statistics/report_statistics_page.h"

#include "korvel/statistics/report_page_frame.h"

namespace {

const QString kHeading = QStringLiteral("Spray Statistics");

void printHeading(Printer& printer, const StatisticsPageGeometry& geometry)
{
    setReportFont(printer, 12, true);
    printer.setCurrentX((printer.Width() - printer.TextWidth(kHeading)) / 2.0);
    // Centres the bold 12-point heading between the top and the first frame's top: with
    // GraphTop[1] of 1000 and a 240-twip line, it starts at 500 - 120 = 380.
    printer.setCurrentY(geometry.GraphTop[1] / 2.0 - printer.TextHeight(kHeading) / 2.0);
    printer.Print(kHeading);
}

// The title, then the caption on the line its Print ended on.
void printTitle(Printer& printer, const StatisticsPageGeometry& geometry, int k)
{
    const GraphTitle& title = graphTitles()[std::size_t(k)];
    printer.Font().Underline = true;
    printer.Font().Size = GraphTitlePoints;
    // The heading left the font bold; clearing it at graph 1 carries through the later titles, as
    // nothing here sets bold again.
    if (k == 1) {
        printer.Font().Bold = false;
    }
    printer.setCurrentX(geometry.TitleIndent);
    printer.setCurrentY(double(geometry.GraphTop[std::size_t(k)]) + double(geometry.TitleDrop));
    printer.Print(title.title);
    printer.Font().Underline = false;
    printer.Font().Size = GraphCaptionPoints;
    printer.setCurrentX(geometry.TitleIndent);
    printer.Print(title.caption);
}

} // namespace

void PrintStatisticsPage(Printer& printer, const ReportLayout& layout, const StatisticsPageGeometry& geometry,
    const ReportHistograms& histograms)
{
    printer.NewPage();
    printer.Print(QString());
    printHeading(printer, geometry);
    for (int k = 1; k <= PrintedGraphCount; ++k) {
        printTitle(printer, geometry, k);
    }
    printHistograms(printer, geometry, histograms);
    PrintFooter(printer, layout.ReportFontSize);
}
