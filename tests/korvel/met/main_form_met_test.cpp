/*
 * Drives the main window's meteorology panel through the test fixture, loading sources from Kitoon
 * and tower files or typing them into the manual entry dialog. Each test then checks the labels,
 * compass line, panel buttons, message boxes and the shared counts in globals(). Answers to file
 * dialogs and message boxes are queued before the action that raises them, and the fixture keeps
 * the dialogs and boxes shown so that titles, filters and prompts can be read back. Panel buttons
 * are driven by index through MetPanel: 1 opens the graph window, 2 plays, 3 stops and 4 switches
 * the source. Timer1_Timer is called directly to step playback one record at a time.
 */
#include "korvel/met/manual_form.h"
#include "korvel/met/met_panel.h"
#include "korvel/workspace/main_settings.h"
#include "korvel/workspace/program_globals.h"
#include "platform/line_control.h"
#include "tests/korvel/met/met_fixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

using MetSources = MetWindowTest;
using MetPanelControls = MetWindowTest;
using ManualEntry = MetWindowTest;

// Degree sign followed by F, appended to every temperature label the tests expect.
const QString kDegreeF = QString(QChar(0xB0)) + "F";

TEST_F(MetSources, KitoonFileBecomesTheSourceShown)
{
    form(); // its creation reads the folders from the settings
    mainSettings().MetDir = workDir() + "start/";
    // The date item 71599 is read as month 7, day 15 and year 99, and 9, 5, 30 as the time, which
    // gives the "Jul 15, 99" and "9:05:30" labels checked below.
    const QString path = writeFile("met/day1.dat", "71599, 9, 5, 30, 270, 3.5, 68.2, 70.1\r\n");
    loadKitoon(path);
    MainForm& window = form();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "Open Met-Kitoon Data File");
    EXPECT_EQ(dialogs()[0].filter, "Data Files|*.dat;*.csv|All Files (*.*)|*.*");
    // The dialog starts in the folder set just before the load, even though the form was created
    // before that change.
    EXPECT_EQ(dialogs()[0].initDir, workDir() + "start/");
    EXPECT_EQ(mainSettings().MetDir, workDir() + "met/") << "the next dialog opens where this file was";

    EXPECT_EQ(globals().MetCount, 1);
    EXPECT_TRUE(globals().MetLoaded);
    EXPECT_EQ(window.CurrentMet, 1);
    EXPECT_FALSE(window.MetFrame->isHidden());
    EXPECT_EQ(window.MetFrame->title(), "Meteorology (Kitoon)");
    EXPECT_EQ(window.FileNameLabel->text(), "day1.dat");
    EXPECT_EQ(window.DateLabel->text(), "Jul 15, 99");
    EXPECT_EQ(window.TimeLabel->text(), "9:05:30");
    EXPECT_EQ(window.WindSpeedLabel->text(), "3.5 m/s");
    EXPECT_EQ(window.TetherTempLabel->text(), "68.2" + kDegreeF);
    EXPECT_EQ(window.GroundTempLabel->text(), "70.1" + kDegreeF);
    EXPECT_EQ(window.WindDirLabel->text(), "270");
    // For 270 the far end of the compass line lies 20 units left of its start at the same height;
    // for 90, later in this file, it lies 20 units right.
    EXPECT_NEAR(window.CompassLine->X2(), window.CompassLine->X1() - 20.0, 1e-9);
    EXPECT_NEAR(window.CompassLine->Y2(), window.CompassLine->Y1(), 1e-9);
    // Button 1 opens the graph window and button 2 plays; button 3 stops playback and stays
    // disabled while nothing plays.
    EXPECT_TRUE(window.ControlPanel[4].isHidden()) << "one source needs no switch";
    EXPECT_TRUE(window.ControlPanel[1].isEnabled());
    EXPECT_TRUE(window.ControlPanel[2].isEnabled());
    EXPECT_FALSE(window.ControlPanel[3].isEnabled());
}

