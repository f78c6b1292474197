/*
 * Checks where the main window puts its controls and how it reacts to screen size, fonts, window
 * state and mouse events. Each layout test starts the program in a child process, on an offscreen
 * platform configured with one screen of a given size. The child prints "geometry" and "value"
 * lines, which layoutOnScreen parses into a Report. expectLayout and expectSidePanelShared then
 * compare the Report with formulas derived from Frame1, the client area and the status bar. The
 * remaining tests drive the in-process form from shownForm, calling ArrangeControls, state changes
 * and event handlers directly.
 */
#include "korvel/app/startup.h"
#include "korvel/shell/reg_settings.h"
#include "korvel/workspace/map_state.h"
#include "korvel/workspace/program_globals.h"
#include "platform/picture_box.h"
#include "platform/status_bar.h"
#include "platform/tool_bar.h"
#include "platform/vb_fonts.h"
#include "tests/support/child_process.h"
#include "tests/support/main_form_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

#include <cstdio>

namespace {

// The controls whose places the layout test checks, by object name.
const char* const kPlacedControls[] = { "Picture1", "Frame1", "Frame2", "Text1", "Text2", "Text3", "Text4",
    "Picture3", "GraphButton", "Check1(1)", "Check1(2)", "StatusBar1", "ProgressBar1", "StatusLabel1",
    "StatusLabel2", "MetFrame", "GuidanceFrame", "MapExtent(1)", "MapExtent(2)", "MapExtent(3)",
    "MapExtent(4)", "GuidanceSave", "GuidanceCancel", "ClientArea" };

// The geometry is relative to the control's parent widget, so a nested control reports its offset
// inside its container, not a window position.
QRect placeOf(const QWidget& control)
{
    return control.geometry();
}

} // namespace

// The start-up in a process of its own, on the screen its platform was
// configured with: prints where the layout put the controls and which are
// shown and, when asked, saves a picture of the window. With "panels" the
// guidance and meteorology frames are shown after the start, as making
// guidance lines with meteorological data loaded does.
KORVEL_CHILD_ACTION(start_and_report_layout)
{
    // A refused start exits with 1, which the parent turns into a failed expectation because it
    // requires exit code 0.
    if (!Main(QString())) {
        std::printf("start-up refused\n");
        return 1;
    }
    MainForm& window = MainForm::instance();
    // Twenty rounds of event processing let queued resize and layout events run before any
    // geometry is read.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    // Argument 1 is "panels" or empty, matching the order {picture, panels} that layoutOnScreen
    // passes.
    if (arguments.value(1) == QLatin1String("panels")) {
        window.GuidanceFrame->show();
        window.MetFrame->show();
        QCoreApplication::processEvents();
    }
    // The frame size is reported under the name "Window" at 0 0, so expectLayout can check that
    // the window is maximised to the screen's width.
    const QRect frame = window.frameGeometry();
    std::printf("geometry Window 0 0 %d %d\n", frame.width(), frame.height());
    std::printf("value StatusIndent %d\n", window.StatusIndent);
    // Panel 6's left edge is reported so expectLayout can require the progress bar to start 3
    // pixels to its right.
    std::printf("value ProgressPanelLeft %d\n", window.StatusBar1->panelLeft(6));
    for (const char* name : kPlacedControls) {
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        // A name with no matching child prints nothing, so the parent sees an empty QRect and
        // reads shown as 0.
        if (control) {
            const QRect place = placeOf(*control);
            std::printf(
                "geometry %s %d %d %d %d\n", name, place.x(), place.y(), place.width(), place.height());
            // isVisible is true only while the control and all its ancestors are shown, so a child
            // of a hidden frame reports 0.
            std::printf("value shown:%s %d\n", name, control->isVisible() ? 1 : 0);
        }
    }
    // Argument 0 is the picture's path; when it is empty no picture is saved.
    if (!arguments.value(0).isEmpty()) {
        window.grab().save(arguments.value(0));
    }
    // stdout is flushed before the exit path runs, so the parent receives the whole report.
    std::fflush(stdout);
    window.ExitKORVEL();
    return 0;
}

namespace {

class MainFormLayout : public MainFormTest
{
protected:
    // places maps a control's name, or "Window", to its rectangle. values maps names such as
    // "StatusIndent", "ProgressPanelLeft" and "shown:Frame1" to integers.
    struct Report
    {
        QMap<QString, QRect> places;
        QMap<QString, int> values;
    };

