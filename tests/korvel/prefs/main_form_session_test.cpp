// Sessions from the user's side: a workspace saved, closed and loaded
// again; files gone since the save; the ellipsoid of the session; damaged
// files; the save's refusals.
#include "korvel/agnav/agnav_commands.h"
#include "korvel/layers/check_list_form.h"
#include "korvel/layers/layer_list.h"
#include "korvel/map/map_view.h"
#include "korvel/met/met_panel.h"
#include "korvel/prefs/load_from_command_line.h"
#include "korvel/prefs/session_messages.h"
#include "korvel/shell/floating_windows.h"
#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/map_state.h"
#include "korvel/workspace/redraw_state.h"
#include "platform/common_dialog.h"
#include "platform/msg_box.h"
#include "platform/status_bar.h"
#include "tests/korvel/prefs/session_fixture.h"
#include "tests/support/default_locale.h"
#include "tests/support/key_walk.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

// Adds reload and sessionPath to SessionTest for the session round trips below.
class Sessions : public SessionTest
{
public:
    // Loads a session into the emptied workspace, answering the questions.
    void reload(const QString& path, std::initializer_list<int> answers = {})
    {
        // Closing everything first is required, because a session is refused over loaded files, as
        // ASessionIsNotLoadedOverLoadedFiles checks.
        form().File_CloseAll_Click();
        // Answers are queued before the load, one per expected message box, in the order the boxes
        // appear.
        for (int answer : answers) {
            queueMsgBoxAnswer(answer);
        }
        form().LoadSession(path);
    }

    // The name is appended to workDir as it is, so names may hold a subfolder such as
    // "gone/s.korvel".
    QString sessionPath(const char* name) const { return workDir() + QLatin1String(name); }
};

TEST_F(Sessions, SavedClosedAndLoadedTheWorkspaceIsAsItWasAndSavesTheSameFile)
{
    const Workspace w = buildWorkspace();
    MainForm& window = form();
    // Changing the colour and thickness of a layer and a block, and unticking rows, gives a state
    // that differs from what opening the files afresh would give.
    GISLayer& roads = layerData().GISLayers[2];
    roads.Colours[0] = 0x00FF00;
    roads.Thickness = 3;
    blockAt(2).Colour = 0x0000FF;
    blockAt(2).Thickness = 2;
    window.GISCheck[1].setChecked(false);
    window.Check3[2].setChecked(false); // NORTH's exclusion zones
    window.Check3[4].setChecked(false); // NORTH's second flight
    mapState().Zone = 17;
    saveSession(sessionPath("first.korvel"));

    // The floating list is opened only after first.korvel is saved, so the reload must also push
    // the restored ticks into that list.
    setFloatingToolWindow(FloatingTool::CheckList, &checkListFormTool());
    window.Check1[1].setChecked(true); // the floating list is open
    reload(sessionPath("first.korvel"));
    saveSession(sessionPath("second.korvel"));

    EXPECT_TRUE(msgBoxes().empty()) << msgBoxes().front().prompt.toStdString();
    // Byte-equal files show that the reload restored every saved value, not only the ones checked
    // below.
    EXPECT_EQ(readTestFile(sessionPath("second.korvel")), readTestFile(sessionPath("first.korvel")));
    ASSERT_EQ(layerData().ImageCount, 2);
    ASSERT_EQ(layerData().GISCount, 2);
    ASSERT_EQ(agnavData().BlockCount, 2);
    EXPECT_EQ(layerData().GISLayers[2].Colours[0], 0x00FF00);
    EXPECT_EQ(layerData().GISLayers[2].Thickness, 3);
    EXPECT_EQ(blockAt(2).Colour, 0x0000FF);
    EXPECT_TRUE(blockAt(1).GuidanceLoaded && blockAt(1).ExclusionLoaded);
    EXPECT_EQ(blockAt(1).FlightCount, 2);
    EXPECT_EQ(blockAt(2).Flights[1].Path, w.flights[2]);
    EXPECT_FALSE(ticked(window.GISCheck, 1));
    EXPECT_TRUE(ticked(window.GISCheck, 2));
    EXPECT_FALSE(ticked(window.Check3, 2));
    EXPECT_FALSE(ticked(window.Check3, 4));
    EXPECT_TRUE(ticked(window.Check3, 5));
    // The floating list opened before the reload must still exist, so that its ticks can be
    // compared.
    ASSERT_NE(CheckListForm::existing(), nullptr);
    EXPECT_FALSE(ticked(CheckListForm::existing()->GISCheck, 1)) << "the floating list shows the ticks too";
    EXPECT_FALSE(ticked(CheckListForm::existing()->Check3, 4));
    EXPECT_FALSE(window.LoadingSession);
    EXPECT_FALSE(redrawState().Busy);
    EXPECT_FALSE(mapState().MapEmpty) << "the zone is the session's";
}