TEST_F(MetSources, ALongFileNameStaysClearOfTheSpeedSlider)
{
    // Two recordings of one morning, told apart by their ends.
    MainForm& window = form();
    window.show();
    // The two names share their start and differ only near their ends, so a shortened label must
    // keep the end to tell them apart.
    loadKitoon(writeFile("kitoon_2026-06-13_morning_field17.dat", "71599,9,5,30,270,3.5,68.2,70.1\r\n"));
    loadKitoon(writeFile("kitoon_2026-06-13_morning_field18.dat", "71599,9,5,30,270,3.5,68.2,70.1\r\n"));
    QApplication::processEvents();
    // Listed in the order shown: the last load is current, and each pass ends with button 4
    // switching to the other source.
    const QString names[] = { QStringLiteral("kitoon_2026-06-13_morning_field18.dat"),
        QStringLiteral("kitoon_2026-06-13_morning_field17.dat") };
    for (const QString& name : names) {
        const QLabel& label = *window.FileNameLabel;
        const QString shown = label.text();
        // Whole, or its start and the end that tells the two apart, whole as the tip.
        EXPECT_TRUE(shown == name
            || (label.toolTip() == name && shown.startsWith(name.left(6)) && shown.endsWith(name.right(6))))
            << shown.toStdString();
        // The text actually drawn must fit the label's contents rectangle, and the label itself
        // must end left of the slider.
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
        EXPECT_LT(label.geometry().right(), window.TimeSlider->geometry().left()) << "clear of the slider";
        MetPanel::instance().ControlPanel_Click(4);
        QApplication::processEvents();
    }
}

TEST_F(MetSources, WithTwoSourcesTheSourceButtonStandsClearOfItsNeighbours)
{
    MainForm& window = form();
    window.show();
    loadKitoon(writeThreeRecords("one.dat"));
    loadKitoon(writeThreeRecords("two.dat"));
    QApplication::processEvents();
    const QRect button = window.ControlPanel[4].geometry();
    ASSERT_TRUE(window.ControlPanel[4].isVisible());
    EXPECT_GT(button.left(), window.ControlPanel[3].geometry().right()) << "clear of the stop button";
    const QLabel& caption = window.MetLabel[6];
    // Any one of three placements counts as clear: wholly above the caption, wholly below it, or
    // to its left.
    EXPECT_TRUE(button.bottom() < caption.y() || button.top() > caption.geometry().bottom()
        || button.right() < caption.x())
        << "clear of \"" << caption.text().toStdString() << "\"";
}

TEST_F(MetSources, TowerFileHidesTheGroundRow)
{
    // Station 1, year 1999, day 196, time 1430: the date shows as a day of the year, 1430 as
    // 14:30:00, and 359.5 degrees rounds to 360.
    loadTower(writeFile("tower.csv", "1,1999,196,1430,4.2,0,359.5,0,71.3\r\n"));
    MainForm& window = form();
    EXPECT_EQ(window.MetFrame->title(), "Meteorology (Tall Tower)");
    EXPECT_EQ(window.MetLabel[4].text(), "Air Temp (Twr):");
    EXPECT_TRUE(window.GroundTempLabel->isHidden());
    EXPECT_TRUE(window.MetLabel[5].isHidden());
    EXPECT_EQ(window.DateLabel->text(), "Day 196, 99");
    EXPECT_EQ(window.TimeLabel->text(), "14:30:00");
    EXPECT_EQ(window.WindDirLabel->text(), "360");
}

