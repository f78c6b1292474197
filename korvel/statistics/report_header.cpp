#include "korvel/statistics/report_header.h"

#include "korvel/statistics/report_page_frame.h"
#include "korvel/statistics/report_settings.h"
#include "platform/screen_metrics.h"
#include "platform/vb_numbers.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr double HeadingSize = 12;
constexpr double TitleSize = 16;

// One row: a label (empty for an address's further lines) and its value.
using Row = std::pair<QString, QString>;

std::vector<Row> contactRows(const QString& section)
{
    const QStringList& names = contactValueNames();
    const QStringList& labels = contactLabels();
    std::vector<Row> rows;
    rows.emplace_back(labels[0], reportText(section, names[0]));
    const QStringList address = SplitLines(reportText(section, names[1]));
    for (int i = 0; i < address.size(); ++i) {
        rows.emplace_back(i == 0 ? labels[1] : QString(), address[i]);
    }
    for (int field = 2; field < names.size(); ++field) {
        rows.emplace_back(labels[field], reportText(section, names[field]));
    }
    return rows;
}

std::vector<Row> applicationRows(const ReportLayout& layout)
{
    const QStringList& names = applicationValueNames();
    const QStringList& labels = applicationLabels();
    const QString& unit = layout.RateUnits[std::size_t(reportRateUnits())];
    const QString section = ReportSection::Application;
    return { { labels[0], reportText(section, names[0]) }, { labels[1], reportText(section, names[1]) },
        { labels[2], reportText(section, names[2]) }, { labels[3], reportText(section, names[3]) + unit },
        { labels[4], reportText(section, names[4]) + unit } };
}

// A row as printed: its label and the lines its value takes.
struct FittedRow
{
    QString label;
    QStringList lines;
};

// The rows with each value in the lines it takes from the value column to
// the page's right edge, in the body font (which it sets): a further line
// gets a line of its own with nothing in the label column, as an address's
// further lines do, so the block grows by it and what follows moves down.
std::vector<FittedRow> fittedRows(
    Printer& printer, const ReportLayout& layout, const std::vector<Row>& rows, int valueLeft)
{
    setReportFont(printer, layout.ReportFontSize, false);
    std::vector<FittedRow> fitted;
    for (const Row& row : rows) {
        fitted.push_back({ row.first, reportLines(printer, row.second, valueLeft) });
    }
    return fitted;
}

// Where a block stands on the page it ends on: the top of its part there
// and that part's height, its lines times LineHeight and 5 dots. The next
// block, or the summary, places itself below it.
struct BlockPlace
{
    qint16 top = 0;
    qint16 height = 0;
};

// Lays out one block's lines from its top down the pages: a row's lines
// stay together on one page where a page holds them, the heading stays
// with the first row, and what does not fit above the footer goes on to a
// new page at its top margin.
class BlockPrinter
{
public:
    BlockPrinter(Printer& printer, const ReportLayout& layout, double foot, qint16 top)
        : m_printer(printer)
        , m_layout(layout)
        , m_foot(foot)
        , m_place { top, 0 }
        , m_lineDepth(printer.TextHeight(QString()))
    {
    }

    // Prints the rows, the heading above the first; leaves the font at the
    // body font. Returns where the block ends up.
    BlockPlace print(const QString& heading, const std::vector<FittedRow>& rows, int valueLeft)
    {
        double y = m_place.top + rowDrop();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FittedRow& row = rows[i];
            for (qsizetype j = 0; j < row.lines.size(); ++j) {
                if (i > 0 || j > 0) {
                    y += m_layout.LineHeight;
                }
                y = lineTop(y, j == 0 ? rowDepth(row) : m_lineDepth);
                if (i == 0 && j == 0) {
                    printBlockHeading(m_printer, m_layout, heading, m_place.top);
                    setReportFont(m_printer, m_layout.ReportFontSize, false);
                }
                printLine(j == 0 ? row.label : QString(), row.lines[j], y, valueLeft,
                    i + 1 == rows.size() && j + 1 == row.lines.size());
            }
        }
        m_place.height = CInt(double(m_linesOnPage) * m_layout.LineHeight + rowDrop());
        return m_place;
    }

