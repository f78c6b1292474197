// The printer: paper and printable area in twips, text advancing by its
// line box, the job recorded and printed only at EndDoc (or dropped by
// KillDoc), the PDF file asked for at the job's start, the installed
// printers, their own paper, a printer gone since it was chosen, and the
// hatches.
#include "platform/printer.h"

#include "platform/print_queue.h"
#include "tests/platform/raised_error.h"
#include "tests/support/korvel_test.h"
#include "tests/support/pdf_reading.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Drives the Printer through the fixture's scripted print services and checks its paper geometry
// in twips, how Print moves CurrentX and CurrentY, and the life of a print job. A job starts at
// the first output, asking for a PDF path when no printer is installed; it is written only at
// EndDoc and dropped by KillDoc, and Page goes back to 0 when it ends. Installed printers come
// from ScriptedPrinters, whose recorded jobs hold the page setup and a PDF that is read back when
// the PDF tools are available. Hatch lines are checked against a grid shared by the whole page.
class PrinterTest : public KorvelTest
{
protected:
    // The scripted printer list that a test fills with setPrinters before it asks for
    // currentPrinter.
    ScriptedPrinters& printers() { return services().printers; }
};

TEST_F(PrinterTest, PaperComesFromItsExactDefinition)
{
    struct Row
    {
        QPageSize::PageSizeId paper;
        int width, height;
    };
    Printer& printer = currentPrinter();
    // Sizes are paper inches or millimetres times 1440 twips per inch: Letter is 8.5 x 1440 =
    // 12240 by 11 x 1440 = 15840, and A4's 210 mm is 210 / 25.4 x 1440 = 11905.5, which rounds to
    // 11906.
    for (const Row& row : { Row { QPageSize::Letter, 12240, 15840 }, Row { QPageSize::A4, 11906, 16838 },
             Row { QPageSize::Legal, 12240, 20160 } }) {
        printer.setPaperSize(row.paper);
        EXPECT_EQ(printer.Width(), row.width);
        EXPECT_EQ(printer.Height(), row.height);
        EXPECT_EQ(printer.ScaleHeight(), float(row.height)) << "a PDF file prints to its edges";
    }
    // 0.025 inch x 1440 = 36 twips; 10 pixels at 600 per inch is 1/60 inch, so 24 twips.
    EXPECT_EQ(printer.ScaleX(0.025, vbInches, vbTwips), 36);
    EXPECT_EQ(printer.ScaleX(10, vbPixels, vbTwips), 24) << "600 dots per inch";
    EXPECT_EQ(raisedError([&] { printer.setColorMode(3); }), 380);
}

TEST_F(PrinterTest, TextAdvancesByItsLineBox)
{
    // The save answer is queued before any output, because the first Print opens the file dialog.
    queueSaveFile(workDir() + "text.pdf");
    Printer& printer = currentPrinter();
    printer.Font().Size = 11;
    const float line = printer.TextHeight("Name:");
    // An 11-point font is 220 twips, and 220 x 1.12 is about 246.
    EXPECT_NEAR(line, 246.0, 4.0) << "Arial's ascent and descent, about 1.12 em of 220 twips";
    EXPECT_EQ(printer.TextHeight("mph"), line) << "one line is one line whatever its letters";
    // CR and LF each end a line, so three lines come to three line heights.
    EXPECT_EQ(printer.TextHeight("a\rb\nc"), 3 * line);

    printer.setCurrentX(1000);
    printer.setCurrentY(2000);
    const float width = printer.TextWidth("Name:");
    printer.Print("Name:", false);
    EXPECT_FLOAT_EQ(float(printer.CurrentX()), 1000 + width);
    EXPECT_EQ(printer.CurrentY(), 2000);
    printer.Print("Smith");
    EXPECT_EQ(printer.CurrentX(), 0);
    EXPECT_FLOAT_EQ(float(printer.CurrentY()), 2000 + line);
    printer.Font().Size = 22;
    EXPECT_NEAR(printer.TextWidth("Name:"), 2 * width, 0.02 * width) << "widths follow the size";
    // KillDoc drops the job, so no text.pdf is written.
    printer.KillDoc();
}