TEST_F(MetSources, RefusalsChangeNothing)
{
    // The first file is already loaded, so a count still at 1 after each case proves the refused
    // load added nothing.
    const QString first = writeThreeRecords("a/same.dat");
    loadKitoon(first);
    struct Case
    {
        const char* name;
        QString path;
        bool tower;
        QString message;
    } cases[] = {
        { "missing", workDir() + "gone.dat", false, "\"" + workDir() + "gone.dat\" does not exist" },
        { "same name elsewhere", writeThreeRecords("b/same.dat"), false,
            "same.dat\r\rhas already been opened" },
        { "same name as the other kind", writeFile("c/same.dat", "1,1999,196,1430,4,0,90,0,70\n"), true,
            "same.dat\r\rhas already been opened" },
    };
    for (const Case& c : cases) {
        // Each refusal shows one message box, answered OK in advance; a matching file name is
        // enough to refuse, whatever the folder or the kind of source.
        queueMsgBoxAnswer(vbOK);
        c.tower ? loadTower(c.path) : loadKitoon(c.path);
        ASSERT_FALSE(msgBoxes().empty()) << c.name;
        EXPECT_EQ(msgBoxes().back().prompt, c.message) << c.name;
        EXPECT_EQ(msgBoxes().back().icon(), 0) << c.name;
        EXPECT_EQ(globals().MetCount, 1) << c.name;
    }
    // A cancelled open dialog shows no box, so the total stays at the three boxes from the cases.
    queueDialogCancel();
    MetPanel::instance().Met_LoadKitoon_Click();
    EXPECT_EQ(msgBoxes().size(), 3u) << "a cancelled dialog ends quietly";
    EXPECT_EQ(globals().MetCount, 1);
}

TEST_F(MetSources, NoMoreThanEightSources)
{
    // Manual entries are the quickest way to fill all eight places.
    for (int i = 0; i < 8; ++i) {
        enterManual("5", "90", "60");
    }
    ASSERT_EQ(globals().MetCount, 8);
    queueMsgBoxAnswer(vbOK);
    MetPanel::instance().Met_LoadTower_Click();
    queueMsgBoxAnswer(vbOK);
    MetPanel::instance().Met_EnterManual_Click();
    ASSERT_EQ(msgBoxes().size(), 2u);
    EXPECT_EQ(msgBoxes()[0].prompt, "Currently, no more than 8\rmet files can be opened");
    EXPECT_EQ(msgBoxes()[1].prompt, msgBoxes()[0].prompt);
    // Neither refusal opened a file dialog, because the limit is checked before it.
    EXPECT_TRUE(dialogs().empty()) << "refused before the dialog";
    EXPECT_EQ(globals().MetCount, 8);
}

TEST_F(MetSources, FailedLoadKeepsTheSourceShown)
{
    MainForm& window = form();
    queueMsgBoxAnswer(vbOK);
    // An empty file fails to load, and since it would have been the first source, no panel appears
    // at all.
    loadKitoon(writeFile("empty.dat", ""));
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, "Error Loading Met Data");
    EXPECT_EQ(globals().MetCount, 0);
    EXPECT_FALSE(globals().MetLoaded);
    EXPECT_TRUE(window.MetFrame->isHidden()) << "the first source failed: no panel";

    loadKitoon(writeThreeRecords("one.dat"));
    loadKitoon(writeThreeRecords("two.dat"));
    // With two sources loaded the second is current; button 4 wraps from 2 back to 1.
    MetPanel::instance().ControlPanel_Click(4); // back to source 1
    ASSERT_EQ(window.CurrentMet, 1);
    queueMsgBoxAnswer(vbOK);
    // The second record's hour of 300 does not fit a byte, so the whole file is refused and
    // nothing of it is added.
    loadKitoon(writeFile("broken.dat", "71599,9,0,0,0,1,60,55\r\n71599,300,0,10,90,2,61,56\r\n"));
    EXPECT_EQ(msgBoxes().back().prompt, "Error Loading Met Data");
    EXPECT_EQ(globals().MetCount, 2);
    EXPECT_EQ(window.CurrentMet, 1) << "the source shown before, not the last one";
    EXPECT_EQ(window.FileNameLabel->text(), "one.dat");
    EXPECT_EQ(window.ControlPanel[4].text(), "1");
}

TEST_F(MetSources, CutOffLastLineIsLeftOutWithANotice)
{
    queueMsgBoxAnswer(vbOK);
    // The third line, "71599,9,0,2", has no line end: it is dropped with a notice, while the two
    // whole records before it load.
    loadKitoon(writeFile("cut.dat", "71599,9,0,0,0,1,60,60\r\n71599,9,0,10,90,2,61,56\r\n71599,9,0,2"));
    ASSERT_EQ(globals().MetCount, 1);
    EXPECT_EQ(metSource(1).recordCount(), 2);
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt,
        "Line 3 of \"cut.dat\" stops without its line end: it was cut off and has been left out.\r"
        "The records before it are loaded.");
}

