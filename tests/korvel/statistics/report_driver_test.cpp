// The whole report printed into a PDF file and read back as a person would
// check the printout: the first page's texts and columns on Letter and A4
// in both unit systems, the sequence of pages with their footers, a summary
// too long for one page, the map page in colour and in grey, and a run that
// fails leaving no file.
#include "korvel/statistics/report_driver.h"

#include "korvel/statistics/report_layout.h"
#include "tests/korvel/statistics/report_fixture.h"
#include "tests/platform/raised_error.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/text_layout_check.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <functional>

namespace {

class ReportDriverTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        QLocale::setDefault(QLocale::c());
        store("ReportLayout", "Title", "Budworm Spray Programme");
        store("ReportLayout", "Footer", "Printed by KORVEL");
        store("CompanyInfo", "Name", "Tallgrass Aerial");
        store("CompanyInfo", "Address", "12 Mill Road\r\nFredericton NB");
        store("ClientInfo", "Name", "Crown Forests");
        store("ApplicationInfo", "Aircraft", "AT-802");
        store("ApplicationInfo", "ProductRate", "1.5");
        const int north = addBlock("NORTH.no1", 2500000);
        addFlight(north, "N0101001.T01", 600000, 1000, 20);
        addFlight(north, "N0101002.T01", 400000, 600, 20);
        addFlight(addBlock("SOUTH.no1", -1000000), "S0101001.T01", 800000, 1400, 40);
    }

    ReportInputs inputs(int copies = 1) const
    {
        ReportInputs in;
        in.map = m_map;
        in.ticks = allTicked();
        in.copies = copies;
        return in;
    }

    std::vector<PdfPage> printToPdf(QPageSize::PageSizeId paper, const ReportInputs& in)
    {
        Printer& printer = pdfPrinter(paper);
        const std::optional<ReportFailure> failure = printReport(printer, in);
        EXPECT_FALSE(failure) << (failure ? failure->description.toStdString() : "");
        return readPdfWords(pdfPath());
    }

    // A map picture: red on the left half, blue on the right.
    static QImage twoColourMap()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = image.width() / 2; x < image.width(); ++x) {
                image.setPixel(x, y, qRgb(0, 0, 255));
            }
        }
        return image;
    }

    QImage m_map = twoColourMap();
};

#define SKIP_WITHOUT_POPPLER()                                                                               \
    if (!pdfToolsAvailable()) {                                                                              \
        GTEST_SKIP() << "poppler-utils are not installed";                                                   \
    }