TEST_F(PrinterTest, TheJobStartsAtTheFirstOutputAndPrintsAtEndDoc)
{
    Printer& printer = currentPrinter();
    printer.setPaperSize(QPageSize::Letter);
    // With no output yet, EndDoc has no job to end and shows nothing.
    printer.EndDoc(); // nothing printed: no job, no dialog
    EXPECT_TRUE(dialogs().empty());

    const QString path = workDir() + "job.pdf";
    queueSaveFile(path);
    printer.setCurrentX(1440);
    printer.setCurrentY(2880);
    // The first output starts the job, and that is when the one save dialog appears.
    printer.Print("Placed");
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].filter, "PDF Files (*.pdf)|*.pdf");
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written before EndDoc";
    printer.EndDoc();
    // Page is 0 again once the job is written.
    EXPECT_EQ(printer.Page(), 0);
    ASSERT_TRUE(QFileInfo::exists(path));
    if (pdfToolsAvailable()) {
        const std::vector<PdfPage> pages = readPdfWords(path);
        ASSERT_EQ(pages.size(), 2u);
        const PdfWord* word = pages[0].find("Placed");
        ASSERT_TRUE(word);
        EXPECT_NEAR(word->box.left(), 1440, 20);
        EXPECT_NEAR(word->box.top(), 2880, 30) << "the top of the line box";
    }
}

TEST_F(PrinterTest, AnAbandonedOrCancelledJobLeavesNoFile)
{
    const QString path = workDir() + "abandoned.pdf";
    queueSaveFile(path);
    Printer& printer = currentPrinter();
    printer.Print("never");
    // A killed job leaves EndDoc with no job, so the queued path is never written.
    printer.KillDoc();
    printer.EndDoc();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(printer.Page(), 0);

    // Cancelling the dialog raises from the Print that would have started the job.
    queueDialogCancel();
    EXPECT_EQ(raisedError([&] { printer.Print("x"); }), PrinterError::Cancelled);
    EXPECT_EQ(printer.Page(), 0) << "no job was started";

    // The bad folder goes unnoticed at Print, since nothing is written until EndDoc fails on it.
    queueSaveFile(workDir() + "no such folder/x.pdf");
    printer.Print("x");
    EXPECT_EQ(raisedError([&] { printer.EndDoc(); }), PrinterError::PrinterFailed);
    EXPECT_EQ(printer.Page(), 0) << "the job is over";
}

TEST_F(PrinterTest, InstalledPrintersPrintFromTheirPrintableOrigin)
{
    EXPECT_TRUE(currentPrinter().printsToPdfFile()) << "no printer installed";
    // The named default "Gone" is not in the list, so the first printer, Laser, is chosen.
    printers().setPrinters(
        { { "Laser", QPageSize::Letter, QMarginsF(240, 180, 240, 300) }, { "Office", QPageSize::A4, {} } },
        "Gone");
    EXPECT_EQ(Printers(), QStringList({ "Laser", "Office" }));
    Printer& printer = currentPrinter();
    EXPECT_EQ(printer.DeviceName(), "Laser") << "the default is not installed: the first";
    EXPECT_EQ(printer.Width(), 12240) << "Width is the paper";
    // The margins are left, top, right and bottom, so the top 180 plus the bottom 300 take 480 off
    // the height.
    EXPECT_EQ(printer.ScaleHeight(), 15840 - 480) << "the scale is the printable area";
    printer.setColorMode(vbPRCMMonochrome);
    printer.setCurrentX(1440);
    printer.setCurrentY(1440);
    printer.Print("Margins");
    printer.EndDoc();
    EXPECT_TRUE(dialogs().empty()) << "a printer asks for no file";
    ASSERT_EQ(printers().jobs().size(), 1u);
    EXPECT_FALSE(printers().jobs()[0].setup.colour);
    EXPECT_EQ(printers().jobs()[0].setup.orientation, QPageLayout::Portrait)
        << "whatever the queue's default";
    if (pdfToolsAvailable()) {
        const std::vector<PdfPage> pages = readPdfWords(printers().jobs()[0].pdf);
        ASSERT_EQ(pages.size(), 1u);
        const PdfWord* word = pages[0].find("Margins");
        ASSERT_TRUE(word);
        // The text lands offset by the left margin of 240 and the top margin of 180, because
        // positions count from the printable origin.
        EXPECT_NEAR(word->box.left(), 1440 + 240, 20);
        EXPECT_NEAR(word->box.top(), 1440 + 180, 30);
    }
    // A refused job surfaces at EndDoc, where the job is handed over.
    printers().refuseNextJob("out of paper");
    printer.Print("x");
    EXPECT_EQ(raisedError([&] { printer.EndDoc(); }), PrinterError::PrinterFailed);
    setCurrentPrinter("Office");
    EXPECT_EQ(currentPrinter().Width(), 11906) << "the printer's own paper";
}