TEST_F(ManualEntry, KnotsBecomeMetresPerSecondAnd360BecomesNorth)
{
    // 10 knots times 0.5148 gives 5.148 m/s, and a direction of 360 is stored and shown again as
    // 0.
    enterManual("10", "360", "55.5");
    ASSERT_EQ(globals().MetCount, 1);
    const MetRecord& record = shown(1);
    EXPECT_FLOAT_EQ(record.WindSpeed, 5.148f);
    EXPECT_EQ(record.WindDirection, 0);
    EXPECT_FLOAT_EQ(record.AirTemp, 55.5f);
    EXPECT_EQ(record.ElapsedTime, 0);
    EXPECT_EQ(ManualForm::instance().DirectionText->text(), "0");

    MainForm& window = form();
    EXPECT_EQ(window.FileNameLabel->text(), "Manual Entry");
    EXPECT_EQ(window.MetFrame->title(), "Meteorology (Manual)");
    EXPECT_EQ(window.MetLabel[4].text(), "Air Temp:");
    EXPECT_EQ(window.TetherTempLabel->text(), "55.5" + kDegreeF);
    // A manual source has one reading and no time, so the date, time, ground temperature and speed
    // slider are hidden along with their captions.
    for (QWidget* hidden : { static_cast<QWidget*>(window.DateLabel), static_cast<QWidget*>(window.TimeLabel),
             static_cast<QWidget*>(window.GroundTempLabel), static_cast<QWidget*>(window.TimeSlider),
             static_cast<QWidget*>(&window.MetLabel[1]), static_cast<QWidget*>(&window.MetLabel[2]),
             static_cast<QWidget*>(&window.MetLabel[5]) }) {
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    }
    // With a single reading there is nothing to graph or play, so buttons 1 and 2 are disabled.
    EXPECT_FALSE(window.ControlPanel[1].isEnabled());
    EXPECT_FALSE(window.ControlPanel[2].isEnabled());

    enterManual("0", "45", "50");
    EXPECT_EQ(globals().MetCount, 2) << "each entry is a source of its own";
    EXPECT_FALSE(window.ControlPanel[4].isHidden());
}

TEST_F(ManualEntry, AcceptStaysOpenOnTheFirstFieldThatFails)
{
    struct Case
    {
        const char* name;
        const char* speed;
        const char* direction;
        const char* temperature;
        const char* failing;
    } cases[] = {
        { "speed not a number", "fast", "abc", "x", "SpeedText" },
        { "direction not a number", "5", "north", "x", "DirectionText" },
        { "temperature not a number", "5", "90", "warm", "AirTempText" },
        { "direction below 0", "5", "-1", "60", "DirectionText" },
        { "direction past 360", "5", "361", "60", "DirectionText" },
        { "direction beyond 16 bits", "5", "40000", "60", "DirectionText" },
        { "speed beyond single precision", "1e40", "90", "60", "SpeedText" },
    };
    // Each case makes the expected field bad along with the fields after it, so the expected focus
    // shows the checks run speed first, then direction, then temperature; 1e40 lies past the
    // largest float.
    for (const Case& c : cases) {
        // The handler is registered before the click that opens the modal entry dialog and runs
        // while the dialog is open; Cancel closes the dialog so the next case can open it again.
        onModal<ManualForm>([&](ManualForm& entry) {
            entry.SpeedText->setText(c.speed);
            entry.DirectionText->setText(c.direction);
            entry.AirTempText->setText(c.temperature);
            entry.AcceptButton->click();
            EXPECT_TRUE(entry.isVisible()) << c.name;
            const auto* focused = entry.findChild<QLineEdit*>(c.failing);
            EXPECT_EQ(entry.focusWidget(), focused) << c.name;
            // The failing field takes focus with its whole text selected, ready to be typed over.
            EXPECT_EQ(focused->selectedText(), focused->text()) << c.name;
            entry.CancelButton->click();
        });
        MetPanel::instance().Met_EnterManual_Click();
    }
    EXPECT_TRUE(msgBoxes().empty()) << "the dialog shows no message";
    EXPECT_EQ(globals().MetCount, 0);
}

