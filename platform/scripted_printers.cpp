/*
 * A printer backend for tests. Printers installed by the test are looked up by device name through
 * find(), which answers the paper and margin queries and decides whether submit() takes a job. A
 * job that is taken is rendered by the caller's callback into a PDF in a memory buffer and
 * appended to the job list. A refusal set by refuseNextJob() comes before every other check.
 * setPrinters() replaces all printers and calls resetCurrentPrinter(), while removePrinter() and
 * setPaper() do not.
 */
#include "platform/scripted_printers.h"

#include "platform/print_queue.h"

#include <QBuffer>
#include <QPdfWriter>

QStringList ScriptedPrinters::printerNames() const
{
    QStringList names;
    for (const Installed& printer : m_printers) {
        names << printer.deviceName;
    }
    return names;
}

// Returns the first printer whose name matches exactly (QString equality is case-sensitive), or
// null. The pointer points into m_printers and goes stale when that vector changes.
const ScriptedPrinters::Installed* ScriptedPrinters::find(const QString& deviceName) const
{
    for (const Installed& printer : m_printers) {
        if (printer.deviceName == deviceName) {
            return &printer;
        }
    }
    return nullptr;
}

QPageSize ScriptedPrinters::defaultPageSize(const QString& deviceName) const
{
    const Installed* printer = find(deviceName);
    // An unknown device gets Letter, the same paper a new Installed entry starts with.
    return printer ? printer->paper : QPageSize(QPageSize::Letter);
}

QMarginsF ScriptedPrinters::unprintableMargins(const QString& deviceName, const QPageSize&) const
{
    const Installed* printer = find(deviceName);
    // The page size asked about plays no part; an unknown device has no margins.
    return printer ? printer->margins : QMarginsF();
}

bool ScriptedPrinters::submit(
    const QString& deviceName, const PrintJobSetup& setup, const PrintJobRender& render, QString& error)
{
    if (!m_refusal.isEmpty()) {
        error = m_refusal;
        // Cleared as it is reported, so one refusal fails exactly one submit.
        m_refusal.clear();
        return false;
    }
    const Installed* printer = find(deviceName);
    if (!printer) {
        error = printerNotAvailableMessage(deviceName);
        return false;
    }
    if (printer->refusesJobs) {
        error = printQueueRefusesJobsMessage(deviceName);
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PrinterDotsPerInch);
        writer.setPageSize(setup.pageSize);
        writer.setPageOrientation(setup.orientation);
        // The margins are zero whatever the printer's unprintable margins are, so the rendered
        // page covers the whole paper.
        writer.setPageMargins(QMarginsF());
        if (!render(writer)) {
            error = QStringLiteral("The pages could not be rendered.");
            return false;
        }
    }
    m_jobs.push_back({ deviceName, setup, buffer.data() });
    return true;
}

void ScriptedPrinters::setPrinters(const std::vector<Installed>& printers, const QString& defaultName)
{
    m_printers = printers;
    m_default = defaultName;
    resetCurrentPrinter();
}

void ScriptedPrinters::removePrinter(const QString& deviceName)
{
    // Removes every entry with that name; m_default keeps its value even when it names the removed
    // printer.
    std::erase_if(m_printers, [&](const Installed& printer) { return printer.deviceName == deviceName; });
}

void ScriptedPrinters::setPaper(const QString& deviceName, const QPageSize& paper)
{
    // Every entry with the name is changed; an unknown name changes nothing.
    for (Installed& printer : m_printers) {
        if (printer.deviceName == deviceName) {
            printer.paper = paper;
        }
    }
}

// Unlike setPrinters(), this does not call resetCurrentPrinter().
void ScriptedPrinters::reset()
{
    m_printers.clear();
    m_default.clear();
    m_refusal.clear();
    m_jobs.clear();
}