TEST_F(PrinterTest, AQueuesPaperWithoutACommonNameKeepsItsSize)
{
    struct Row
    {
        QPageSize paper;
        int width, height; // twips
    };
    // 320 mm is 18141.7 twips and 450 mm is 25511.8, both rounded; 8 x 12 inches is 11520 by
    // 17280; the unitless QSize is in points, 20 twips each.
    const Row rows[] = {
        { QPageSize(QSizeF(320, 450), QPageSize::Millimeter, "SRA3", QPageSize::ExactMatch), 18142, 25512 },
        { QPageSize(QSizeF(8, 12), QPageSize::Inch, "8x12", QPageSize::ExactMatch), 11520, 17280 },
        { QPageSize(QSize(500, 700), "Custom", QPageSize::ExactMatch), 10000, 14000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.paper.name().toStdString());
        ASSERT_EQ(row.paper.id(), QPageSize::Custom);
        printers().setPrinters({ { "Proofer", row.paper, QMarginsF(240, 240, 240, 240) } });
        Printer& printer = currentPrinter();
        EXPECT_EQ(printer.Width(), row.width);
        EXPECT_EQ(printer.Height(), row.height);
        // Equal margins of 240 take 480 off the height.
        EXPECT_EQ(printer.ScaleHeight(), row.height - 480);
        printer.Print("Corner");
        printer.EndDoc();
        const ScriptedPrinters::Job& job = printers().jobs().back();
        EXPECT_TRUE(job.setup.pageSize.isEquivalentTo(row.paper)) << "the job asks for that paper";
        if (pdfToolsAvailable()) {
            const std::vector<PdfPage> pages = readPdfWords(job.pdf);
            ASSERT_EQ(pages.size(), 1u);
            // A point is 20 twips, so rounding the file's paper to whole points may move it by up
            // to 20.
            EXPECT_NEAR(pages[0].widthTwips, row.width, 20) << "the file's paper is in whole points";
            EXPECT_NEAR(pages[0].heightTwips, row.height, 20);
        }
    }
}

TEST_F(PrinterTest, APrinterGoneSinceItWasChosenGetsNoJob)
{
    printers().setPrinters({ { "Laser", QPageSize::A4, {} }, { "Office", QPageSize::Letter, {} } }, "Laser");
    Printer& printer = currentPrinter();
    // The printer is removed after currentPrinter chose it, so only the start of the job finds it
    // missing.
    printers().removePrinter("Laser"); // switched off since
    try {
        printer.Print("Crown Forests");
        ADD_FAILURE() << "the job started";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), PrinterError::PrinterFailed);
        EXPECT_EQ(error.Description(), "The printer \"Laser\" is not available.");
    }
    EXPECT_EQ(printer.Page(), 0) << "nothing recorded";
    printer.EndDoc();
    // EndDoc after the refused start sends no job to Office or anywhere else.
    EXPECT_TRUE(printers().jobs().empty()) << "no other printer gets it";

    // The print system itself does not take a queue it has not got.
    const QString gone = "KORVEL test queue that is not there";
    QString error;
    // This asks the real print system about a queue name it does not have.
    EXPECT_FALSE(printQueueAcceptsJobs(gone, error));
    EXPECT_EQ(error, printerNotAvailableMessage(gone));
}

TEST_F(PrinterTest, HatchesAreLinesOnThePagesGrid)
{
    // The pitch is 192 / 10 = 19.2, so a 96-high box holds 5 pitches.
    const QRectF box(100, 100, 192, 96); // 10 x 5 pitches of 8 dots
    struct Row
    {
        int style;
        int lines;
        double slope; // dy / dx; 0 for the others
    };
    // Each diagonal crosses 10 + 5 = 15 pitches, and the cross draws both sets, 30; the count may
    // be off by one because the box's corner at 100 is not on the 19.2 grid.
    for (const Row& row : { Row { vbFSTransparent, 0, 0 }, Row { vbHorizontalLine, 5, 0 },
             Row { vbVerticalLine, 10, 0 }, Row { vbDownwardDiagonal, 15, 1 },
             Row { vbUpwardDiagonal, 15, -1 }, Row { vbDiagonalCross, 30, 0 } }) {
        SCOPED_TRACE(row.style);
        const std::vector<QLineF> lines = printerHatchLines(box, row.style);
        EXPECT_NEAR(double(lines.size()), row.lines, 1.0);
        for (const QLineF& line : lines) {
            // The box is widened by 1e-6 so that end points clipped exactly onto an edge still
            // count as inside.
            EXPECT_TRUE(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(line.p1()));
            EXPECT_TRUE(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(line.p2()));
            if (row.slope != 0) {
                EXPECT_NEAR(line.dy() / line.dx(), row.slope, 1e-9);
                // On the page's grid, so neighbouring boxes' hatches meet.
                EXPECT_NEAR(std::remainder(line.y1() - row.slope * line.x1(), 19.2), 0.0, 1e-6);
            }
        }
    }
    // A zero-height box yields no lines at all.
    EXPECT_TRUE(printerHatchLines(QRectF(0, 500, 300, 0), vbDownwardDiagonal).empty()) << "a bar of height 0";
}

} // namespace
