/*
 * Records what a program draws on paper (text, lines, boxes with fill patterns, pictures) as items
 * on pages in twips, then on EndDoc paints them either into a PDF file or into a job for a system
 * printer. The first recorded item or NewPage starts the job: it checks that the printer still
 * exists or, with an empty device name, asks for the PDF file's name. PageRenderer turns twips
 * measured from the printable origin into device dots. A shared state holds the backend (the CUPS
 * printers through Qt, or one set with setPrinterBackend) and a current Printer that is created on
 * first use.
 */
#include "platform/printer.h"

#include "platform/common_dialog.h"
#include "platform/file_helpers.h"
#include "platform/printed_lines.h"
#include "platform/print_queue.h"
#include "platform/program_identity.h"
#include "platform/vb_colors.h"
#include "platform/vb_error.h"
#include "platform/vb_runtime_errors.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr long InvalidPropertyValue = 380;
constexpr double HatchPitchDots = 8.0; // the system's hatch brushes are 8 x 8 dots
constexpr double TwipsPerInch = 1440.0;

[[noreturn]] void raise(long number, const QString& description)
{
    throw VbError(number, runtimeErrorSource(), description);
}

// Qt's CUPS print engine sends the job options held under this key of its
// own with the job. It names an orientation only for landscape, so a queue
// whose default is landscape would turn portrait pages: the job says which
// it is, as IPP's "orientation-requested" (3 portrait, 4 landscape).
constexpr auto CupsJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void askForOrientation(QPrinter& printer, QPageLayout::Orientation orientation)
{
    const QString requested
        = orientation == QPageLayout::Landscape ? QStringLiteral("4") : QStringLiteral("3");
    printer.printEngine()->setProperty(
        CupsJobOptions, QStringList { QStringLiteral("orientation-requested"), requested });
}