TEST_F(ReportDriverTest, FirstPageTextsAndColumnsOnLetterAndA4)
{
    SKIP_WITHOUT_POPPLER();
    struct Row
    {
        QPageSize::PageSizeId paper;
        bool metric;
        QStringList figures; // block NORTH, its first flight, the totals
    };
    for (const Row& row :
        { Row { QPageSize::Letter, true, { "250.00 ha", "60.00 ha", "180.00 km/h", "350.00 ha" } },
            Row { QPageSize::A4, true, { "250.00 ha", "60.00 ha", "180.00 km/h", "350.00 ha" } },
            Row { QPageSize::Letter, false, { "617.75 ac", "148.26 ac", "111.87 mph", "864.85 ac" } },
            Row { QPageSize::A4, false, { "617.75 ac", "148.26 ac", "111.87 mph", "864.85 ac" } } }) {
        SCOPED_TRACE(QPageSize::name(row.paper).toStdString() + (row.metric ? " metric" : " U.S."));
        ReportInputs in = inputs();
        in.metric = row.metric;
        const std::vector<PdfPage> pages = printToPdf(row.paper, in);
        ASSERT_EQ(pages.size(), 3u);
        const PdfPage& first = pages[0];
        Printer& printer = currentPrinter();
        const ReportLayout layout = computeReportLayout(printer);
        EXPECT_NEAR(first.widthTwips, printer.Width(), 10) << "the file's paper is in whole points";
        EXPECT_NEAR(first.heightTwips, printer.Height(), 10);

        // The title centred on the paper at half the top margin.
        const PdfWord* title = first.find("Budworm");
        const PdfWord* titleEnd = first.find("Programme");
        ASSERT_TRUE(title && titleEnd);
        EXPECT_NEAR((title->box.left() + titleEnd->box.right()) / 2, printer.Width() / 2.0, 40);
        EXPECT_NEAR(title->box.top(), layout.TopMargin / 2.0, 60);

        // Headings a quarter inch left of the labels, values in their column.
        for (const QString heading : { "Company:", "Client:", "Application:", "Flights:" }) {
            const PdfWord* word = first.find(heading);
            ASSERT_TRUE(word) << heading.toStdString();
            EXPECT_NEAR(word->box.left(), layout.LabelLeft - 360, 20) << heading.toStdString();
        }
        EXPECT_NEAR(first.find("Name:")->box.left(), layout.IndentLeft, 20);
        EXPECT_NEAR(first.find("Tallgrass")->box.left(), layout.ContactValueLeft, 20);
        EXPECT_NEAR(first.find("AT-802")->box.left(), layout.ApplicationValueLeft, 20);
        const PdfWord* mill = first.find("Mill");
        const PdfWord* fredericton = first.find("Fredericton");
        ASSERT_TRUE(mill && fredericton);
        EXPECT_NEAR(fredericton->box.top() - mill->box.top(), layout.LineHeight, 5)
            << "an address line a row";
        EXPECT_EQ(first.lineAt(first.find("Product")->box.top(), 5), "Product Rate: 1.5 L/ha");

        // The summary's columns: titles and figures right-aligned on them.
        const PdfWord* north = first.find("NORTH.no1");
        ASSERT_TRUE(north);
        EXPECT_NEAR(north->box.left(), layout.IndentLeft, 20);
        EXPECT_EQ(first.lineAt(north->box.top(), 10), "NORTH.no1 " + row.figures[0]);
        const PdfWord* flight = first.find("N0101001.T01");
        ASSERT_TRUE(flight);
        EXPECT_NEAR(flight->box.left(), layout.SummaryIndent, 20);
        EXPECT_EQ(
            first.lineAt(flight->box.top(), 10), "N0101001.T01 " + row.figures[1] + " " + row.figures[2]);
        struct Column
        {
            QString lastWord;
            int rightEdge;
            double top;
        };
        const QString speedUnit = row.metric ? "km/h" : "mph";
        const QString areaUnit = row.metric ? "ha" : "ac";
        for (const Column& column : { Column { "Area", layout.SummaryCol1, first.find("Block")->box.top() },
                 Column { "Speed", layout.SummaryCol3, first.find("Block")->box.top() },
                 Column { speedUnit, layout.SummaryCol3, flight->box.top() },
                 Column { areaUnit, layout.SummaryCol1, north->box.top() } }) {
            // Of the words on that line, the one nearest the column's edge.
            const PdfWord* last = nullptr;
            for (const PdfWord& word : first.words) {
                if (word.text == column.lastWord && std::abs(word.box.top() - column.top) < 10
                    && (!last
                        || std::abs(word.box.right() - column.rightEdge)
                            < std::abs(last->box.right() - column.rightEdge))) {
                    last = &word;
                }
            }
            ASSERT_TRUE(last) << column.lastWord.toStdString();
            EXPECT_NEAR(last->box.right(), column.rightEdge, 25) << column.lastWord.toStdString();
        }
        // The totals row is the last line of the summary.
        const QString layoutText = readPdfLayout(pdfPath(), 1);
        EXPECT_TRUE(layoutText.contains(row.figures[3])) << layoutText.toStdString();
        EXPECT_TRUE(layoutText.contains(QRegularExpression("Block Area +Sprayed Area +Avg. Speed")));
        // The footer at the bottom right.
        const PdfWord* footer = first.find("KORVEL");
        ASSERT_TRUE(footer);
        EXPECT_NEAR(footer->box.right(), 0.9 * printer.Width(), 25);
        EXPECT_NEAR(footer->box.bottom(), printer.Height() - 360, 60);
    }
}

