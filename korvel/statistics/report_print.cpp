/*
 * Runs the report from the statistics window. It shows the settings dialog modally, repaints the
 * windows the dialog covered, and takes the current printer's queue paper. It then hands
 * printReport the statistics, the unit system and the copy count, plus the main form's map image
 * and sub-row check states when that form exists. A failure that printReport returns, or a VbError
 * thrown on the way, is shown in a message box unless it is a cancel. A thrown error first kills
 * the printer's document, but only once a printer has been taken.
 */
#include "korvel/statistics/report_print.h"

#include "korvel/shell/main_form.h"
#include "korvel/statistics/report_driver.h"
#include "korvel/statistics/report_form2.h"
#include "korvel/workspace/program_globals.h"
#include "platform/msg_box.h"
#include "platform/picture_box.h"
#include "platform/show_modal.h"
#include "platform/vb_error.h"

#include <QCheckBox>
#include <QWidget>

#include <memory>

namespace {

// The dialog, shown modally; true when the user cancelled.
bool askReportSettings()
{
    auto dialog = std::make_unique<ReportForm2>();
    ShowModal(*dialog);
    return dialog->Cancelled;
}

SubRowTicks subRowTicks(MainForm& main)
{
    // One entry per Check3 element up to its upper bound (at least one). Index 0, and any element
    // at() does not return, stay MissingSubRow, which the summary rejects as a missing element if
    // a flight row asks for it.
    SubRowTicks ticks(std::size_t(std::max(0, main.Check3.UBound())) + 1, MissingSubRow);
    for (int row = 1; row < int(ticks.size()); ++row) {
        if (const QCheckBox* check = main.Check3.at(row)) {
            // Checked is 1, partly checked 2, unchecked 0; the summary selects a flight only on 1.
            ticks[std::size_t(row)] = check->checkState() == Qt::Checked ? 1
                : check->checkState() == Qt::PartiallyChecked            ? 2
                                                                         : 0;
        }
    }
    return ticks;
}

ReportInputs reportInputs(const SprayStatistics& statistics, int copies)
{
    ReportInputs inputs;
    inputs.metric = globals().MetricSystem;
    inputs.statistics = statistics;
    inputs.copies = copies;
    if (MainForm* main = MainForm::existing()) {
        inputs.map = main->Picture1->image();
        inputs.ticks = subRowTicks(*main);
    }
    return inputs;
}

void showFailure(const ReportFailure& failure)
{
    if (!failure.isCancel()) {
        MsgBox(QStringLiteral("Error printing: ") + failure.description, vbOKOnly);
    }
}

} // namespace

void printApplicationReport(QWidget* statisticsWindow, const SprayStatistics& statistics, int copies)
{
    Printer* printer = nullptr;
    try {
        if (askReportSettings()) {
            return;
        }
        if (MainForm* main = MainForm::existing()) {
            main->repaint();
        }
        if (statisticsWindow) {
            statisticsWindow->repaint();
        }
        printer = &currentPrinter();
        printer->takeQueuePaper();
        if (const std::optional<ReportFailure> failure
            = printReport(*printer, reportInputs(statistics, copies))) {
            showFailure(*failure);
        }
    } catch (const VbError& error) {
        // The printer is still null when the error comes before currentPrinter, so there is then
        // no document to kill.
        if (printer) {
            printer->KillDoc();
        }
        showFailure({ error.Number(), error.Description() });
    }
}