    // width and height are the pixels of the emulated screen; scale is passed to the child as
    // QT_SCALE_FACTOR.
    struct Screen
    {
        int width;
        int height;
        QByteArray scale = "1"; // the desktop's scale
        bool panels = false; // the guidance and meteorology frames shown
    };

    // Starts the program in another process on a screen of this size and
    // reads back where its controls went.
    Report layoutOnScreen(const Screen& screen, const QString& picture = QString())
    {
        const int width = screen.width;
        const int height = screen.height;
        // One config file per screen size in the work directory, describing a single 96 dpi screen
        // with a device pixel ratio of 1 at the origin.
        const QString config = workDir() + QStringLiteral("screen-%1x%2.json").arg(width).arg(height);
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(
            "{ \"windowFrameMargins\": false, \"screens\": [ { \"name\": \"Screen\", \"x\": 0, "
            "\"y\": 0, \"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
            "\"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        file.close();
        // The program directory is stored under Settings/RootDir before the child starts, so the
        // child's start-up can find it.
        SaveRegSetting("Settings", "RootDir", programDir());
        // The parent's environment is saved because the child inherits it at launch. It is changed
        // only around runChildAction and restored afterwards, so later tests in this process are
        // unaffected.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // Whether QT_SCALE_FACTOR was set is recorded separately from its value, so an unset
        // variable is unset again rather than set to empty.
        const bool scaled = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
        qputenv("QT_SCALE_FACTOR", screen.scale);
        const ChildResult child = runChildAction("start_and_report_layout",
            { picture, screen.panels ? QStringLiteral("panels") : QString() }, 20000);
        qputenv("QT_QPA_PLATFORM", platform);
        if (scaled) {
            qputenv("QT_SCALE_FACTOR", scale);
        } else {
            qunsetenv("QT_SCALE_FACTOR");
        }
        // The child's whole output is attached to the failure message, so a refused start-up or a
        // crash shows what it printed.
        EXPECT_TRUE(child.finished && child.exitCode == 0) << child.output.toStdString();

        Report report;
        // x and y may be negative but width and height may not. For example, "geometry Frame1 740
        // 0 280 334" becomes QRect(740, 0, 280, 334).
        const QRegularExpression geometry(
            QStringLiteral("^geometry (\\S+) (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"));
        const QRegularExpression value(QStringLiteral("^value (\\S+) (-?\\d+)$"));
        // Lines are trimmed, so a trailing carriage return still matches. Lines that match neither
        // pattern are ignored, and a repeated name keeps its last value.
        for (const QByteArray& line : child.output.split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (const auto match = geometry.match(text); match.hasMatch()) {
                report.places[match.captured(1)] = QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt(), match.captured(5).toInt());
            } else if (const auto number = value.match(text); number.hasMatch()) {
                report.values[number.captured(1)] = number.captured(2).toInt();
            }
        }
        return report;
    }

    // No two shown frames of the side panel overlap. The list keeps whole
    // rows of `rowPitch` and gives up only the height the frames shown
    // below it need: the stack down from it ends within a row above the
    // meteorology frame (3 pixels apart), or else the map's bottom.
    static void expectSidePanelShared(const Report& report, int rowPitch)
    {
        // A name missing from values reads as 0 and so counts as not shown.
        const char* const sidePanel[] = { "Frame1", "Frame2", "GraphButton", "GuidanceFrame", "MetFrame" };
        const auto shown
            = [&report](const char* name) { return report.values.value(QString("shown:") + name) == 1; };
        // Each unordered pair is checked once; an overlap counts only when both frames of the pair
        // are shown.
        for (size_t i = 0; i < std::size(sidePanel); ++i) {
            for (size_t j = i + 1; j < std::size(sidePanel); ++j) {
                EXPECT_FALSE(shown(sidePanel[i]) && shown(sidePanel[j])
                    && report.places.value(sidePanel[i]).intersects(report.places.value(sidePanel[j])))
                    << sidePanel[i] << " overlaps " << sidePanel[j];
            }
        }
        const QRect frame1 = report.places.value("Frame1");
        // Frame1's height minus 10 must be a multiple of the row pitch. For example, 334 − 10 =
        // 324 = 18 × 18, and 250 − 10 = 240 = 15 × 16.
        EXPECT_EQ((frame1.height() - 10) % rowPitch, 0) << frame1.height() << " is not whole rows";
        // The stack check runs only when the list has shrunk. At pitch 16 the threshold is 298,
        // which exceeds the 250-pixel small list, so on 800-wide screens the check always runs.
        if (frame1.height() < 18 * rowPitch + 10) {
            // The stack ends at GuidanceFrame when it is shown, else at GraphButton. The floor is
            // 3 pixels above MetFrame when it is shown, else the first row below the map. With a
            // floor of 500 and a pitch of 18, stackBottom must lie in 482–499.
            const int stackBottom
                = report.places.value(shown("GuidanceFrame") ? "GuidanceFrame" : "GraphButton").bottom();
            const int floor = shown("MetFrame") ? report.places.value("MetFrame").y() - 3
                                                : report.places.value("Picture1").bottom() + 1;
            EXPECT_LT(stackBottom, floor);
            EXPECT_GE(stackBottom + rowPitch, floor) << "the list gave up more than a row too much";
        }
    }

