/*
 * Opens the meteorology graph window, MetForm, through the main window's panel button 1. The tests
 * check how it sits over the main window, how its selection line follows playback, mouse and keys,
 * what its three graphs draw, and how it prints. The MetWindow fixture adds helpers to load and
 * open a three-record file, read the current source's record, send key releases and test pixel
 * colours at graph coordinates. While the window is open the main window is disabled and
 * MetPlayback is set; closing it, directly or by closing all sources, restores both, and the next
 * opening builds a new window. Prints go to a PDF file or to scripted queues, and the PDF's words
 * are checked only when PDF tools are available.
 */
#include "korvel/met/met_form.h"

#include "korvel/met/met_panel.h"
#include "korvel/workspace/program_globals.h"
#include "platform/line_control.h"
#include "platform/picture_box.h"
#include "platform/vb_colors.h"
#include "tests/korvel/met/met_fixture.h"
#include "tests/support/pdf_reading.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

class MetWindow : public MetWindowTest
{
protected:
    // Opening through button 1 right after loading starts the window at record 1 of the new
    // source.
    MetForm& open(const QString& file = QStringLiteral("three.dat"))
    {
        loadKitoon(writeThreeRecords(file));
        MetPanel::instance().ControlPanel_Click(1);
        MetForm* window = MetForm::existing();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // MetPosition is indexed by source number, so this gives the record shown for the current
    // source.
    static int position() { return metData().MetPosition[size_t(MainForm::instance().CurrentMet)]; }

    static void keyUp(MetForm& window, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&window, &event);
    }

    // Labelled ticks under a graph.
    static int tickLabels(const ControlArray<QLabel>& labels) { return labels.Count() - 1; }