private:
    // The first row lies 5 dots below the block's top.
    double rowDrop() const { return 5.0 * m_printer.TwipsPerPixelY(); }

    // From a row's first line's top to the foot of its last line. A row
    // taller than a page counts a line at a time.
    double rowDepth(const FittedRow& row) const
    {
        const double depth = double(row.lines.size() - 1) * m_layout.LineHeight + m_lineDepth;
        return keptDepth(depth, m_lineDepth, m_layout.TopMargin + rowDrop(), m_foot);
    }

    // Where a line (with `depth` below it) goes: at `y`, or at the top of
    // a new page where it would reach past the footer.
    double lineTop(double y, double depth)
    {
        const double pageFirst = m_layout.TopMargin + rowDrop();
        if (turnPageFor(m_printer, m_layout.ReportFontSize, m_foot, y, depth, pageFirst)) {
            m_place.top = m_layout.TopMargin;
            m_linesOnPage = 0;
            return pageFirst;
        }
        return y;
    }

    void printLine(const QString& label, const QString& value, double y, int valueLeft, bool last)
    {
        m_printer.setCurrentY(y);
        m_printer.setCurrentX(m_layout.IndentLeft);
        m_printer.Print(label, false);
        m_printer.setCurrentX(valueLeft);
        m_printer.Print(value, last);
        ++m_linesOnPage;
    }

    Printer& m_printer;
    const ReportLayout& m_layout;
    double m_foot;
    BlockPlace m_place;
    double m_lineDepth;
    int m_linesOnPage = 0;
};

BlockPlace printBlock(Printer& printer, const ReportLayout& layout, double foot, qint16 top,
    const QString& heading, const std::vector<FittedRow>& rows, int valueLeft)
{
    setReportFont(printer, layout.ReportFontSize, false);
    return BlockPrinter(printer, layout, foot, top).print(heading, rows, valueLeft);
}

// Centred on the paper width, its line at half the top margin. A title too
// wide for the printable area goes on to further lines, each centred, none
// nearer the printable area's left edge than a quarter inch nor past
// textRight; lines that do not fit above the footer go on to a new page.
// Returns the top of the company block: the top margin, moved down by the
// title's further lines on the page it ends on.
qint16 printTitle(Printer& printer, const ReportLayout& layout, double foot)
{
    const QString title = reportText(ReportSection::Layout, ReportValue::Title);
    setReportFont(printer, TitleSize, false);
    const double printableLeft = printer.ScaleLeft();
    const double insetLeft = printableLeft + layout.QuarterInch;
    const QStringList lines
        = fittedLines(printer, title, printer.ScaleWidth(), textRight(printer) - insetLeft);
    const bool wrapped = lines.size() > 1;
    const double left = wrapped ? insetLeft : printableLeft;
    const double right = wrapped ? textRight(printer) : printableLeft + printer.ScaleWidth();
    const double firstTop = layout.TopMargin / 2.0;
    printer.setCurrentY(firstTop);
    int linesOnPage = 0;
    for (const QString& line : lines) {
        const double height = printer.TextHeight(line);
        if (turnPageFor(printer, layout.ReportFontSize, foot, printer.CurrentY(), height, firstTop)) {
            printer.setCurrentY(firstTop);
            linesOnPage = 0;
        }
        const double width = printer.TextWidth(line);
        const double centred = (printer.Width() - width) / 2.0;
        printer.setCurrentX(std::max(left, std::min(centred, right - width)));
        printer.Print(line);
        ++linesOnPage;
    }
    return CInt(layout.TopMargin + double(linesOnPage - 1) * printer.TextHeight(lines.front()));
}

} // namespace

qint16 nextBlockTop(Printer& printer, qint16 previousTop, qint16 previousHeight, const QString& heading)
{
    setReportFont(printer, HeadingSize, true);
    const qint16 end = CInt(double(previousTop) + previousHeight);
    return CInt(end + 3.0 * printer.TextHeight(heading));
}

void printBlockHeading(Printer& printer, const ReportLayout& layout, const QString& heading, double top)
{
    setReportFont(printer, HeadingSize, true);
    printer.setCurrentX(layout.LabelLeft - layout.QuarterInch);
    printer.setCurrentY(top - 5.0 * TwipsPerPixelY() - printer.TextHeight(heading));
    printer.Print(heading);
}

HeaderPlacement printReportHeader(Printer& printer, const ReportLayout& layout)
{
    const double foot = footerTop(printer, layout.ReportFontSize);
    const qint16 companyTop = printTitle(printer, layout, foot);
    const std::vector<FittedRow> company
        = fittedRows(printer, layout, contactRows(ReportSection::Company), layout.ContactValueLeft);
    const BlockPlace companyPlace = printBlock(
        printer, layout, foot, companyTop, QStringLiteral("Company:"), company, layout.ContactValueLeft);

    const std::vector<FittedRow> client
        = fittedRows(printer, layout, contactRows(ReportSection::Client), layout.ContactValueLeft);
    const BlockPlace clientPlace = printBlock(printer, layout, foot,
        nextBlockTop(printer, companyPlace.top, companyPlace.height, QStringLiteral("Client:")),
        QStringLiteral("Client:"), client, layout.ContactValueLeft);

    const std::vector<FittedRow> application
        = fittedRows(printer, layout, applicationRows(layout), layout.ApplicationValueLeft);
    const BlockPlace applicationPlace = printBlock(printer, layout, foot,
        nextBlockTop(printer, clientPlace.top, clientPlace.height, QStringLiteral("Application:")),
        QStringLiteral("Application:"), application, layout.ApplicationValueLeft);
    return { applicationPlace.top, applicationPlace.height };
}