    // What every screen shares: the parts placed from Frame1 and the status bar.
    static void expectLayout(const Report& report, int screenWidth)
    {
        // Only a width of exactly 800 selects the small set; 641 is checked against the large
        // values.
        const bool eight = screenWidth == 800;
        const QRect window = report.places["Window"];
        ASSERT_EQ(window.width(), screenWidth) << "the window starts maximised";
        const QRect client = report.places["ClientArea"];
        const QRect frame1 = report.places["Frame1"];
        // Frame1 may be shorter than the list height when it gives room to the frames below, so
        // the expected height is the smaller of the two.
        const int listHeight = eight ? 250 : 334;
        // At the client area's right edge, as the toggles are, whatever the frame.
        EXPECT_EQ(frame1, QRect(client.width() - 284, 0, 280, std::min(frame1.height(), listHeight)));
        const QRect frame2 = report.places["Frame2"];
        // bottom() is y + height − 1, so bottom() + 1 is the first row below Frame1, and the gap
        // is 3 pixels on the small set or 8 otherwise.
        EXPECT_EQ(frame2, QRect(frame1.x(), frame1.bottom() + 1 + (eight ? 3 : 8), 280, 82));
        EXPECT_EQ(report.places["Text1"], QRect(33, 18, 63, 20));
        EXPECT_EQ(report.places["Text2"], QRect(129, 18, 63, 20));
        EXPECT_EQ(report.places["Text3"], QRect(33, 48, 63, 20));
        EXPECT_EQ(report.places["Text4"], QRect(129, 48, 63, 20));
        const QRect toolbar = report.places["Picture3"];
        EXPECT_EQ(toolbar, eight ? QRect(215, 25, 38, 36) : QRect(211, 21, 46, 44));
        EXPECT_EQ(report.places["MapExtent(1)"], QRect(eight ? 13 : 11, 20, 16, 16));
        EXPECT_EQ(report.places["MapExtent(4)"], QRect(eight ? 109 : 107, 50, 16, 16));

        const QRect graph = report.places["GraphButton"];
        // GraphButton is right-aligned 5 pixels inside Frame2. With Frame2 at x 740, right() is
        // 1019, so x = 1020 − 73 − 5 = 942.
        EXPECT_EQ(graph, QRect(frame2.right() + 1 - 73 - 5, frame2.bottom() + 1 + (eight ? 4 : 5), 73, 25));
        // At client.width() − 41 with a width of 37, the toggles end 4 pixels inside the client
        // area, as Frame1 does.
        EXPECT_EQ(report.places["Check1(1)"], QRect(client.width() - 41, 6, 37, 68));
        EXPECT_EQ(report.places["Check1(2)"], QRect(client.width() - 41, frame2.y() + 6, 37, 37));

        const QRect status = report.places["StatusBar1"];
        EXPECT_EQ(status.x(), 0);
        EXPECT_EQ(status.bottom(), client.height() - 1) << "the status bar sits at the bottom";
        EXPECT_EQ(status.width(), client.width());
        const QRect picture = report.places["Picture1"];
        // Picture1 has a 4-pixel margin and its width is frame1.x() − 8. For example, Frame1 at
        // 740 gives a map 732 pixels wide, spanning columns 4 to 735.
        EXPECT_EQ(picture, QRect(4, 4, frame1.x() - 8, status.y() - 8)) << "8 pixels left of the panel";

        const QRect met = report.places["MetFrame"];
        // Because y is picture.bottom() + 1 − height, MetFrame's bottom() equals Picture1's
        // bottom().
        EXPECT_EQ(met, QRect(frame1.x(), picture.bottom() + 1 - (eight ? 111 : 121), 280, eight ? 111 : 121))
            << "its bottom is flush with the map's";
        const QRect guidance = report.places["GuidanceFrame"];
        EXPECT_EQ(guidance.topLeft(), QPoint(frame1.x(), graph.bottom() + 1 + (eight ? 0 : 6)));
        EXPECT_EQ(guidance.width(), 280);
        // The row pitch is 16 pixels on the small set and 18 otherwise.
        expectSidePanelShared(report, eight ? 16 : 18);

        const QRect progress = report.places["ProgressBar1"];
        EXPECT_EQ(progress.x(), report.values["ProgressPanelLeft"] + 3);
        EXPECT_EQ(progress.y(), status.y() + 4);
        EXPECT_EQ(progress.height(), status.height() - 6);
        const QRect readout = report.places["StatusLabel1"];
        // The label starts 2 (small set) or 1 pixel below the progress bar's top, but is raised if
        // needed so that its bottom stays inside the status bar.
        EXPECT_EQ(readout.topLeft(),
            QPoint(1, std::min(progress.y() + (eight ? 2 : 1), status.bottom() + 1 - readout.height())))
            << "beside the progress bar, inside the status bar";
        EXPECT_EQ(report.places["StatusLabel1"].width(), 76);
        // StatusLabel2 is expected at x 84.
        EXPECT_EQ(report.places["StatusLabel2"].x(), 82 + 2) << "panel 2 starts after panel 1 and its gap";
        EXPECT_EQ(report.places["StatusLabel2"].width(), 77);
        EXPECT_GT(report.values["StatusIndent"], 1);
    }
};

} // namespace