    // The colour of the picture at a point of its scale, or of the pixels
    // around it inside the picture.
    static bool colourNear(PictureBox& picture, double x, double y, qint32 colour)
    {
        const QImage& image = picture.image();
        // Graph coordinates pass through the picture's scale to pixels; the 3 × 3 neighbourhood,
        // clamped to the image, still matches a point on the edge or one pixel off.
        const int px = int(std::lround(picture.toClientX(x)));
        const int py = int(std::lround(picture.toClientY(y)));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p(
                    std::clamp(px + dx, 0, image.width() - 1), std::clamp(py + dy, 0, image.height() - 1));
                if (image.pixelColor(p) == toQColor(colour)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(MetWindow, OpensBesideADisabledMainWindowAtTheRecordShown)
{
    loadKitoon(writeThreeRecords("three.dat"));
    MainForm& main = form();
    // Showing the main window gives it a native window, which the graph window is expected to take
    // as its transient parent.
    main.show(); // a window the desktop knows, to own the graphs
    // One tick moves to record 2, 10 s after the 9:00:00 start, so the selection line opens at x =
    // 10.
    MetPanel::instance().Timer1_Timer(); // record 2, 10 s in
    MetPanel::instance().ControlPanel_Click(1);
    MetForm* window = MetForm::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr) << "a window of its own";
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle()) << "kept above the main window";
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(main.MetPlayback);
    EXPECT_EQ(window->windowTitle(), "Meteorological Data -- three.dat");
    EXPECT_EQ(window->SelectionLine->X1(), 10.0);
    EXPECT_EQ(window->SelectionLine->X2(), 10.0);
    EXPECT_TRUE(window->SelectionLine->Visible());
    EXPECT_EQ(window->CurrentTab, 1);
    // The expected frame is 10 pixels in from the right of a 1024-pixel-wide screen and 10 pixels
    // down from the top.
    EXPECT_EQ(window->frameGeometry().right() + 1, 1024 - 10) << "the screen's top right corner";
    EXPECT_EQ(window->y(), 10);
    EXPECT_FALSE(window->Label4->isHidden()) << "a Kitoon file has the legend";
    EXPECT_EQ(metData().MetStartTime[1], 32400);
}

TEST_F(MetWindow, TimerGoesOnWhileItIsOpenAndMovesTheSelection)
{
    MetForm& window = open();
    MainForm& main = form();
    MetPanel::instance().ControlPanel_Click(2);
    EXPECT_TRUE(main.Timer1->isActive());
    // From record 1, ticks move the line to 10 s and then to 20 s, and the third tick wraps to
    // record 1 and stops.
    MetPanel::instance().Timer1_Timer();
    EXPECT_EQ(window.SelectionLine->X1(), 10.0);
    MetPanel::instance().Timer1_Timer();
    EXPECT_EQ(window.SelectionLine->X1(), 20.0);
    MetPanel::instance().Timer1_Timer();
    EXPECT_EQ(window.SelectionLine->X1(), 0.0) << "back at record 1, stopped";
    EXPECT_FALSE(main.Timer1->isActive());
}

TEST_F(MetWindow, ReleaseGoesToTheRecordAtTheSelection)
{
    MetForm& window = open();
    MainForm& main = form();
    struct Case
    {
        const char* name;
        int button;
        float x;
        double line;
        int record;
    } cases[] = {
        { "left of the origin", 1, -30.0f, 0.0, 1 },
        { "exactly a record: the line stays", 1, 9.8f, 9.8, 2 },
        { "between records: the later one", 1, 12.0f, 20.0, 3 },
        { "right of the graph: its right edge", 1, 500.0f, 60.0, 1 },
        // Nothing moves the line; Go To Time still runs for where it stands.
        { "right button", 2, 3.0f, 60.0, 1 },
    };
    // Each case starts with the line at 60, past the last record; only cases whose line ends
    // within the records' 0 to 20 s check the record reached.
    for (const Case& c : cases) {
        window.setSelection(60.0);
        if (QString(c.name) != "right button") {
            window.Picture_MouseDown(1, c.button, 0, c.x, 100.0f);
        }
        window.Picture_MouseUp(1, c.button, 0, c.x, 100.0f);
        EXPECT_NEAR(window.SelectionLine->X1(), c.line, 1e-4) << c.name;
        if (c.line <= 20.0) {
            EXPECT_EQ(position(), c.record) << c.name;
        }
    }
    // 60 s lies after the last record (20 s): the panel shows the time and dashes.
    metData().MetPosition[1] = 2;
    window.setSelection(60.0);
    window.Command3_Click();
    EXPECT_EQ(position(), 2) << "the position stays";
    EXPECT_EQ(main.TimeLabel->text(), " 9:01:00");
    for (QLabel* value : { main.WindSpeedLabel, main.TetherTempLabel, main.GroundTempLabel }) {
        EXPECT_EQ(value->text(), "--------");
    }
    EXPECT_EQ(main.CompassLine->X2(), main.CompassLine->X1());
    EXPECT_EQ(main.CompassLine->Y2(), main.CompassLine->Y1());
    EXPECT_TRUE(main.WindDirLabel->text().isEmpty());
}

TEST_F(MetWindow, DragMovesTheLineAndTipsShowTheValue)
{
    MetForm& window = open();
    // Holding button 1 while moving drags the line to the pointer's x.
    window.Picture_MouseMove(1, 1, 0, 7.0f, 90.4f);
    EXPECT_EQ(window.SelectionLine->X1(), 7.0);
    EXPECT_EQ(window.Picture1->toolTip(), QString(" 90") + QChar(0xB0));
    // The speed tip cuts 2.37 to 2.3, while the direction 90.4 shows as 90 and the temperature
    // 5.26 as 05.3, with a leading zero.
    window.Picture_MouseMove(2, 0, 0, 15.0f, 2.37f);
    EXPECT_EQ(window.SelectionLine->X1(), 7.0) << "no button held: the line stays";
    EXPECT_EQ(window.Picture2->toolTip(), "2.3") << "cut to one decimal";
    window.Picture_MouseMove(3, 0, 0, 15.0f, 5.26f);
    EXPECT_EQ(window.Picture3->toolTip(), QString("05.3") + QChar(0xB0));
}

TEST_F(MetWindow, CtrlTabStepsThroughTheTabsAndTakesTheLineAlong)
{
    MetForm& window = open();
    window.setSelection(10.0);
    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        int tab;
    } steps[] = { { Qt::ControlModifier, 2 }, { Qt::ControlModifier, 3 }, { Qt::ControlModifier, 1 },
        { Qt::NoModifier, 1 }, { Qt::ControlModifier | Qt::ShiftModifier, 3 } };
    for (const Step& step : steps) {
        // Ctrl with Tab goes forward and Ctrl with Shift and Backtab goes back, wrapping at either
        // end; without Ctrl the tab stays. The strip's index is one less than CurrentTab, and only
        // the current tab's frame shows.
        keyUp(window, step.modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, step.modifiers);
        EXPECT_EQ(window.CurrentTab, step.tab);
        EXPECT_EQ(window.TabStrip1->currentIndex(), step.tab - 1);
        for (int frame = 1; frame <= 3; ++frame) {
            EXPECT_EQ(window.Frame[frame].isHidden(), frame != step.tab) << step.tab;
        }
        // The selection line moves onto the new tab's picture and keeps its x.
        EXPECT_EQ(&window.SelectionLine->picture(), &window.picture(step.tab));
        EXPECT_EQ(window.SelectionLine->X1(), 10.0);
    }
    // Changing the tab strip directly also moves the line, which then starts from the top of the
    // new graph's scale.
    window.TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(window.CurrentTab, 2);
    EXPECT_EQ(&window.SelectionLine->picture(), window.Picture2);
    EXPECT_EQ(window.SelectionLine->Y1(), window.Picture2->ScaleTop()) << "from the top of the new graph";
}

