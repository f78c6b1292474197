/*
 * Runs a printed report job. printReportPages sets the printer's starting state, works out the
 * layout, statistics-page geometry and histograms once, and then prints each requested copy in
 * turn. printReport wraps that and ends the job on success; on an error it abandons the job and
 * returns the error's number and text. The plan built once is read by every copy, while one flight
 * selection is handed on from copy to copy.
 */
#include "korvel/statistics/report_driver.h"

#include "korvel/statistics/report_header.h"
#include "korvel/statistics/report_layout.h"
#include "korvel/statistics/report_map_page.h"
#include "korvel/statistics/report_page_frame.h"
#include "korvel/statistics/report_settings.h"
#include "korvel/statistics/report_statistics_page.h"
#include "platform/vb_error.h"
#include "platform/vb_runtime_errors.h"

#include <new>

namespace {

const QString FooterTooLong = QStringLiteral("The footer is too long for this paper: it would take more than a "
                                             "third of every page. Shorten it in the Application Report dialog.");

// The state every report starts from: black, the colour mode of the
// settings, lines one dot wide, boxes unfilled, twips, Arial 11.
void setUpPrinter(Printer& printer, const ReportLayout& layout)
{
    printer.setForeColor(0);
    printer.setColorMode(reportMapInColour() ? vbPRCMColor : vbPRCMMonochrome);
    printer.setDrawWidth(1);
    printer.setFillStyle(vbFSTransparent);
    printer.setScaleMode(vbTwips);
    printer.Font().Name = QStringLiteral("Arial");
    printer.Font().Size = layout.ReportFontSize;
}

// What every copy prints alike, worked out once before the first.
struct ReportPlan
{
    ReportLayout layout;
    StatisticsPageGeometry geometry;
    ReportHistograms histograms;
};

void printCopy(Printer& printer, const ReportPlan& plan, const ReportInputs& inputs, int copyNumber,
    FlightSelection& selection)
{
    const ReportLayout& layout = plan.layout;
    // Copies after the first begin on a new page, with line width and fill set back to their
    // starting values for the copy's first drawing.
    if (copyNumber > 1) {
        printer.NewPage();
        printer.setDrawWidth(1);
        printer.setFillStyle(vbFSTransparent);
    }
    const HeaderPlacement header = printReportHeader(printer, layout);
    printReportSummary(printer, layout, header, inputs.ticks, inputs.metric, selection);
    PrintFooter(printer, layout.ReportFontSize);
    PrintMapPage(printer, layout, inputs.map);
    PrintStatisticsPage(printer, layout, plan.geometry, plan.histograms);
}

void abandon(Printer& printer)
{
    printer.KillDoc();
    printer.EndDoc();
}

} // namespace

void printReportPages(Printer& printer, const ReportInputs& inputs)
{
    const ReportLayout defaults;
    // The printer is put in its starting state, with the default layout's font size, before
    // computeReportLayout reads it.
    setUpPrinter(printer, defaults);
    ReportPlan plan;
    plan.layout = computeReportLayout(printer);
    // Refused before any page is printed, as an error that printReport turns into a failure.
    if (!footerLeavesRoom(printer, plan.layout.ReportFontSize)) {
        throw VbError(RuntimeError::InvalidProcedureCall, runtimeErrorSource(), FooterTooLong);
    }
    plan.geometry = computeStatisticsPageGeometry(printer, plan.layout);
    plan.histograms = reportHistograms(inputs.statistics);
    // Created once and passed by reference to every copy's summary.
    FlightSelection selection = emptyFlightSelection();
    for (int copy = 1; copy <= inputs.copies; ++copy) {
        printCopy(printer, plan, inputs, copy, selection);
    }
}

std::optional<ReportFailure> printReport(Printer& printer, const ReportInputs& inputs)
{
    try {
        printReportPages(printer, inputs);
        printer.EndDoc();
        return std::nullopt;
    } catch (const VbError& error) {
        // The job is killed, then ended, so nothing is printed; the error's number and description
        // are returned.
        abandon(printer);
        return ReportFailure { error.Number(), error.Description() };
    } catch (const std::bad_alloc&) {
        abandon(printer);
        // Memory exhaustion is reported as error 7 with its own text; other exception types pass
        // through uncaught.
        return ReportFailure { 7, QStringLiteral("Out of memory") };
    }
}