TEST_F(MainFormLayout, On800x600TheSmallSetIsUsed)
{
    // The side panel's frames are shown, so the overlap and stack checks apply with all five
    // frames.
    expectLayout(layoutOnScreen(Screen { 800, 600, "1", true }), 800);
}

TEST_F(MainFormLayout, OnTheSmallestScreenTheListMakesRoom)
{
    // 641 × 481 is the smallest screen tested; the list must shrink below its full 334 pixels to
    // fit.
    const Report report = layoutOnScreen(Screen { 641, 481, "1", true });
    expectLayout(report, 641);
    EXPECT_LT(report.places["Frame1"].height(), 334);
}

TEST_F(MainFormLayout, AtScale150TheListKeepsItsRoomUntilTheFramesBelowShow)
{
    // A 1366 x 768 laptop at 1.5: 910 x 512 pixels for the window.
    Report report = layoutOnScreen(Screen { 1366, 768, "1.5" });
    EXPECT_EQ(report.places["Frame1"].height(), 334) << "17 rows under the caption";
    // The same screen again, differing only in the shown panels, so any shrinking of the list
    // comes from the frames below it.
    report = layoutOnScreen(Screen { 1366, 768, "1.5", true });
    EXPECT_LT(report.places["Frame1"].height(), 334);
    expectSidePanelShared(report, 18);
}

TEST_F(MainFormLayout, On1024x768)
{
    // KORVEL_SCREENSHOT names a file for a picture of the window as laid out.
    const QString picture = qEnvironmentVariable("KORVEL_SCREENSHOT");
    expectLayout(layoutOnScreen({ 1024, 768 }, picture), 1024);
}

TEST_F(MainFormLayout, On1280x1024)
{
    expectLayout(layoutOnScreen({ 1280, 1024 }), 1280);
}