TEST_F(ManualEntry, CancelAndTheCloseBoxAddNothing)
{
    enterManual("4", "200", "70");
    ASSERT_EQ(globals().MetCount, 1);
    onModal<ManualForm>([](ManualForm& entry) { entry.CancelButton->click(); });
    MetPanel::instance().Met_EnterManual_Click();
    // After an accepted entry the close box still counts as Cancel.
    onModal<ManualForm>([](ManualForm& entry) { entry.close(); });
    MetPanel::instance().Met_EnterManual_Click();
    EXPECT_EQ(globals().MetCount, 1);
    enterManual("6", "10", "71");
    EXPECT_EQ(globals().MetCount, 2) << "a later accepted entry is added normally";
    EXPECT_EQ(shown(2).WindDirection, 10);
}

TEST_F(MetPanelControls, PlaybackRunsToTheEndThenShowsRecordOneStopped)
{
    loadKitoon(writeThreeRecords("three.dat"));
    MainForm& window = form();
    // Playing from record 1, each tick moves on one record, and the tick past the last record goes
    // back to record 1 and stops.
    MetPanel::instance().ControlPanel_Click(2);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_FALSE(window.ControlPanel[2].isEnabled());
    EXPECT_TRUE(window.ControlPanel[3].isEnabled());
    const char* times[] = { "9:00:10", "9:00:20", "9:00:00" };
    const char* directions[] = { "90", "180", "0" };
    for (int tick = 0; tick < 3; ++tick) {
        MetPanel::instance().Timer1_Timer();
        EXPECT_EQ(window.TimeLabel->text(), times[tick]) << tick;
        EXPECT_EQ(window.WindDirLabel->text(), directions[tick]) << tick;
    }
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.ControlPanel[2].isEnabled());
    EXPECT_FALSE(window.ControlPanel[3].isEnabled());
    EXPECT_EQ(metData().MetPosition[1], 1);

    // Play, one tick to record 2, then stop: stopping does not rewind.
    MetPanel::instance().ControlPanel_Click(2);
    MetPanel::instance().Timer1_Timer();
    MetPanel::instance().ControlPanel_Click(3);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(metData().MetPosition[1], 2) << "stop keeps the record shown";
}

TEST_F(MetPanelControls, SourceButtonCyclesKeepingEachPosition)
{
    loadKitoon(writeThreeRecords("one.dat"));
    loadKitoon(writeThreeRecords("two.dat"));
    loadKitoon(writeThreeRecords("three.dat"));
    MainForm& window = form();
    EXPECT_EQ(window.CurrentMet, 3);
    EXPECT_FALSE(window.ControlPanel[4].isHidden());
    // Ticks move only the source currently shown.
    MetPanel::instance().Timer1_Timer(); // source 3 on to record 2
    struct Step
    {
        const char* caption;
        const char* file;
        const char* time;
    } steps[] = { { "1", "one.dat", "9:00:00" }, { "2", "two.dat", "9:00:00" },
        { "3", "three.dat", "9:00:10" }, { "1", "one.dat", "9:00:00" } };
    for (const Step& step : steps) {
        // Each click shows the next source at the record where it was left, wrapping from source 3
        // to 1.
        MetPanel::instance().ControlPanel_Click(4);
        EXPECT_EQ(window.ControlPanel[4].text(), step.caption);
        EXPECT_EQ(window.FileNameLabel->text(), step.file);
        EXPECT_EQ(window.TimeLabel->text(), step.time) << step.file;
        if (QString(step.caption) == "2") {
            MetPanel::instance().Timer1_Timer(); // source 2 on to record 2 as well
            MetPanel::instance().Timer1_Timer(); // and 3
        }
    }
    MetPanel::instance().ControlPanel_Click(4);
    // Source 2 was ticked on twice while shown, so it stands at record 3, 9:00:20.
    EXPECT_EQ(window.TimeLabel->text(), "9:00:20") << "source 2 kept its own place";
}