TEST_F(MetWindow, ClosingEnablesTheMainWindowAndTheNextOpeningIsFresh)
{
    MetForm& window = open();
    // Hiding a frame marks this window, so a visible frame after reopening shows the window was
    // built anew.
    window.Frame[1].hide();
    window.Command1->click();
    // The closed window is expected to be gone from existing() once settle() has run.
    settle();
    MainForm& main = form();
    EXPECT_EQ(MetForm::existing(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(main.MetPlayback);
    MetPanel::instance().ControlPanel_Click(1);
    ASSERT_NE(MetForm::existing(), nullptr);
    EXPECT_FALSE(MetForm::existing()->Frame[1].isHidden());
}

TEST_F(MetWindow, ClosingTheSourcesClosesTheWindow)
{
    open();
    // Closing all sources also closes the graph window.
    form().File_CloseAll_Click();
    settle();
    EXPECT_EQ(MetForm::existing(), nullptr);
    EXPECT_TRUE(form().isEnabled());
}

TEST_F(MetWindow, GraphsDrawnAgainMakeTheirLabelsOnce)
{
    // An hour: five ticks from 9:00 to 10:00.
    loadKitoon(writeFile(
        "hour.dat", "71599,9,0,0,90,4,60,50\n71599,9,30,0,180,20,70,55\n71599,10,0,0,270,8,65,52\n"));
    MetPanel::instance().ControlPanel_Click(1);
    MetForm& window = *MetForm::existing();
    // Drawing twice must replace the labels rather than add to them; tickLabels leaves element 0
    // of each array out of the count.
    for (int drawing = 0; drawing < 2; ++drawing) {
        window.Form_Activate();
        EXPECT_EQ(tickLabels(window.Label1X), 5);
        EXPECT_EQ(tickLabels(window.Label2X), 5);
        EXPECT_EQ(tickLabels(window.Label3X), 5);
        EXPECT_EQ(window.Label1Y.Count(), 5) << "N, E, S, W, N";
        EXPECT_EQ(window.Label2Y.Count(), 5) << "0 and four lines of 6 up to 25";
    }
    // An hour from 9:00 gives ticks every 15 minutes, so the third is 9:30; speeds up to 20 give a
    // scale top of 25 with lines every 6, the fifth label reading 24.
    EXPECT_EQ(window.Label2X[3].text(), "9:30");
    EXPECT_EQ(window.Label2->text(), "Time Of Day");
    EXPECT_EQ(window.Label2Y[4].text(), " 24m/s");
    EXPECT_EQ(window.Picture2->ScaleTop(), 25.0f);
    EXPECT_EQ(window.Picture2->ScaleWidth(), window.Picture1->ScaleWidth());
    EXPECT_EQ(window.Picture1->ScaleWidth(), 3600.0f);
}

TEST_F(MetWindow, EachGraphShowsItsValues)
{
    loadKitoon(writeFile(
        "hour.dat", "71599,9,0,0,90,4,60,50\n71599,9,30,0,180,20,70,55\n71599,10,0,0,270,8,65,52\n"));
    MetPanel::instance().ControlPanel_Click(1);
    MetForm& window = *MetForm::existing();
    // At 1800 s, the 9:30 record: direction 180 and speed 20 in colour 0, air temperature 70 in
    // colour 12 and ground 55 in colour 10; the 50 at the start is the lowest value, yet it must
    // still be drawn inside.
    EXPECT_TRUE(colourNear(*window.Picture1, 1800.0, 180.0, QBColor(0))) << "the direction's point";
    EXPECT_TRUE(colourNear(*window.Picture2, 1800.0, 20.0, QBColor(0))) << "the speed's stroke";
    EXPECT_TRUE(colourNear(*window.Picture3, 1800.0, 70.0, QBColor(12))) << "Kitoon air temperature";
    EXPECT_TRUE(colourNear(*window.Picture3, 1800.0, 55.0, QBColor(10))) << "ground temperature";
    EXPECT_TRUE(colourNear(*window.Picture3, 0.0, 50.0, QBColor(10)))
        << "the coldest value is inside the graph";
    // Grid lines use colour 8, and 270 is the W line.
    EXPECT_TRUE(colourNear(*window.Picture1, 900.0, 270.0, QBColor(8))) << "the grid line of W";
}

TEST_F(MetWindow, ValuesOnAGraphsEdgesAreDrawnInsideIt)
{
    // North winds on the bottom edge and at the top; calm on the speed
    // graph's bottom; the first and the last record on the left and right
    // edges.
    loadKitoon(writeFile(
        "edges.dat", "71599,9,0,0,0,0,60,50\n71599,9,30,0,360,20,70,55\n71599,10,0,0,0,0,65,52\n"));
    MetPanel::instance().ControlPanel_Click(1);
    MetForm& window = *MetForm::existing();
    // Values 0 and 360 both mean north: 0 at the start and end sits on the bottom edge and 360 on
    // the top edge, and each must be drawn within the picture.
    const struct {
        const char* name;
        PictureBox& graph;
        double x;
        double y;
    } rows[] = {
        { "north at the start", *window.Picture1, 0.0, 0.0 },
        { "north at 360", *window.Picture1, 1800.0, 360.0 },
        { "north at the end", *window.Picture1, 3600.0, 0.0 },
        { "calm at the start", *window.Picture2, 0.0, 0.0 },
        { "calm at the end", *window.Picture2, 3600.0, 0.0 },
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(colourNear(row.graph, row.x, row.y, QBColor(0))) << row.name;
    }
    EXPECT_TRUE(colourNear(*window.Picture3, 3600.0, 65.0, QBColor(12))) << "the last air temperature";
}

TEST_F(MetWindow, TowerGraphHasNoLegendAndNoGroundSeries)
{
    loadTower(writeFile("tower.dat", "1,1999,196,1400,4,0,90,0,70\n1,1999,196,1500,6,0,120,0,72\n"));
    MetPanel::instance().ControlPanel_Click(1);
    MetForm& window = *MetForm::existing();
    EXPECT_TRUE(window.Label4->isHidden());
    EXPECT_TRUE(window.Picture5->isHidden());
    const QImage& image = window.Picture3->image();
    bool green = false;
    bool black = false;
    // Any pixel in colour 10 would belong to a ground series, which a tower file does not have.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            green = green || image.pixelColor(x, y) == toQColor(QBColor(10));
            black = black || image.pixelColor(x, y) == toQColor(QBColor(0));
        }
    }
    EXPECT_FALSE(green);
    EXPECT_TRUE(black) << "the tower's air temperature in black";
}