TEST_F(ReportDriverTest, PageSequenceAndFooters)
{
    SKIP_WITHOUT_POPPLER();
    struct Row
    {
        QString printGIS;
        int copies;
        int pages;
    };
    for (const Row& row : { Row { "1", 1, 3 }, Row { "0", 1, 2 }, Row { "1", 2, 6 }, Row { "0", 3, 6 } }) {
        SCOPED_TRACE(row.printGIS.toStdString() + " x" + std::to_string(row.copies));
        store("ReportLayout", "PrintGIS", row.printGIS);
        const std::vector<PdfPage> pages = printToPdf(QPageSize::Letter, inputs(row.copies));
        ASSERT_EQ(int(pages.size()), row.pages);
        const int perCopy = row.pages / row.copies;
        for (int p = 0; p < row.pages; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_TRUE(pages[std::size_t(p)].find("KORVEL")) << "every page has its footer";
            const bool firstPage = p % perCopy == 0;
            const bool mapPage = perCopy == 3 && p % perCopy == 1;
            EXPECT_EQ(pages[std::size_t(p)].find("Company:") != nullptr, firstPage);
            EXPECT_EQ(pages[std::size_t(p)].find("Application:") != nullptr, firstPage || mapPage);
            EXPECT_EQ(pages[std::size_t(p)].find("Statistics") != nullptr, p % perCopy == perCopy - 1)
                << "each copy ends with the statistics page";
            if (mapPage) {
                EXPECT_EQ(pages[std::size_t(p)].words.size(), 4u) << "the caption and the footer";
            }
        }
    }
}

// A season's block of 40 flights: the rows that do not fit go on to the
// next page under the column titles, the totals after the last row, nothing
// under any page's footer, on every paper and behind half-inch margins.
TEST_F(ReportDriverTest, FortyFlightsGoOnOverPagesWithTheirTotals)
{
    SKIP_WITHOUT_POPPLER();
    const int season = addBlock("SEASON.no1", 500000);
    QStringList rows { "NORTH.no1", "N0101001.T01", "N0101002.T01", "SOUTH.no1", "S0101001.T01",
        "SEASON.no1" };
    for (int f = 1; f <= 40; ++f) {
        rows << QStringLiteral("E01010%1.T01").arg(f, 2, 10, QChar(u'0'));
        addFlight(season, rows.last(), 10000, 100, 10);
    }
    struct Row
    {
        QPageSize::PageSizeId paper;
        double margin; // twips all round; 0 is the PDF file
        int summaryPages;
    };
    for (const Row& row :
        { Row { QPageSize::A4, 0, 2 }, Row { QPageSize::Letter, 0, 2 }, Row { QPageSize::Legal, 0, 2 },
            Row { QPageSize::A3, 0, 1 }, Row { QPageSize::Letter, 720, 2 } }) {
        SCOPED_TRACE(QPageSize::name(row.paper).toStdString() + " margin " + std::to_string(row.margin));
        std::vector<PdfPage> pages;
        if (row.margin == 0) {
            pages = printToPdf(row.paper, inputs());
        } else {
            const QMarginsF margins(row.margin, row.margin, row.margin, row.margin);
            services().printers.setPrinters({ { "Office", row.paper, margins } }, "Office");
            ASSERT_FALSE(printReport(currentPrinter(), inputs()));
            pages = readPdfWords(services().printers.jobs().at(0).pdf);
        }
        ASSERT_EQ(int(pages.size()), row.summaryPages + 2);
        QStringList listed;
        for (int p = 0; p < int(pages.size()); ++p) {
            SCOPED_TRACE(p + 1);
            const PdfPage& page = pages[std::size_t(p)];
            const PdfWord* footer = page.find("Printed");
            ASSERT_TRUE(footer) << "every page has its footer";
            for (const PdfWord& word : page.words) {
                if (word.box.top() < footer->box.top()) {
                    EXPECT_LE(word.box.bottom(), footer->box.top() + 15) << word.text.toStdString();
                }
                if (word.text.endsWith(".T01") || word.text.endsWith(".no1")) {
                    listed << word.text;
                }
            }
            EXPECT_EQ(page.find("Sprayed") != nullptr, p < row.summaryPages) << "the column titles";
        }
        EXPECT_EQ(listed, rows) << "every row once, in order";
        const PdfPage& last = pages[std::size_t(row.summaryPages - 1)];
        const PdfWord* totals = last.find("400.00");
        ASSERT_TRUE(totals);
        EXPECT_EQ(last.lineAt(totals->box.top(), 10), "400.00 ha 220.00 ha 52.50 km/h");
        EXPECT_GT(totals->box.top(), last.find(rows.last())->box.bottom()) << "under the last row";
        EXPECT_TRUE(pages[std::size_t(row.summaryPages)].find("Application:")) << "then the map page";
        EXPECT_TRUE(pages.back().find("Statistics"));
    }
}

// The words of a page whose boxes `take` holds, as pdftotext reads them.
QString wordsWhere(const PdfPage& page, const std::function<bool(const QRectF&)>& take, const QString& joint)
{
    QStringList texts;
    for (const PdfWord& word : page.words) {
        if (take(word.box)) {
            texts << word.text;
        }
    }
    return texts.join(joint);
}