TEST_F(MainFormLayout, FontsFollowTheScreenClass)
{
    MainForm& window = shownForm();
    window.ArrangeControls();
    EXPECT_EQ(window.LayoutFontName, "MS Sans Serif");
    EXPECT_EQ(window.LayoutFontSize, 8);
    EXPECT_EQ(QFontInfo(window.Text1->font()).pixelSize(), 13) << "10 points at 96 dots per inch";

    // ArrangeControls reads ScreenWidth again, so changing it switches the font set on the next
    // arrangement.
    globals().ScreenWidth = 800;
    window.ArrangeControls();
    EXPECT_EQ(window.LayoutFontName, "Small Fonts");
    EXPECT_EQ(window.LayoutFontSize, 7);
    EXPECT_EQ(QFontInfo(window.Text1->font()).pixelSize(), 9) << "7 points";
    EXPECT_EQ(QFontInfo(window.GuidanceOption[1].font()).pixelSize(), 9);
    EXPECT_EQ(window.GuidanceText->x(), 100);

    // 12 twips per pixel is 1440 / 12 = 120 dots per inch. It stays in force for the 1024-wide
    // arrangement below, which therefore expects 6 points rather than 8.
    setTwipsPerPixel(12, 12);
    window.ArrangeControls();
    EXPECT_EQ(window.LayoutFontSize, 5) << "120 dots per inch";
    EXPECT_EQ(window.Frame2->height(), 84);
    globals().ScreenWidth = 1024;
    window.ArrangeControls();
    EXPECT_EQ(window.LayoutFontSize, 6);
    EXPECT_EQ(QFontInfo(window.Text1->font()).pixelSize(), 11) << "8 points";
}

TEST_F(MainFormLayout, MapModeWidensTheMapToTheToggles)
{
    MainForm& window = shownForm();
    window.View_MapMode->setChecked(true);
    window.ArrangeControls();
    // In map mode the map's right edge (x + width) lies 3 pixels left of the first toggle.
    EXPECT_EQ(window.Picture1->x() + window.Picture1->width(), window.Check1[1].x() - 3);
}

TEST_F(MainFormLayout, StatusTextStartsRightOfTheProgressBar)
{
    MainForm& window = shownForm();
    const QFontMetrics metrics(vbFont(window.LayoutFontName, window.LayoutFontSize));
    // StatusIndent − 1 spaces are wider than the progress bar but StatusIndent − 2 are not, so
    // StatusIndent − 1 is the fewest spaces whose text clears the bar.
    EXPECT_GT(metrics.horizontalAdvance(QString(window.StatusIndent - 1, ' ')), window.ProgressBar1->width());
    EXPECT_LE(metrics.horizontalAdvance(QString(window.StatusIndent - 2, ' ')), window.ProgressBar1->width());
    EXPECT_LE(window.StatusIndent, 255);
}

TEST_F(MainFormLayout, GuidanceFrameShowsTheStoredSwathAndCentresItsButtons)
{
    MainForm& window = shownForm();
    EXPECT_EQ(window.SwathText->text(), "30");
    // The stored 25.6 is shown rounded, as 26, and replaces the text typed into the box.
    SaveRegSetting("AGNAVDefault", "SwathWidth", "25.6");
    window.SwathText->setText("99");
    window.ArrangeControls();
    EXPECT_EQ(window.SwathText->text(), "26") << "every layout shows the stored default";

    // The middle is computed with integer division. For a frame 120 high, middle = 8 + 55 = 63, so
    // Save ends at 61 and Cancel starts at 65, leaving a 4-pixel gap.
    const int middle = 8 + (window.GuidanceFrame->height() - 10) / 2;
    EXPECT_EQ(window.GuidanceSave->y() + window.GuidanceSave->height(), middle - 2);
    EXPECT_EQ(window.GuidanceCancel->y(), middle + 2);
    EXPECT_EQ(window.GuidanceFrame->height(), window.OffsetFrame->y() + window.OffsetFrame->height() + 5);
    EXPECT_EQ(window.SwathText->x() + window.SwathText->width(),
        window.GuidanceText->x() + window.GuidanceText->width());
    EXPECT_EQ(window.DegreeLabel->text(), QString(QChar(176)));
}

TEST_F(MainFormLayout, MinimisingClosesTheFloatingWindowsAndRestoringReopensThem)
{
    MainForm& window = shownForm();
    // Checking both toggles opens the floating check list and zoom window that the fixture's
    // checkList and zoomWindow track.
    window.Check1[1].setChecked(true);
    window.Check1[2].setChecked(true);
    window.setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_EQ(checkList.window(), nullptr);
    EXPECT_EQ(zoomWindow.window(), nullptr);
    // unloads counts one unload of the check list on minimising; on restore, the checked toggle is
    // kept and the window reopens.
    EXPECT_EQ(checkList.unloads, 1);

    window.setWindowState(Qt::WindowMaximized);
    settle();
    ASSERT_NE(checkList.window(), nullptr);
    ASSERT_NE(zoomWindow.window(), nullptr);
    EXPECT_TRUE(checkList.window()->isVisible());
    EXPECT_TRUE(window.Check1[1].isChecked());
}