TEST_F(MetWindow, PrintPutsTheThreeGraphsWithTheirLabelsOnOnePage)
{
    loadKitoon(writeFile("hour.dat", "71599,9,0,0,270,3.5,68.2,70.1\n71599,10,0,0,280,4.5,69.2,71.1\n"));
    MetPanel::instance().ControlPanel_Click(1);
    MetForm& window = *MetForm::existing();
    const QString pdf = workDir() + "met.pdf";
    // The queued file name answers the print's save dialog, so the page goes to this PDF.
    queueSaveFile(pdf);
    window.Command2->click();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(msgBoxes().empty());
    if (!pdfToolsAvailable()) {
        return;
    }
    const std::vector<PdfPage> pages = readPdfWords(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    EXPECT_TRUE(page.find("hour.dat")) << "the window's caption as the title";
    const PdfWord* direction = page.find("Direction");
    const PdfWord* speed = page.find("Speed");
    const PdfWord* temperature = page.find("Temperature");
    ASSERT_TRUE(direction && speed && temperature);
    // Page coordinates grow downward: the graphs stand in the order direction, speed, temperature,
    // with the time labels below the direction title and the legend below the temperature graph.
    EXPECT_LT(direction->box.top(), speed->box.top());
    EXPECT_LT(speed->box.top(), temperature->box.top());
    const PdfWord* tick = page.find(window.Label1X[1].text());
    ASSERT_TRUE(tick) << "the time labels print under the graphs";
    EXPECT_GT(tick->box.top(), direction->box.top());
    const PdfWord* legend = page.find("Tethersonde");
    ASSERT_TRUE(legend) << "a Kitoon file's legend";
    EXPECT_GT(legend->box.top(), temperature->box.top());

    // Cancelling the file's dialog prints nothing and says nothing.
    queueDialogCancel();
    window.Command2->click();
    EXPECT_TRUE(msgBoxes().empty());
}

// A file name too long for the page's width goes on to further lines of the
// title, within the page and above the first graph.
TEST_F(MetWindow, ALongTitlePrintsWholeOnA5)
{
    const QString name = "KITOON_TETHERSONDE_NORTH_PIVOT_FIELD_17_MORNING_RUN.dat";
    loadKitoon(writeFile(name, "71599,9,0,0,270,3.5,68.2,70.1\n71599,10,0,0,280,4.5,69.2,71.1\n"));
    MetPanel::instance().ControlPanel_Click(1);
    const QString pdf = workDir() + "met.pdf";
    queueSaveFile(pdf);
    // A5 is narrow enough that the title has to wrap.
    currentPrinter().setPaperSize(QPageSize::A5);
    MetForm::existing()->Command2->click();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (!pdfToolsAvailable()) {
        return;
    }
    const PdfPage page = readPdfWords(pdf).at(0);
    const PdfWord* graph = page.find("Direction");
    ASSERT_TRUE(graph);
    QString title;
    // Every word must end within the page width; the words above the direction graph make up the
    // title, joined here without blanks, so together the wrapped lines must hold the whole window
    // caption.
    for (const PdfWord& word : page.words) {
        EXPECT_LE(word.box.right(), page.widthTwips) << word.text.toStdString();
        if (word.box.bottom() < graph->box.top()) {
            title += word.text;
        }
    }
    EXPECT_EQ(title, "MeteorologicalData--" + name);
}

// The queue's default paper changes between two prints (A4 to Letter): the
// second print asks for Letter.
TEST_F(MetWindow, EachPrintTakesTheQueuesPaperAsItIsThen)
{
    loadKitoon(writeFile("hour.dat", "71599,9,0,0,270,3.5,68.2,70.1\n"));
    MetPanel::instance().ControlPanel_Click(1);
    // One queue, A4 at first; its paper is changed before each print, and each job must carry the
    // paper the queue had when the job was sent.
    services().printers.setPrinters({ { "Hangar", QPageSize::A4, {} } }, "Hangar");
    for (const QPageSize::PageSizeId paper : { QPageSize::A4, QPageSize::Letter }) {
        services().printers.setPaper("Hangar", QPageSize(paper));
        MetForm::existing()->Command2->click();
    }
    const std::vector<ScriptedPrinters::Job>& jobs = services().printers.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].setup.pageSize.id(), QPageSize::A4);
    EXPECT_EQ(jobs[1].setup.pageSize.id(), QPageSize::Letter);
}

TEST_F(MetWindow, PrintNamesAQueueThatRefusesJobs)
{
    loadKitoon(writeFile("hour.dat", "71599,9,0,0,270,3.5,68.2,70.1\n"));
    MetPanel::instance().ControlPanel_Click(1);
    // The fourth field marks this queue as one that refuses jobs; the error names the queue, and
    // the printer is left with no page open.
    services().printers.setPrinters({ { "Hangar", QPageSize::A4, {}, true } }, "Hangar");
    queueMsgBoxAnswer(vbOK);
    MetForm::existing()->Command2->click();
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, "Error printing: The print queue \"Hangar\" does not accept jobs.");
    EXPECT_EQ(currentPrinter().Page(), 0) << "the job is over";
}

} // namespace