TEST_F(Sessions, TheSaveDialogTakesTheNameAsTypedAndNothingChanges)
{
    buildWorkspace();
    mainSettings().SessionDir = workDir();
    // The path has no extension, and the file is written under exactly this name.
    saveSession(workDir() + "job");
    ASSERT_EQ(dialogs().size(), 1u);
    const CommonDialogRequest& dialog = dialogs()[0];
    EXPECT_EQ(dialog.kind, CommonDialogKind::Save);
    EXPECT_EQ(dialog.title, "Save KORVEL session");
    EXPECT_EQ(dialog.filter, "Session Files (*.korvel)|*.korvel");
    EXPECT_EQ(dialog.initDir, workDir());
    EXPECT_EQ(dialog.flags, 0x80006);
    EXPECT_TRUE(QFile::exists(workDir() + "job")) << "no extension is added";
    EXPECT_FALSE(QFile::exists(workDir() + "job.korvel"));
    // SessionDir keeps the folder it was set to before the save.
    EXPECT_EQ(mainSettings().SessionDir, workDir());

    // Cancelling the save dialog writes nothing and shows no message.
    queueDialogCancel();
    form().File_SaveSession_Click();
    EXPECT_TRUE(msgBoxes().empty());
}

TEST_F(Sessions, GISLayersComeBackInTheirOwnZones)
{
    // The layer's corners are in metres in zone 17, the map's zone when the layer is opened.
    const QString fields = writeShapefile("fields", 500000, 4800000, 1000);
    form().OpenGISLayer(fields); // in the map's zone, 17
    LayerList::instance().StatusBar1_PanelClick(3); // the mode panel: to degrees, through zone 17
    // west is read after the switch to degrees and must come back unchanged from the reload.
    const double west = layerData().GISLayers[1].XMin;
    // The map then moves to zone 10, so a layer reloaded without its own zone would land in 10.
    mapState().Zone = 10;
    saveSession(sessionPath("zones.korvel"));
    reload(sessionPath("zones.korvel"));
    ASSERT_EQ(layerData().GISCount, 1);
    EXPECT_EQ(layerData().GISLayers[1].Zone, 17);
    EXPECT_DOUBLE_EQ(layerData().GISLayers[1].XMin, west);
    EXPECT_EQ(mapState().Zone, 10) << "the map keeps the session's zone";

    // A file saved before the layers' zones were kept loads as it did.
    QByteArray old = readTestFile(sessionPath("zones.korvel"));
    // Removing the "GIS zones" heading and its one zone leaves a file the reader must load with no
    // message; the layer then takes the map's zone 10.
    old.replace("GIS zones\r\n17\r\n", "");
    writeTestFile(sessionPath("old.korvel"), old);
    reload(sessionPath("old.korvel"));
    ASSERT_EQ(layerData().GISCount, 1);
    EXPECT_EQ(layerData().GISLayers[1].Zone, 10);
    EXPECT_TRUE(msgBoxes().empty()) << msgBoxes().front().prompt.toStdString();
}

// A box that holds no number saves the map's edge; one typed with a German
// decimal comma saves its number.
TEST_F(Sessions, ExtentBoxesSaveTheirNumberOrTheMapsEdge)
{
    buildWorkspace();
    MainForm& window = form();
    // The box's text is kept before it is spoiled, to compare with the map edge that is saved in
    // its place.
    const QString west = window.Text1->text();
    window.Text1->setText(QStringLiteral("50x"));
    // Under the German locale "4800100,5" reads as 4800100.5, while "50x" is no number at all.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    window.Text2->setText(QStringLiteral("4800100,5"));
    saveSession(sessionPath("s.korvel"));
    // The saved file is parsed back, so the checks are on the numbers written, not on the boxes.
    const SessionReadResult read = parseSessionFile(readTestFile(sessionPath("s.korvel")));
    ASSERT_TRUE(read.session);
    EXPECT_NEAR(read.session->Extent[0], west.toDouble(), 1.0);
    EXPECT_EQ(read.session->Extent[1], 4800100.5);
    EXPECT_EQ(read.session->Extent[2], window.Text3->text().toDouble());
}