// The printers the desktop's print system (CUPS) offers. Qt draws and hands
// over the job; whether the queue takes it is asked of CUPS itself.
class SystemPrinters final : public PrinterBackend
{
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    QPageSize defaultPageSize(const QString& deviceName) const override
    {
        const QPageSize size = QPrinterInfo::printerInfo(deviceName).defaultPageSize();
        return size.isValid() ? size : QPageSize(defaultPdfPaper());
    }
    bool hasPrinter(const QString& deviceName) const override
    {
        return !QPrinterInfo::printerInfo(deviceName).isNull();
    }
    QMarginsF unprintableMargins(const QString& deviceName, const QPageSize& pageSize) const override
    {
        // Qt would measure its default printer in place of one that is gone.
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (info.isNull()) {
            return {};
        }
        // A printer object for the chosen device, so the minimum margins are that printer's for
        // this paper; they come in the layout's own units.
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageSize(pageSize);
        const QMarginsF points = printer.pageLayout().minimumMargins();
        const QPageLayout::Unit unit = printer.pageLayout().units();
        // Converts the margins to twips by their unit: a millimetre is 1440 / 25.4, about 56.7
        // twips, an inch 1440, and anything else is taken as points at 20 each. A 0.25 inch margin
        // becomes 360 twips.
        const double twips = unit == QPageLayout::Millimeter ? TwipsPerInch / 25.4
            : unit == QPageLayout::Inch                      ? TwipsPerInch
                                                             : 20.0; // points
        return points * twips;
    }
    bool submit(const QString& deviceName, const PrintJobSetup& setup, const PrintJobRender& render,
        QString& error) override
    {
        // Qt hands a job for a printer it does not know to its default
        // printer: a printer gone since it was chosen gets nothing instead.
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (info.isNull()) {
            error = printerNotAvailableMessage(deviceName);
            return false;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        if (!printer.isValid()) {
            error = printerNotAvailableMessage(deviceName);
            return false;
        }
        // The resolution PageRenderer's scale comes from. A full page with zero margins puts the
        // device origin at the paper's corner; the renderer adds the unprintable margins itself.
        printer.setResolution(PrinterDotsPerInch);
        printer.setFullPage(true);
        printer.setPageSize(setup.pageSize);
        printer.setPageOrientation(setup.orientation);
        printer.setPageMargins(QMarginsF());
        askForOrientation(printer, setup.orientation);
        printer.setColorMode(setup.colour ? QPrinter::Color : QPrinter::GrayScale);
        printer.setDocName(setup.documentName);
        // Asked once Qt has set the printer up, so the print system's next
        // word on this thread is its answer to the job below.
        if (!printQueueAcceptsJobs(deviceName, error)) {
            return false;
        }
        // render is false when the painter cannot begin on the printer or a new page cannot be
        // started.
        if (!render(printer)) {
            error = QStringLiteral("The printer \"%1\" did not take the job.").arg(deviceName);
            return false;
        }
        return printQueueTookJob(deviceName, error);
    }
};

// backend points at the built-in system printers until setPrinterBackend replaces it; current
// stays empty until currentPrinter first needs it.
struct PrinterState
{
    SystemPrinters system;
    PrinterBackend* backend = &system;
    std::unique_ptr<Printer> current;
};

PrinterState& state()
{
    // A function-local static, built on the first call, so every caller shares one state.
    static PrinterState printers;
    return printers;
}

// Text is measured on a device of the printer's resolution, so sizes in
// twips come out the same as on the page.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Dots per metre is dots per inch divided by 0.0254 metres per inch, so font metrics on
        // this image report the printer's resolution.
        const int dotsPerMetre = qRound(PrinterDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFont qtFont(const PrinterFont& font)
{
    QFont qfont(font.Name);
    // A size of zero or less is replaced by one point, so QFont is always given a positive size.
    qfont.setPointSizeF(font.Size > 0.0 ? font.Size : 1.0);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    // Unhinted outlines measure the same on every device and at every size.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

// A length in twips from a page size's own definition (Letter is defined in
// inches, A4 in millimetres), so the paper is exact to the twip.
QSizeF definitionTwips(const QPageSize& pageSize)
{
    const QSizeF size = pageSize.definitionSize();
    switch (pageSize.definitionUnits()) {
    case QPageSize::Inch:
        return size * TwipsPerInch;
    case QPageSize::Point:
        return size * 20.0;
    case QPageSize::Millimeter:
        return size * (TwipsPerInch / 25.4);
    default:
        // Units with no case of their own go through the size in millimetres.
        return pageSize.size(QPageSize::Millimeter) * (TwipsPerInch / 25.4);
    }
}

// Twips in one of the program's scale units. One inch is 1440 twips, a point 20, a pixel one
// printer dot; any other unit raises InvalidProcedureCall.
double twipsPerUnit(int unit)
{
    switch (unit) {
    case vbTwips:
        return 1.0;
    case vbPoints:
        return 20.0;
    case vbPixels:
        return TwipsPerInch / PrinterDotsPerInch;
    case vbInches:
        return TwipsPerInch;
    case vbMillimeters:
        return TwipsPerInch / 25.4;
    case vbCentimeters:
        return TwipsPerInch / 2.54;
    default:
        raiseRuntimeError(RuntimeError::InvalidProcedureCall);
    }
}

// Hatch lines of one direction inside a rectangle, spaced `pitch` apart and
// aligned to the page origin: lines y = x * slope + c for c on the grid
// (slope 0: horizontal; vertical lines are handled apart).
void addSlopedLines(const QRectF& r, double slope, double pitch, std::vector<QLineF>& lines)
{
    // c ranges over the values the rectangle's corners give.
    const double c1 = r.top() - slope * r.left();
    const double c2 = r.top() - slope * r.right();
    const double c3 = r.bottom() - slope * r.left();
    const double c4 = r.bottom() - slope * r.right();
    const double low = std::min({ c1, c2, c3, c4 });
    const double high = std::max({ c1, c2, c3, c4 });
    // c steps through multiples of pitch from the lowest corner value to the highest. With a pitch
    // of 40 and the rectangle (0,0)-(100,50) at slope 1, c runs from -100 to 50, so k goes from -2
    // to 1.
    for (double k = std::ceil(low / pitch); k * pitch <= high; k += 1.0) {
        const double c = k * pitch;
        if (slope == 0.0) {
            // Only lines strictly inside the top and bottom edges are kept; the box's border is
            // drawn on the edges themselves.
            if (c > r.top() && c < r.bottom()) {
                lines.emplace_back(r.left(), c, r.right(), c);
            }
            continue;
        }
        // x where the line meets the top and bottom edges, held to the sides.
        double xa = (r.top() - c) / slope;
        double xb = (r.bottom() - c) / slope;
        if (xa > xb) {
            std::swap(xa, xb);
        }
        // Clipping x to the sides and working y out from the clipped x keeps each end on the
        // rectangle. In the example, c = -80 gives x from 80 to 130, clipped to 100: the line runs
        // from (80,0) to (100,20).
        xa = std::max(xa, r.left());
        xb = std::min(xb, r.right());
        // A line that only touches a corner has no length and is dropped.
        if (xb > xa) {
            lines.emplace_back(xa, slope * xa + c, xb, slope * xb + c);
        }
    }
}

} // namespace

// The hatch of a fill style as lines in twips (see the header).
std::vector<QLineF> printerHatchLines(const QRectF& rect, int fillStyle)
{
    std::vector<QLineF> lines;
    // Eight dots at the printer's resolution, in twips. Since lines sit on multiples of this pitch
    // from the page origin, boxes next to each other show one unbroken hatch.
    const double pitch = HatchPitchDots * TwipsPerInch / PrinterDotsPerInch;
    // The cross styles turn on both of their directions, so one box can collect two sets of lines.
    const bool horizontal = fillStyle == vbHorizontalLine || fillStyle == vbCross;
    const bool vertical = fillStyle == vbVerticalLine || fillStyle == vbCross;
    // Downward: from top left to bottom right, y growing with x on the page.
    const bool downward = fillStyle == vbDownwardDiagonal || fillStyle == vbDiagonalCross;
    const bool upward = fillStyle == vbUpwardDiagonal || fillStyle == vbDiagonalCross;
    if (horizontal) {
        addSlopedLines(rect, 0.0, pitch, lines);
    }
    if (vertical) {
        // Vertical lines at multiples of the pitch, strictly between the left and right edges, for
        // the same reason as the horizontal ones.
        for (double k = std::ceil(rect.left() / pitch); k * pitch <= rect.right(); k += 1.0) {
            const double x = k * pitch;
            if (x > rect.left() && x < rect.right()) {
                lines.emplace_back(x, rect.top(), x, rect.bottom());
            }
        }
    }
    if (downward) {
        addSlopedLines(rect, 1.0, pitch, lines);
    }
    if (upward) {
        addSlopedLines(rect, -1.0, pitch, lines);
    }
    return lines;
}

namespace {

// Paints recorded pages onto a device: twips from the printable origin
// become device dots from the paper's corner.
class PageRenderer
{
public:
    // A single scale from the device's horizontal logical resolution serves both axes. m_offset
    // holds the left and top unprintable margins in twips.
    PageRenderer(QPainter& painter, const QPagedPaintDevice& device, const QMarginsF& margins, bool colour)
        : m_painter(painter)
        , m_dotsPerTwip(device.logicalDpiX() / TwipsPerInch)
        , m_offset(margins.left(), margins.top())
        , m_colour(colour)
    {
    }

    void paint(const PrintedPage& page)
    {
        for (const PrintedItem& item : page) {
            std::visit([this](const auto& element) { draw(element); }, item);
        }
    }

private:
    // The margin is added before scaling. On a 600 dpi device with a 360 twip left margin, x = 0
    // becomes (0 + 360) x 600 / 1440 = 150 dots.
    QPointF dot(QPointF twips) const { return (twips + m_offset) * m_dotsPerTwip; }
    QRectF dots(const QRectF& twips) const { return { dot(twips.topLeft()), dot(twips.bottomRight()) }; }

    QColor colour(qint32 vbColor) const
    {
        const QColor colour = toQColor(vbColor);
        if (m_colour) {
            return colour;
        }
        // Monochrome output turns each colour into the grey of the same qGray brightness.
        const int grey = qGray(colour.rgb());
        return QColor(grey, grey, grey);
    }

    QPen pen(qint32 vbColor, int widthDots) const
    {
        QPen pen(colour(vbColor));
        // widthDots counts printer dots: it is turned into twips and then into this device's dots,
        // so a width of 1 is one printer dot at any device resolution.
        pen.setWidthF(widthDots * PrinterTwipsPerDot * m_dotsPerTwip);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    void draw(const PrintedText& text)
    {
        const QFont font = qtFont(text.font);
        m_painter.setFont(font);
        m_painter.setPen(colour(text.color));
        // Metrics on the painter's device; with the unhinted font of qtFont they agree with the
        // measurements TextWidth and TextHeight made.
        const QFontMetricsF metrics(font, m_painter.device());
        QPointF at = dot(text.at);
        for (const QString& line : textLines(text.text)) {
            // The recorded point is the top of the text, so each line's baseline sits one ascent
            // below it. Each following line moves down one font height, as TextHeight counts.
            m_painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), line);
            at.ry() += metrics.height();
        }
    }

    void draw(const PrintedLine& line)
    {
        m_painter.setPen(pen(line.color, line.width));
        m_painter.drawLine(dot(line.from), dot(line.to));
    }

    void draw(const PrintedBox& box)
    {
        // A solid style fills the rectangle. Any style other than solid or transparent is drawn as
        // hatch lines with a one-dot pen in the fill colour. The border is drawn every time.
        if (box.fillStyle == vbFSSolid) {
            m_painter.fillRect(dots(box.rect), colour(box.fillColor));
        } else if (box.fillStyle != vbFSTransparent) {
            m_painter.setPen(pen(box.fillColor, 1));
            for (const QLineF& line : printerHatchLines(box.rect, box.fillStyle)) {
                m_painter.drawLine(dot(line.p1()), dot(line.p2()));
            }
        }
        m_painter.setPen(pen(box.color, box.width));
        // No brush, so drawing the border never fills over the fill or hatch inside it.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(dots(box.rect));
    }

    void draw(const PrintedPicture& picture)
    {
        // Pictures are also made grey for a monochrome job.
        const QImage image
            = m_colour ? picture.picture : picture.picture.convertToFormat(QImage::Format_Grayscale8);
        m_painter.drawImage(dots(picture.rect), image);
    }

    QPainter& m_painter;
    double m_dotsPerTwip;
    QPointF m_offset;
    bool m_colour;
};

} // namespace

// With an empty device name the paper is the locale's PDF paper, and usePaper gives no margins.
Printer::Printer(const QString& deviceName)
    : m_deviceName(deviceName)
{
    // The paper itself, not its id: a paper without a common name has the
    // id Custom, which is no size at all.
    const QPageSize paper
        = deviceName.isEmpty() ? QPageSize(defaultPdfPaper()) : printerBackend().defaultPageSize(deviceName);
    usePaper(paper.isValid() ? paper : QPageSize(defaultPdfPaper()));
}

Printer::~Printer() = default;

int Printer::Width() const
{
    // Rounded twips of the paper's own definition: A4's 210 mm gives 11905.5, stored as 11906, and
    // Letter's 8.5 inches gives 12240.
    return int(std::lround(definitionTwips(m_pageSize).width()));
}

int Printer::Height() const
{
    return int(std::lround(definitionTwips(m_pageSize).height()));
}

void Printer::setPaperSize(QPageSize::PageSizeId id)
{
    usePaper(QPageSize(id));
}

void Printer::takeQueuePaper()
{
    // The paper changes only for a real printer and only before anything is recorded, so pages
    // already drawn never change paper. An invalid queue size leaves the current paper.
    if (printsToPdfFile() || !m_pages.empty()) {
        return;
    }
    const QPageSize paper = printerBackend().defaultPageSize(m_deviceName);
    if (paper.isValid()) {
        usePaper(paper);
    }
}

void Printer::usePaper(const QPageSize& pageSize)
{
    m_pageSize = pageSize;
    // A PDF file has no unprintable edge: the whole paper is printable.
    m_margins = m_deviceName.isEmpty() ? QMarginsF()
                                       : printerBackend().unprintableMargins(m_deviceName, m_pageSize);
}

void Printer::setColorMode(int mode)
{
    if (mode != vbPRCMMonochrome && mode != vbPRCMColor) {
        raise(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    m_colorMode = mode;
}

void Printer::setScaleMode(int mode)
{
    // Twips are the only scale mode accepted, so nothing is stored.
    if (mode != vbTwips) {
        raise(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
}

void Printer::setFillStyle(int style)
{
    // Accepts every style from vbFSSolid through vbDiagonalCross; anything outside that range
    // raises.
    if (style < vbFSSolid || style > vbDiagonalCross) {
        raise(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    m_fillStyle = style;
}

float Printer::ScaleWidth() const
{
    // The printable width in twips: the paper less the left and right unprintable margins.
    return float(Width() - m_margins.left() - m_margins.right());
}

float Printer::ScaleHeight() const
{
    return float(Height() - m_margins.top() - m_margins.bottom());
}

double Printer::ScaleX(double value, int fromUnit, int toUnit) const
{
    // Converts through twips: 1 inch to points is 1 x 1440 / 20 = 72. ScaleY uses the same
    // factors, since a unit is the same length on both axes.
    return value * twipsPerUnit(fromUnit) / twipsPerUnit(toUnit);
}

double Printer::ScaleY(double value, int fromUnit, int toUnit) const
{
    return ScaleX(value, fromUnit, toUnit);
}

float Printer::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(qtFont(m_font), &measuringDevice());
    double widest = 0.0;
    // For a text of several lines, the widest line is its width. It is measured in printer dots,
    // then turned into twips.
    for (const QString& line : textLines(text)) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return float(widest * PrinterTwipsPerDot);
}

float Printer::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(qtFont(m_font), &measuringDevice());
    return float(textLines(text).size() * metrics.height() * PrinterTwipsPerDot);
}

void Printer::Print(const QString& text, bool endLine)
{
    // Without endLine the next Print goes on the same line, to the right by the text's width. With
    // it, the next text starts below at the left edge of the printable area.
    record(PrintedText { QPointF(m_currentX, m_currentY), text, m_font, m_foreColor });
    if (endLine) {
        m_currentY += TextHeight(text);
        m_currentX = ScaleLeft();
    } else {
        m_currentX += TextWidth(text);
    }
}

void Printer::Line(double x1, double y1, double x2, double y2, qint32 color)
{
    record(PrintedLine { QPointF(x1, y1), QPointF(x2, y2), color, m_drawWidth });
    // The current point moves to where the line ends.
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::LineBox(double x1, double y1, double x2, double y2, qint32 color)
{
    // Normalised so the box's corners are in order whichever way they were given. The current
    // point still becomes the x2, y2 given.
    const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    record(PrintedBox { rect, color, m_drawWidth, m_fillStyle, m_fillColor });
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    record(PrintedPicture { picture, QRectF(x, y, width, height) });
}

void Printer::NewPage()
{
    // Starts the job first when none is open, so the list of pages is never empty when the new
    // page is added.
    startJobIfNeeded();
    m_pages.emplace_back();
    m_currentX = ScaleLeft();
    m_currentY = ScaleTop();
}

void Printer::record(PrintedItem item)
{
    startJobIfNeeded();
    // back() is valid because startJobIfNeeded leaves at least one page.
    m_pages.back().push_back(std::move(item));
}

void Printer::startJobIfNeeded()
{
    if (!m_pages.empty()) {
        return;
    }
    // A printer removed after it was chosen stops the job before anything is recorded.
    if (!printsToPdfFile() && !printerBackend().hasPrinter(m_deviceName)) {
        raise(PrinterError::PrinterFailed, printerNotAvailableMessage(m_deviceName));
    }
    if (printsToPdfFile()) {
        CommonDialog dialog;
        dialog.DialogTitle = QStringLiteral("Print to PDF File");
        dialog.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
        dialog.DefaultExt = QStringLiteral("pdf");
        dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
        // Cancelling raises before any page is added, so the next item asks for a file again.
        if (!dialog.ShowSave()) {
            raise(PrinterError::Cancelled, QStringLiteral("Cancel was selected."));
        }
        m_pdfFile = dialog.FileName;
    }
    m_pages.emplace_back();
}

PrintJobSetup Printer::jobSetup() const
{
    // The orientation is always portrait.
    return { m_pageSize, QPageLayout::Portrait, m_colorMode == vbPRCMColor, programTitle() };
}

bool Printer::render(QPagedPaintDevice& device, const std::vector<PrintedPage>& pages) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    PageRenderer renderer(painter, device, m_margins, m_colorMode == vbPRCMColor);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Each page after the first starts a new device page; if one cannot be started, the whole
        // render fails.
        if (i > 0 && !device.newPage()) {
            return false;
        }
        renderer.paint(pages[i]);
    }
    return painter.end();
}

void Printer::writePdfFile(const std::vector<PrintedPage>& pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PrinterDotsPerInch);
        writer.setPageSize(m_pageSize);
        writer.setPageMargins(QMarginsF());
        writer.setTitle(programTitle());
        writer.setCreator(programTitle());
        if (!render(writer, pages)) {
            raise(PrinterError::PrinterFailed,
                QStringLiteral("Printer error: the PDF file could not be made."));
        }
    }
    QString error;
    // The whole PDF is built in memory and written in one atomic step; a failure raises with the
    // file's name and the reason.
    if (!writeFileAtomically(m_pdfFile, buffer.data(), &error)) {
        raise(PrinterError::PrinterFailed, QStringLiteral("Cannot write %1: %2").arg(m_pdfFile, error));
    }
}

void Printer::EndDoc()
{
    if (m_pages.empty()) {
        return;
    }
    // The job is over whatever happens next: a failure leaves nothing open.
    const std::vector<PrintedPage> pages = std::move(m_pages);
    m_pages.clear();
    m_currentX = ScaleLeft();
    m_currentY = ScaleTop();
    if (printsToPdfFile()) {
        writePdfFile(pages);
        return;
    }
    QString error;
    // The callback refers to the local pages, so it can only be used during the submit call below.
    const PrintJobRender paint = [this, &pages](QPagedPaintDevice& device) { return render(device, pages); };
    // A refusal from the backend raises PrinterFailed with the backend's message.
    if (!printerBackend().submit(m_deviceName, jobSetup(), paint, error)) {
        raise(PrinterError::PrinterFailed, error);
    }
}

void Printer::KillDoc()
{
    // Throws away the recorded pages without printing them.
    m_pages.clear();
    m_currentX = ScaleLeft();
    m_currentY = ScaleTop();
}

QStringList Printers()
{
    return printerBackend().printerNames();
}

Printer& currentPrinter()
{
    PrinterState& printers = state();
    if (!printers.current) {
        const QStringList names = printers.backend->printerNames();
        const QString preferred = printers.backend->defaultPrinterName();
        // Takes the default printer if it is listed, else the first name. With no printers at all
        // the name is empty, and printing goes to a PDF file.
        const QString name = names.contains(preferred) ? preferred : names.value(0);
        printers.current = std::make_unique<Printer>(name);
    }
    return *printers.current;
}

void setCurrentPrinter(const QString& deviceName)
{
    // Any pages recorded on the previous printer are dropped with it.
    state().current = std::make_unique<Printer>(deviceName);
}

void setPrinterBackend(PrinterBackend* backend)
{
    PrinterState& printers = state();
    // A null backend brings back the system printers. The current printer is cleared so the next
    // one is built with the new backend.
    printers.backend = backend ? backend : &printers.system;
    printers.current.reset();
}

PrinterBackend& printerBackend()
{
    return *state().backend;
}

void resetCurrentPrinter()
{
    state().current.reset();
}

QPageSize::PageSizeId defaultPdfPaper()
{
    // Letter for US measurement, A4 for everything else.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}