// A title, a client's name and a product too long for their places, and a
// block's file name with no blank to break at, go on to further lines: on
// every paper each reads whole in its column, within the page, over no
// other text.
TEST_F(ReportDriverTest, LongTextsGoOnToFurtherLinesWithinThePage)
{
    SKIP_WITHOUT_POPPLER();
    const QString title = "Budworm Spray Programme 2024 for the Northern Blocks of the Upper River Valley";
    const QString product = "Bt 48B + Mimic 2LV + Induce adjuvant + Li700 + drift retardant 40-Below + water";
    const QString block = "NORTH_PIVOT_FIELD_17_EAST_HALF_BESIDE_CREEK.no1";
    store("ReportLayout", "Title", title);
    store("ClientInfo", "Name", "Saint John River Valley Potato Growers Cooperative Association Limited");
    store("ApplicationInfo", "Product", product);
    addFlight(addBlock(block, 300000), "N1701001.T01", 100000, 500, 10);
    struct Row
    {
        QPageSize::PageSizeId paper;
        double margin; // twips all round; 0 is the PDF file
    };
    for (const Row& row : { Row { QPageSize::A5, 0 }, Row { QPageSize::A4, 0 }, Row { QPageSize::Letter, 0 },
             Row { QPageSize::Letter, 720 } }) {
        SCOPED_TRACE(QPageSize::name(row.paper).toStdString() + " margin " + std::to_string(row.margin));
        if (row.margin > 0) {
            const QMarginsF margins(row.margin, row.margin, row.margin, row.margin);
            services().printers.setPrinters({ { "Office", row.paper, margins } }, "Office");
        }
        Printer& printer = row.margin > 0 ? currentPrinter() : pdfPrinter(row.paper);
        printReportPages(printer, inputs());
        const std::vector<PrintedPage> printed = printer.pages();
        const QRectF area(0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        for (std::size_t p = 0; p + 2 < printed.size(); ++p) { // the summary's pages
            std::vector<PlacedText> placed = printedTexts(printed[p], printer);
            std::erase_if(placed, [](const PlacedText& text) { return text.text == "Printed by KORVEL"; });
            EXPECT_EQ(textLayoutFaults(placed, area, {}), QStringList()) << "page " << p + 1;
        }
        printer.EndDoc();
        const std::vector<PdfPage> pages
            = row.margin > 0 ? readPdfWords(services().printers.jobs().back().pdf) : readPdfWords(pdfPath());
        ASSERT_EQ(pages.size(), printed.size());
        // The page's words stand from the paper's edge, the layout's from the margin.
        const ReportLayout layout = computeReportLayout(printer);
        const PdfPage& first = pages[0];
        const double company = first.find("Company:")->box.top();
        const auto aboveCompany = [&](const QRectF& box) { return box.bottom() < company; };
        EXPECT_EQ(wordsWhere(first, aboveCompany, " "), title);
        const double values = layout.ApplicationValueLeft + row.margin - 20;
        const double productTop = first.find("Product:")->box.top() - 10;
        const double rateTop = first.find("Rate:")->box.top() - 10;
        const auto productLines = [&](const QRectF& box) {
            return box.left() > values && box.top() > productTop && box.top() < rateTop;
        };
        EXPECT_EQ(wordsWhere(first, productLines, " "), product);
        const auto blockPage = std::find_if(
            pages.begin(), pages.end(), [](const PdfPage& page) { return page.find("N1701001.T01"); });
        ASSERT_NE(blockPage, pages.end());
        const double names = layout.IndentLeft + row.margin;
        const double flight = blockPage->find("N1701001.T01")->box.top();
        const auto nameColumn
            = [&](const QRectF& box) { return std::abs(box.left() - names) < 20 && box.top() < flight; };
        EXPECT_TRUE(wordsWhere(*blockPage, nameColumn, "").endsWith(block)) << "the lines above its flight";
    }
}

// A tank mix of `count` products, joined by " + ".
QString tankMix(int count)
{
    const QStringList names { "Foray 48B", "Mimic 2LV", "Induce adjuvant", "Li700", "Bond spreader sticker",
        "Gallery 75DF", "Dimilin 2L", "crop oil concentrate", "ammonium sulphate", "Vision max" };
    QStringList mix;
    for (int i = 0; i < count; ++i) {
        mix << names[i % names.size()] + QStringLiteral(" %1 L").arg(1 + i % 4);
    }
    return mix.join(" + ");
}

// The header grows past the first page's footer: what does not fit above
// it goes on to the next page, the column titles with the first rows under
// them; on every page nothing is over the footer, over another text or
// outside the printable area, and every value reads once.
TEST_F(ReportDriverTest, AHeaderThatGrowsGoesOnToTheNextPageAboveTheFooter)
{
    SKIP_WITHOUT_POPPLER();
    struct Row
    {
        const char* name;
        QPageSize::PageSizeId paper;
        QMarginsF margins; // twips
        QString company, client, product;
        int addressLines; // of the client's address
    };
    const QMarginsF a5Hardware(720, 720, 720, 1080);
    const QString company = "Tallgrass Aerial Application Services of New Brunswick";
    const QString client = "Saint John River Valley Potato Growers Cooperative Association Limited";
    for (const Row& row :
        { Row { "A5, a long client and tank mix", QPageSize::A5, {}, "Tallgrass Aerial",
              client + " and the Northern District Spray Committee of the Upper Valley", tankMix(40), 1 },
            Row { "A5 behind its hardware margins", QPageSize::A5, a5Hardware, company, client + " 1234",
                tankMix(5), 1 },
            Row { "Letter behind half-inch margins", QPageSize::Letter, { 720, 720, 720, 720 }, company,
                client, tankMix(20), 8 } }) {
        SCOPED_TRACE(row.name);
        store("CompanyInfo", "Name", row.company);
        store("ClientInfo", "Name", row.client);
        store("ApplicationInfo", "Product", row.product);
        QStringList address;
        for (int line = 1; line <= row.addressLines; ++line) {
            address << QStringLiteral("Depot %1, River Road").arg(line);
        }
        store("ClientInfo", "Address", address.join("\r\n"));
        services().printers.setPrinters({ { "Office", row.paper, row.margins } }, "Office");
        Printer& printer = currentPrinter();
        printReportPages(printer, inputs());
        const std::vector<PrintedPage> printed = printer.pages();
        const QRectF area(0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        for (std::size_t p = 0; p + 2 < printed.size(); ++p) { // the header's and summary's pages
            SCOPED_TRACE(p + 1);
            const std::vector<PlacedText> placed = printedTexts(printed[p], printer);
            const auto footer = std::find_if(placed.begin(), placed.end(),
                [](const PlacedText& text) { return text.text == "Printed by KORVEL"; });
            ASSERT_NE(footer, placed.end());
            for (const PlacedText& text : placed) {
                if (&text != &*footer) {
                    EXPECT_LE(text.box.bottom(), footer->box.top()) << text.text.toStdString();
                }
            }
            EXPECT_EQ(textLayoutFaults(placed, area, {}), QStringList()) << "the footer too";
        }
        printer.EndDoc();
        const std::vector<PdfPage> pages = readPdfWords(services().printers.jobs().back().pdf);
        ASSERT_EQ(pages.size(), printed.size());
        QStringList words;
        for (std::size_t p = 0; p + 2 < pages.size(); ++p) {
            for (const PdfWord& word : pages[p].words) {
                if (word.text != "Printed" && word.text != "by" && word.text != "KORVEL") {
                    words << word.text;
                }
            }
        }
        const QString read = words.join(" ");
        for (const QString& value : { row.company, row.client, row.product }) {
            EXPECT_EQ(read.count(value), 1) << value.toStdString();
        }
        const auto flights = std::find_if(
            pages.begin(), pages.end(), [](const PdfPage& page) { return page.find("Flights:"); });
        ASSERT_NE(flights, pages.end());
        EXPECT_TRUE(flights->find("N0101001.T01")) << "the column titles with the first rows under them";
        EXPECT_GT(pages.size(), 3u) << "the header went on to a second page";
    }
}

// A footer of one sentence after another on A5, the narrowest paper, with
// the whole paper printable and behind half-inch margins: one that takes
// up to a third of the page prints, every page (the summary's fitted
// columns with their widest figures, the statistics page's titles and
// percent labels among them) clear of the footer, of other texts and of
// the frames' and paper's edges; a longer one is refused before anything
// prints.
TEST_F(ReportDriverTest, AFooterLeavesEveryPageRoomOrIsRefused)
{
    const QString sentence = "Applied under permit 42 as filed with the provincial authority. ";
    addFlight(addBlock("FIELDC.no1", 12345678.9), "N0101003.T01", 12345678.9, 500, 10); // 1,234.57 ha, 180 km/h
    ReportInputs in = inputs();
    in.statistics = sampleStatistics();
    for (const double margin : { 0.0, 720.0 }) {
        SCOPED_TRACE(margin);
        Printer& printer = queuePrinter(QPageSize::A5, margin);
        const QRectF area(0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        qsizetype printedLines = 0;
        bool refused = false;
        for (int sentences = 1; sentences <= 60 && !refused; ++sentences) { // 60 fill an A5 page
            SCOPED_TRACE(sentences);
            store("ReportLayout", "Footer", sentence.repeated(sentences).trimmed());
            refused = raisedError([&] { printReportPages(printer, in); }) != 0;
            for (const PrintedPage& page : printer.pages()) {
                EXPECT_EQ(textLayoutFaults(printedTexts(page, printer), area, printedFrames(page)), QStringList());
            }
            printedLines = refused ? printedLines : std::ranges::count_if(texts(printer.pages().at(0)),
                [](const PrintedText& text) { return text.color == 0x969696; });
            printer.KillDoc();
        }
        EXPECT_GT(printedLines, 10) << "a long footer prints";
        const std::optional<ReportFailure> failure = printReport(printer, in);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->description.startsWith("The footer is too long for this paper"));
        EXPECT_TRUE(services().printers.jobs().empty()) << "no job";
    }
}

TEST_F(ReportDriverTest, TheMapPageInColourAndInGrey)
{
    SKIP_WITHOUT_POPPLER();
    struct Row
    {
        QString stored; // "" stores nothing
        bool colour;
    };
    for (const Row& row : { Row { "", true }, Row { "True", true }, Row { "False", false } }) {
        SCOPED_TRACE(row.stored.toStdString());
        DeleteRegSetting("ReportLayout", "GISColour");
        store("ReportLayout", "GISColour", row.stored);
        printToPdf(QPageSize::Letter, inputs());
        EXPECT_EQ(currentPrinter().ColorMode(), row.colour ? vbPRCMColor : vbPRCMMonochrome);
        const QImage page = renderPdfPage(pdfPath(), 2, 36);
        ASSERT_FALSE(page.isNull());
        // The picture lies at (1224, 4248), 9792 x 7344 twips: 1/40 inch a pixel here.
        const QColor left = page.pixelColor(int((1224 + 9792 * 0.25) / 40), int((4248 + 7344 * 0.5) / 40));
        const QColor right = page.pixelColor(int((1224 + 9792 * 0.75) / 40), int((4248 + 7344 * 0.5) / 40));
        if (row.colour) {
            EXPECT_GT(left.red(), 200);
            EXPECT_LT(left.blue(), 60);
            EXPECT_GT(right.blue(), 200);
            EXPECT_LT(right.red(), 60);
        } else {
            for (const QColor& grey : { left, right }) {
                EXPECT_NEAR(grey.red(), grey.green(), 2);
                EXPECT_NEAR(grey.green(), grey.blue(), 2);
            }
            EXPECT_NE(left.red(), right.red()) << "red and blue are different greys";
        }
    }
}

TEST_F(ReportDriverTest, NoCopyAFailureOrACancelLeavesNoFile)
{
    EXPECT_FALSE(printReport(currentPrinter(), inputs(0)));
    EXPECT_TRUE(dialogs().empty()) << "no copy: no job, no file asked for";

    // Paper so tall that the statistics page's frames lie beyond 16 bits of
    // twips: refused before the job starts, no file asked for.
    currentPrinter().setPaperSize(QPageSize::A0);
    std::optional<ReportFailure> failure = printReport(currentPrinter(), inputs());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, 6);
    EXPECT_EQ(failure->description, "Overflow");
    EXPECT_FALSE(failure->isCancel());
    EXPECT_TRUE(dialogs().empty());

    // A failure once the job runs (the map page's picture too tall for 16
    // bits) abandons it: no page kept, no file.
    m_map = QImage(10, 60, QImage::Format_RGB32);
    failure = printReport(pdfPrinter(QPageSize::Letter), inputs());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, 6);
    EXPECT_EQ(currentPrinter().Page(), 0) << "the job abandoned";
    EXPECT_FALSE(QFileInfo::exists(pdfPath()));

    queueDialogCancel();
    EXPECT_TRUE(printReport(currentPrinter(), inputs())->isCancel());
}

} // namespace