// In German the extent boxes show a latitude/longitude session's extent
// with the decimal comma, and the map reads them back; the session saved
// from them holds the point.
TEST_F(Sessions, TheExtentIsShownWithTheDecimalCommaAndSavedWithThePoint)
{
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QString path = sessionPath("degrees.korvel");
    // A session with #FALSE# on the second line and an extent in degrees, then zone 14, #TRUE# and
    // WGS84 before the --- separator.
    writeTestFile(
        path, "QZT\r\n#FALSE#\r\n0\r\n0\r\n0\r\n-96.5 45.25 -96.25 45.5\r\n14,#TRUE#,\"WGS84\"\r\n---\r\n");
    MainForm& window = form();
    window.LoadSession(path);
    ASSERT_TRUE(msgBoxes().empty()) << msgBoxes().front().prompt.toStdString();
    // Shown with four decimals and the German comma.
    EXPECT_EQ(window.Text2->text(), "45,2500");
    EXPECT_EQ(window.Text3->text(), "-96,2089") << "widened to the map's shape";
    EXPECT_EQ(window.Picture1->ScaleTop(), 45.5) << "read back from \"45,5000\"";
    window.Text2->setText(QStringLiteral("Süd")); // no number: the map's edge is saved
    saveSession(sessionPath("again.korvel"));
    // The file is saved with decimal points and space-padded columns whatever the locale, and the
    // west edge is the widened -96.5411.
    EXPECT_TRUE(readTestFile(sessionPath("again.korvel"))
                    .contains("\r\n-96.5411      45.2500       -96.2089      45.5000\r\n"));
}

TEST_F(Sessions, TheSaveIsRefusedWithoutTouchingTheFile)
{
    struct Case
    {
        const char* name;
        std::function<QString(Sessions&)> prepare; // returns the target
        const char* message; // the start of the message after "Error: "
    };
    const Case cases[] = {
        { "a read-only file",
            [](Sessions& t) {
                const QString path = t.sessionPath("locked.korvel");
                writeTestFile(path, "old");
                // Owner and group may read but not write, so the save cannot write the file.
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
                return path;
            },
            "The file \"" },
        { "a folder that does not exist", [](Sessions& t) { return t.sessionPath("gone/s.korvel"); },
            "The file \"" },
        { "a path with a double quote",
            [](Sessions& t) {
                // A layer whose path holds double quotes, which a quoted session field cannot
                // carry; the refusal names the path.
                const QString odd = t.writeShapefile("say \"cheese\"", 500000, 4800000, 100);
                MainForm::instance().OpenGISLayer(odd);
                const QString path = t.sessionPath("quote.korvel");
                writeTestFile(path, "old");
                return path;
            },
            "The path \"" },
        { "a map zone no session can load",
            [](Sessions& t) {
                // The workspace is emptied so that the zone is the only thing that can refuse the
                // save.
                MainForm::instance().File_CloseAll_Click();
                mapState().Zone = 99;
                const QString path = t.sessionPath("zone.korvel");
                writeTestFile(path, "old");
                return path;
            },
            "The map's zone 99 is not a UTM zone (1 to 60)" },
    };
    for (const Case& c : cases) {
        const QString path = c.prepare(*this);
        // before is read ahead of the save, empty when the folder is missing, to show the file is
        // left byte for byte.
        const QByteArray before = readTestFile(path);
        // An existing target first asks whether to replace it, and Yes goes on to the error.
        if (QFile::exists(path)) {
            queueMsgBoxAnswer(vbYes); // replace it
        }
        // OK answers the error box that every case must end with.
        queueMsgBoxAnswer(vbOK);
        saveSession(path);
        ASSERT_FALSE(msgBoxes().empty()) << c.name;
        EXPECT_TRUE(msgBoxes().back().prompt.startsWith(QStringLiteral("Error: ") + QLatin1String(c.message)))
            << c.name << ": " << msgBoxes().back().prompt.toStdString();
        EXPECT_EQ(msgBoxes().back().icon(), vbExclamation);
        EXPECT_EQ(readTestFile(path), before) << c.name;
    }
}