TEST_F(MainFormLayout, AWindowClosedAfterTheRestoreStaysClosed)
{
    MainForm& window = shownForm();
    window.Check1[1].setChecked(true);
    window.setWindowState(Qt::WindowMinimized);
    settle();
    window.setWindowState(Qt::WindowMaximized);
    settle();
    // The toggle is cleared after the restore, and Form_Resize then runs with it cleared.
    window.Check1[1].setChecked(false);
    window.Form_Resize();
    window.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_EQ(checkList.window(), nullptr);
    // shows is 2: the first opening and the reopening on maximise, with none after the change to
    // normal state.
    EXPECT_EQ(checkList.shows, 2);
}

TEST_F(MainFormLayout, NormalWindowSnapsBackToItsSize)
{
    // A 1600 × 1200 screen gives room for the normal 1024 × 768 frame, which a later resize to 600
    // × 500 does not change.
    globals().ScreenWidth = 1600;
    globals().ScreenHeight = 1200;
    MainForm& window = shownForm();
    window.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_EQ(window.frameGeometry().size(), QSize(1024, 768));
    window.resize(600, 500);
    settle();
    EXPECT_EQ(window.frameGeometry().size(), QSize(1024, 768));
}

TEST_F(MainFormLayout, RestoringOnASmallScreenMaximisesAgain)
{
    MainForm& window = shownForm();
    window.setWindowState(Qt::WindowNoState);
    settle();
    // With the fixture's screen size, a change to normal state ends maximised again.
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(MainFormLayout, ExtentLabelsFillTheBoxesOnlyWhileTheyAreOpen)
{
    MainForm& window = shownForm();
    // After this scale the map spans user x 1000 to 3000 and y 5000 down to 1000, and the label is
    // placed at user point (1500, 4500) plus the border.
    window.Picture1->Scale(1000, 5000, 2000, 4000);
    QLabel& label = window.Label2.load(1);
    label.move(PictureBox::BorderWidth + int(window.Picture1->toClientX(1500)),
        PictureBox::BorderWidth + int(window.Picture1->toClientY(4500)));
    // left and top are read back from the label's pixel position, so the expected texts include
    // any rounding from placing it.
    const double left = window.Picture1->toUserX(label.x() - PictureBox::BorderWidth);
    const double top = window.Picture1->toUserY(label.y() - PictureBox::BorderWidth);

    window.Label2_MouseDown(1, 1, 0, 10, 20);
    // Without ExtentEntryMode the click changes nothing, and Text1 keeps "0".
    EXPECT_EQ(window.Text1->text(), "0") << "the boxes are not open";

    mapState().ExtentEntryMode = true;
    window.Label2_MouseDown(1, 1, 0, 10, 20);
    // The left button writes the upper-left corner: x is added to left and y subtracted from top.
    // For left 1500 and top 4500, the boxes read 1510 and 4480.
    EXPECT_EQ(window.Text1->text(), QString::number(qRound(left + 10)));
    EXPECT_EQ(window.Text2->text(), QString::number(qRound(top - 20)));
    // The right button, with a zero offset, writes the label's own position into the lower-right
    // boxes.
    window.Label2_MouseDown(1, 2, 0, 0, 0);
    EXPECT_EQ(window.Text3->text(), QString::number(qRound(left)));
    EXPECT_EQ(window.Text4->text(), QString::number(qRound(top)));
    window.Label2_MouseDown(1, 4, 0, 50, 50);
    EXPECT_EQ(window.Text3->text(), QString::number(qRound(left))) << "the middle button does nothing";
}

TEST_F(MainFormLayout, ReadoutsShowDashesOverExtentLabelsAndClearOverThePanel)
{
    MainForm& window = shownForm();
    window.Label2_MouseMove(1);
    EXPECT_EQ(window.StatusLabel1->text(), "-------------- N");
    EXPECT_EQ(window.StatusLabel2->text(), "------------- E");
    // Panel 1 is given text first so that clearing it over Frame2 can be observed.
    window.StatusBar1->setPanelText(1, "x");
    window.Frame2_MouseMove();
    EXPECT_EQ(window.StatusLabel1->text(), "");
    EXPECT_EQ(window.StatusLabel2->text(), "");
    EXPECT_EQ(window.StatusBar1->panel(1).Text, "");
}