TEST_F(MetPanelControls, WithoutASourceTheButtonsAndTheTickDoNothing)
{
    MainForm& window = form();
    MetPanel::instance().Met_ConnectKitoon_Click();
    EXPECT_FALSE(window.MetFrame->isHidden()) << "Connect only opens the panel";
    // With a source, button 1 would disable the main window by opening the graph window; with no
    // source it does nothing, as isEnabled shows.
    for (int button : { 1, 2, 4 }) {
        MetPanel::instance().ControlPanel_Click(button);
    }
    MetPanel::instance().Timer1_Timer();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.isEnabled()) << "no meteorology window";
    EXPECT_EQ(window.CurrentMet, 0);
    EXPECT_TRUE(window.FileNameLabel->text().isEmpty());

    // Connecting the tether source hides the speed slider.
    MetPanel::instance().Met_ConnectTether_Click();
    EXPECT_TRUE(window.TimeSlider->isHidden());
}

TEST_F(MetPanelControls, SliderSetsTheTimeFactor)
{
    MainForm& window = form();
    // At the default value 3 the factor is 1 and the tip shows no number; value 2 gives factor 2
    // and 1000 / 2 = 500 ms, and value 0 gives factor 8 and 1000 / 8 = 125 ms.
    EXPECT_EQ(window.TimeSlider->value(), 3);
    EXPECT_EQ(window.TimeSlider->toolTip(), "Time Factor");
    EXPECT_EQ(window.Timer1->interval(), 1000);
    window.TimeSlider->setValue(0);
    EXPECT_EQ(window.TimeSlider->toolTip(), "Time Factor: 8");
    EXPECT_EQ(window.Timer1->interval(), 125);
    window.TimeSlider->setValue(2);
    EXPECT_EQ(window.TimeSlider->toolTip(), "Time Factor: 2");
    EXPECT_EQ(window.Timer1->interval(), 500);
}

TEST_F(MetPanelControls, CloseDropsEverySourceAndStopsThePlayback)
{
    loadKitoon(writeThreeRecords("one.dat"));
    enterManual("3", "30", "40");
    MainForm& window = form();
    MetPanel::instance().ControlPanel_Click(2);
    // Closes while playback runs, with both a file and a manual entry loaded.
    window.CloseMet->click();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(globals().MetCount, 0);
    EXPECT_FALSE(globals().MetLoaded);
    EXPECT_EQ(window.CurrentMet, 0);
    EXPECT_TRUE(window.MetFrame->isHidden());
    EXPECT_TRUE(window.ControlPanel[4].isHidden());

    // Closing clears the names held for the duplicate check, so the same file is accepted again,
    // and with a single source the switch stays hidden.
    loadKitoon(writeThreeRecords("one.dat"));
    EXPECT_EQ(window.CurrentMet, 1) << "the same file loads again after closing";
    EXPECT_TRUE(window.ControlPanel[4].isHidden());
}

TEST_F(MetPanelControls, ALayoutKeepsTheCompassOfTheRecordShown)
{
    MainForm& window = form();
    // With no record shown, the compass end sits at 14, which the test reads as pointing up.
    EXPECT_EQ(window.CompassLine->Y2(), 14.0) << "up while nothing is shown";
    loadKitoon(writeThreeRecords("one.dat"));
    MetPanel::instance().Timer1_Timer(); // 90 degrees
    // A new layout recomputes the compass geometry, and it must redraw the needle from the record
    // shown, not from rest.
    window.ArrangeControls();
    EXPECT_EQ(window.WindDirLabel->text(), "90");
    EXPECT_NEAR(window.CompassLine->X2(), window.CompassLine->X1() + 20.0, 1e-9);
    window.CloseMet_Click();
    window.ArrangeControls();
    EXPECT_TRUE(window.WindDirLabel->text().isEmpty());
    EXPECT_EQ(window.CompassLine->Y2(), 14.0);
}

} // namespace