TEST_F(Sessions, MissingFilesAreDroppedOnOkAndTheOtherTicksLandOnTheirOwnRows)
{
    const Workspace w = buildWorkspace();
    MainForm& window = form();
    window.ImageCheck[2].setChecked(false); // "west"
    window.GISCheck[1].setChecked(false); // "fields"
    window.Check3[3].setChecked(false); // NORTH's first flight
    saveSession(sessionPath("s.korvel"));
    // Four files go: an image, a layer, NORTH's guidance file and a flight.
    QFile::remove(w.images[0]);
    QFile::remove(w.layers[1]);
    QFile::remove(workDir() + "NORTH.xyz");
    QFile::remove(w.flights[1]);

    // Each OK drops its file and lets the load go on.
    reload(sessionPath("s.korvel"), { vbOK, vbOK, vbOK, vbOK });

    ASSERT_EQ(msgBoxes().size(), 4u); // the last names the flight not found
    EXPECT_EQ(msgBoxes()[0].prompt, missingSessionFilePrompt(w.images[0]));
    EXPECT_EQ(msgBoxes()[0].buttonSet(), vbOKCancel);
    EXPECT_EQ(msgBoxes()[0].icon(), 0);
    EXPECT_EQ(msgBoxes()[1].prompt, missingSessionFilePrompt(w.layers[1]));
    EXPECT_EQ(msgBoxes()[2].prompt, missingSessionFilePrompt(workDir() + "NORTH.xyz"));
    // With the first image gone, west moves up to row 1 and keeps its unticked state, so the ticks
    // follow the files rather than the row numbers.
    ASSERT_EQ(layerData().ImageCount, 1);
    EXPECT_EQ(layerData().Images[1].Path, w.images[1]);
    EXPECT_FALSE(ticked(window.ImageCheck, 1)) << "west's own state";
    ASSERT_EQ(layerData().GISCount, 1);
    EXPECT_FALSE(ticked(window.GISCheck, 1)) << "fields' own state";
    // With NORTH.xyz gone, the first block has no guidance, yet its exclusion zones still load.
    EXPECT_FALSE(blockAt(1).GuidanceLoaded);
    EXPECT_TRUE(blockAt(1).ExclusionLoaded);
    ASSERT_EQ(blockAt(1).FlightCount, 1) << "the missing flight is left out";
    // Sub-rows now: NORTH exclusion (1), NORTH first flight (2), SOUTH flight (3).
    EXPECT_TRUE(ticked(window.Check3, 1));
    EXPECT_FALSE(ticked(window.Check3, 2));
    EXPECT_TRUE(ticked(window.Check3, 3));
}

TEST_F(Sessions, FlightsNotFoundAreNamedOnceTheRestHasLoaded)
{
    const Workspace w = buildWorkspace();
    saveSession(sessionPath("s.korvel"));
    // Only the two NORTH flights are lost; the block files still load, as the total of 6 below
    // shows.
    ASSERT_TRUE(QDir(workDir()).rename("NORTH", "NORTH moved")); // NORTH's two flights
    reload(sessionPath("s.korvel"), { vbOK });
    ASSERT_EQ(msgBoxes().size(), 1u);
    // One message names both flights, shown after everything else has loaded.
    const QString prompt = msgBoxes()[0].prompt;
    EXPECT_TRUE(prompt.contains(w.flights[0]) && prompt.contains(w.flights[1]));
    EXPECT_FALSE(prompt.contains(w.flights[2]) || prompt.contains(" more"));
    EXPECT_EQ(layerData().ImageCount + layerData().GISCount + agnavData().BlockCount, 6);
    EXPECT_EQ(agnavData().FlightCount, 1);
    // Many: the first few named, then how many more.
    const QStringList many = { "/1", "/2", "/3", "/4", "/5", "/6", "/7" };
    // Of seven flights the first five are named, and after the fifth come \r and the count of the
    // other two.
    EXPECT_TRUE(sessionFlightsNotFoundMessage(many).contains("/5\rand 2 more."));
}

TEST_F(Sessions, AMissingBlockIsReadPastAndTheNextOneLoads)
{
    const Workspace w = buildWorkspace();
    saveSession(sessionPath("s.korvel"));
    // Without the first block file its flights are not loaded either, while the second block and
    // its one flight load.
    QFile::remove(w.blocks[0]);
    reload(sessionPath("s.korvel"), { vbOK });
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, missingSessionFilePrompt(w.blocks[0]));
    ASSERT_EQ(agnavData().BlockCount, 1);
    EXPECT_EQ(blockAt(1).Path, w.blocks[1]);
    EXPECT_EQ(blockAt(1).FlightCount, 1);
    EXPECT_EQ(agnavData().FlightCount, 1);
}

TEST_F(Sessions, CancelAtAMissingFileEmptiesTheWorkspace)
{
    const Workspace w = buildWorkspace();
    saveSession(sessionPath("s.korvel"));
    QFile::remove(w.layers[1]);
    form().File_CloseAll_Click();
    // UTMMode is set before the load so the test can show that the cancelled load leaves it as it
    // was.
    globals().UTMMode = true;
    // Cancel at the missing layer's question stops the load and removes everything loaded before
    // it.
    queueMsgBoxAnswer(vbCancel);
    form().LoadSession(sessionPath("s.korvel"));
    EXPECT_EQ(layerData().ImageCount, 0);
    EXPECT_EQ(layerData().GISCount, 0);
    EXPECT_EQ(agnavData().BlockCount, 0);
    EXPECT_TRUE(globals().UTMMode);
    EXPECT_FALSE(form().LoadingSession);
    EXPECT_FALSE(redrawState().Busy);
}

TEST_F(Sessions, TheSessionsEllipsoidIsTakenFromTheTableOrAskedAbout)
{
    // Clarke 1866 appears twice with different axes, to show which row is used.
    writeTestFile(programDir() + "ellipsoid.dat",
        "\"WGS84\",6378137,298.257223563\r\n\"Clarke 1866\",6378206.4,294.9786982\r\n"
        "\"Clarke 1866\",6378206.5,294.98\r\n");
    MainForm::release();
    MainForm& window = form();
    const auto session = [this](const char* ellipsoid, int zone, const char* north) {
        const QString path = sessionPath("e.korvel");
        writeTestFile(path,
            QStringLiteral("QZT\r\n#TRUE#\r\n0\r\n0\r\n0\r\n0 0 1000 1000\r\n%1,%2,\"%3\"\r\n---\r\n")
                .arg(zone)
                .arg(north, ellipsoid)
                .toLatin1());
        return path;
    };

    window.LoadSession(session("Clarke 1866", 18, "#FALSE#"));
    EXPECT_TRUE(msgBoxes().empty());
    EXPECT_DOUBLE_EQ(globals().Ellipsoid.Axis, 6378206.4) << "the first row of the name";
    // Item 2 is the first Clarke 1866 row, the second row of the table.
    EXPECT_TRUE(window.PopUp_EllipsoidList[2].isChecked());
    EXPECT_FALSE(window.PopUp_EllipsoidList[1].isChecked());
    EXPECT_FALSE(window.PopUp_EllipsoidList[3].isChecked());
    EXPECT_EQ(window.StatusBar1->panel(4).Text, "Zone 18 S");
    EXPECT_EQ(window.StatusBar1->panel(5).Text, "Clarke 1866");

    // An ellipsoid missing from the table asks whether to go on with the current one.
    queueMsgBoxAnswer(vbNo);
    window.LoadSession(session("GRS 80", 12, "#TRUE#"));
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, unknownSessionEllipsoidPrompt("GRS 80", "Clarke 1866"));
    EXPECT_EQ(msgBoxes()[0].buttonSet(), vbYesNo);
    EXPECT_EQ(mapState().Zone, 12) << "No stops the load with the session's zone in force";
    EXPECT_EQ(window.StatusBar1->panel(4).Text, "Zone 12 N") << "and the status bar says so";
    EXPECT_EQ(globals().Ellipsoid.Name, "Clarke 1866");
    EXPECT_FALSE(window.LoadingSession);

    // With Yes, the load keeps the current ellipsoid and goes on to the extent.
    queueMsgBoxAnswer(vbYes);
    window.LoadSession(session("GRS 80", 13, "#TRUE#"));
    EXPECT_EQ(globals().Ellipsoid.Name, "Clarke 1866");
    EXPECT_TRUE(window.PopUp_EllipsoidList[2].isChecked()) << "the current one keeps its mark";
    EXPECT_EQ(window.Text3->text(), "1000") << "Yes goes on to the extent";
}

TEST_F(Sessions, FilesThatAreNoSessionsAreRefusedBeforeAnythingChanges)
{
    const QString good = sessionPath("good.korvel");
    writeTestFile(
        good, "QZT\r\n#FALSE#\r\n1\r\n\"/nowhere/x.bmp\"\r\n0\r\n0\r\n0 0 1 1\r\n17,#TRUE#,\"WGS84\"\r\n");
    struct Case
    {
        const char* name;
        QString path;
        QByteArray bytes; // written unless empty
        QString message;
        int icon;
    };
    const Case cases[] = {
        { "missing", sessionPath("gone.korvel"), {}, "File not found:\r\r" + sessionPath("gone.korvel"), 0 },
        { "lower-case magic", sessionPath("lower.korvel"), "qzt\r\n#TRUE#\r\n",
            "Selected file is not a session file", 0 },
        { "cut short", sessionPath("short.korvel"), "QZT\r\n#TRUE#\r\n2\r\n\"/a.bmp\"\r\n",
            "Error: Input past end of file in line 5 of \"" + sessionPath("short.korvel") + "\"",
            vbExclamation },
        { "cut inside a line", sessionPath("cut.korvel"), "QZT\r\n#TRUE#\r\n2\r\n\"/a.b",
            "Error: The file ends inside line 4 of \"" + sessionPath("cut.korvel") + "\"", vbExclamation },
        { "a count that is no number", sessionPath("bad.korvel"), "QZT\r\n#TRUE#\r\nmany\r\n",
            "Error: Type mismatch in line 3 of \"" + sessionPath("bad.korvel") + "\"", vbExclamation },
        { "no tick-state separator", good, {}, "Error: Input past end of file in line 9 of \"" + good + "\"",
            vbExclamation },
    };
    for (const Case& c : cases) {
        // Cases with no bytes use a file already written, or none at all.
        if (!c.bytes.isEmpty()) {
            writeTestFile(c.path, c.bytes);
        }
        queueMsgBoxAnswer(vbOK);
        form().LoadSession(c.path);
        ASSERT_FALSE(msgBoxes().empty()) << c.name;
        EXPECT_EQ(msgBoxes().back().prompt, c.message) << c.name;
        EXPECT_EQ(msgBoxes().back().icon(), c.icon) << c.name;
        // Every refusal leaves the mode as the fixture set it.
        EXPECT_TRUE(globals().UTMMode) << c.name << ": the mode stays";
    }
}

TEST_F(Sessions, ASessionIsNotLoadedOverLoadedFiles)
{
    buildWorkspace();
    saveSession(sessionPath("s.korvel"));
    queueMsgBoxAnswer(vbOK);
    // Loading over the built workspace is refused with a message.
    form().LoadSession(sessionPath("s.korvel"));
    queueMsgBoxAnswer(vbOK);
    // The menu command is refused as well, before its open dialog is shown.
    form().File_LoadSession_Click();
    ASSERT_EQ(msgBoxes().size(), 2u);
    EXPECT_EQ(msgBoxes()[0].prompt, sessionNeedsEmptyWorkspaceMessage());
    EXPECT_EQ(msgBoxes()[1].prompt, sessionNeedsEmptyWorkspaceMessage());
    EXPECT_EQ(dialogs().size(), 1u) << "only the save's dialog was shown";
    EXPECT_EQ(layerData().GISCount, 2);
}

// Ctrl+O in the floating list runs the procedure, not the disabled menu item.
TEST_F(Sessions, CtrlOInTheFloatingListOpensASessionWhileTheMenuItemIsDisabled)
{
    // One layer is loaded, so the File menu is shown with something in the workspace.
    form().OpenGISLayer(writeShapefile("fields", 500000, 4800000, 3000));
    saveSession(sessionPath("s.korvel"));
    // aboutToShow runs while the layer is loaded, so the menu items' state is set then and stays
    // after the close.
    form().File_Menu->aboutToShow();
    form().File_CloseAll_Click();
    setFloatingToolWindow(FloatingTool::CheckList, &checkListFormTool());
    form().Check1[1].setChecked(true);
    startWalkAt(*CheckListForm::existing(), *CheckListForm::existing());
    // The open dialog is answered with the saved session before Ctrl+O is pressed.
    queueOpenFiles({ sessionPath("s.korvel") });
    pressKey(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(layerData().GISCount, 1) << "the session is loaded";
}

TEST_F(Sessions, AnEntryWhoseCheckRefusesItIsLeftOut)
{
    // The same layer listed twice: the second is refused by its check and
    // its tick state passed over.
    const QString fields = writeShapefile("fields", 500000, 4800000, 1000);
    const QString roads = writeShapefile("roads", 500000, 4800000, 500);
    // Three GIS entries, fields twice with colours 255 and 65280 and then roads, followed after
    // --- by the tick states 1, 1 and 0.
    writeTestFile(sessionPath("twice.korvel"),
        QStringLiteral("QZT\r\n#TRUE#\r\n0\r\n3\r\n\"%1\",255,1\r\n\"%1\",65280,2\r\n\"%2\",0,1\r\n0\r\n"
                       "500000        4800000       501000        4801000\r\n17,#TRUE#,\"WGS84\"\r\n---\r\n"
                       "1\r\n1\r\n0\r\n")
            .arg(fields, roads)
            .toLatin1());
    queueMsgBoxAnswer(vbOK);
    form().LoadSession(sessionPath("twice.korvel"));
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, fields + "\r\rhas already been opened");
    ASSERT_EQ(layerData().GISCount, 2);
    EXPECT_EQ(layerData().GISLayers[2].Path, roads);
    EXPECT_FALSE(ticked(form().GISCheck, 2)) << "roads' own state";
    // The first entry keeps colour 255, and the refused second entry's 65280 is never applied.
    EXPECT_EQ(layerData().GISLayers[1].Colours[0], 255);
}

TEST_F(Sessions, TheOpenDialogRemembersTheFolderForTheRun)
{
    mainSettings().SessionDir = QStringLiteral("/start/");
    // The chosen file does not exist, so after the dialog the load stops with a message.
    queueOpenFiles({ workDir() + "none.korvel" });
    queueMsgBoxAnswer(vbOK);
    form().File_LoadSession_Click();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "Open KORVEL Session");
    EXPECT_EQ(dialogs()[0].filter, "Session Files (*.korvel)|*.korvel|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs()[0].initDir, "/start/");
    EXPECT_EQ(dialogs()[0].flags, 4);
    // SessionDir becomes the chosen file's folder even though that file was missing.
    EXPECT_EQ(mainSettings().SessionDir, workDir());
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, "File does not exist");
}

TEST_F(Sessions, AnEmptyWorkspaceSessionRestoresZoneExtentAndNothingElse)
{
    form().Text1->setText("1000");
    form().Text2->setText("2000");
    form().Text3->setText("5000");
    form().Text4->setText("6000");
    mapState().Zone = 33;
    mapState().NorthZone = false;
    saveSession(sessionPath("empty.korvel"));
    // The file starts with the header, #TRUE# and three zero counts, then the extent as typed.
    EXPECT_TRUE(readTestFile(sessionPath("empty.korvel")).startsWith("QZT\r\n#TRUE#\r\n0\r\n0\r\n0\r\n1000"));
    mapState().Zone = 17;
    mapState().NorthZone = true;
    form().LoadSession(sessionPath("empty.korvel"));
    EXPECT_EQ(mapState().Zone, 33);
    EXPECT_FALSE(mapState().NorthZone);
    // Widened west and east to the picture's shape; south and north as saved.
    EXPECT_EQ(form().Picture1->ScaleTop(), 6000.0f);
    EXPECT_EQ(form().Text2->text(), "2000");
    // The centre, (1000 + 5000) / 2 = 3000, stays put while the width grows to the picture's
    // shape.
    EXPECT_EQ(form().Picture1->ScaleLeft() + form().Picture1->ScaleWidth() / 2, 3000.0f);
    EXPECT_TRUE(msgBoxes().empty());
}

TEST_F(Sessions, TheCommandLineLoadsASessionAndItsErrorsAreShown)
{
    buildWorkspace();
    saveSession(sessionPath("cli.korvel"));
    form().File_CloseAll_Click();
    // The first call passes the path in double quotes, and the second passes a bare path.
    QString commandLine = '"' + sessionPath("cli.korvel") + '"';
    LoadFromCommandLine(commandLine);
    EXPECT_EQ(layerData().GISCount, 2);
    EXPECT_EQ(agnavData().BlockCount, 2);

    form().File_CloseAll_Click();
    // With only two lines the reader runs past the end of the file, and the error is shown as it
    // would be from the menu.
    writeTestFile(sessionPath("cut.korvel"), "QZT\r\n#TRUE#\r\n");
    commandLine = sessionPath("cut.korvel");
    queueMsgBoxAnswer(vbOK);
    LoadFromCommandLine(commandLine);
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.startsWith("Error: Input past end of file"));
}

TEST_F(Sessions, ARelativeCommandLinePathIsSavedWholeAndFoundFromAnyFolder)
{
    ASSERT_TRUE(QDir().mkpath(workDir() + "GIS Ebenen"));
    const QString layer = writeShapefile(QStringLiteral("GIS Ebenen/Felder Süd"), 500000, 4800000, 1000);
    globals().StartDir = workDir(); // started there; the current folder is another
    // The path is relative to StartDir and holds a space and a non-ASCII letter.
    QString commandLine = QStringLiteral("\"GIS Ebenen/Felder Süd.shp\"");
    LoadFromCommandLine(commandLine);
    // The session stores the whole path, so the reload finds the layer whatever the current folder
    // is.
    saveSession(sessionPath("relative.korvel"));
    reload(sessionPath("relative.korvel"));
    ASSERT_EQ(layerData().GISCount, 1);
    EXPECT_EQ(layerData().GISLayers[1].Path, layer);
}

TEST_F(Sessions, AFolderWhereAFileIsExpectedIsNamedWhicheverWayItComesIn)
{
    // A folder named like a shapefile, which every way of opening must refuse with the same
    // message.
    const QString folder = workDir() + "jobs.shp";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString refusal = folder + " is a folder, not a file.";
    MainForm& window = form();
    struct Way
    {
        const char* name;
        std::function<void()> open;
    };
    // chosen wraps a command so that the open dialog it shows returns the folder.
    const auto chosen = [this, folder](std::function<void()> command) {
        return [this, folder, command] {
            queueOpenFiles({ folder });
            command();
        };
    };
    const Way ways[] = {
        { "Load GIS Layer", chosen([] { MapView::instance().File_OpenGIS_Click(); }) },
        { "Load Image", chosen([] { MapView::instance().File_OpenBMP_Click(); }) },
        { "Block Boundary", chosen([] { AgnavCommands::instance().File_OpenAGNAV_Click(); }) },
        { "Kitoon Load Data", chosen([] { MetPanel::instance().Met_LoadKitoon_Click(); }) },
        { "Load Session", chosen([this] { form().File_LoadSession_Click(); }) },
        { "the command line",
            [folder] {
                QString line = folder;
                LoadFromCommandLine(line);
            } },
        { "a drop", [folder] { LayerList::instance().Frame1_OLEDragDrop({ folder }); } },
    };
    for (const Way& way : ways) {
        queueMsgBoxAnswer(vbOK);
        way.open();
        ASSERT_EQ(msgBoxes().size(), 1u) << way.name;
        EXPECT_EQ(msgBoxes()[0].prompt, refusal) << way.name;
        // The recorded boxes are cleared so that each way's count starts from 0.
        services().msgBox.reset();
    }

    // A file of a saved session that is a folder by now, and spray data.
    const Workspace w = buildWorkspace();
    saveSession(sessionPath("s.korvel"));
    window.File_CloseAll_Click();
    QFile::remove(w.images[0]);
    // The image is replaced by a folder at the same path after the save.
    ASSERT_TRUE(QDir().mkpath(w.images[0]));
    reload(sessionPath("s.korvel"), { vbOK });
    ASSERT_EQ(msgBoxes().size(), 1u);
    // From a session, the refusal is followed by \r\r and more text, and the question is answered
    // OK.
    EXPECT_TRUE(msgBoxes()[0].prompt.startsWith(w.images[0] + " is a folder, not a file.\r\r"));
    queueOpenFiles({ folder });
    queueMsgBoxAnswer(vbOK);
    // Opening flight files with the folder as the choice gives the same refusal.
    AgnavCommands::instance().OpenFlightFiles(1);
    EXPECT_EQ(msgBoxes().back().prompt, refusal);
}

} // namespace
