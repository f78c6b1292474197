// The preferences' tabs field by field: the zone on the world map, the
// buffer width and its units, the folder boxes and their button, the
// sliders and the samples, the optimization modules.
#include "korvel/met/met_data.h"
#include "korvel/prefs/utm_zone_map.h"
#include "korvel/workspace/map_state.h"
#include "platform/line_control.h"
#include "platform/msg_box.h"
#include "platform/vb_colors.h"
#include "platform/vb_input_codes.h"
#include "tests/korvel/prefs/pref_form_fixture.h"
#include "tests/support/key_walk.h"
#include "tests/support/shapefile_writer.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

namespace {

// Fixture for the preference tabs; adds onlyOwnModules for the tests that must see only the module
// files they write themselves.
class PrefTabs : public PrefFormTest
{
protected:
    // The program folder's "optimization" folder without the shipped modules.
    void onlyOwnModules() const
    {
        // Deleting the whole folder and making it again leaves it empty, so List1 shows exactly
        // the .opt files each test then writes.
        QDir(programDir() + "optimization").removeRecursively();
        QDir(programDir()).mkpath("optimization");
    }
};

// A press of the left button at a point of a widget, in its own pixels.
void press(QWidget& widget, QPointF at)
{
    // The press and release go straight to the widget through sendEvent, so its handlers run at
    // once without an event loop; the global point is mapped from the local one so both positions
    // agree.
    QMouseEvent down(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

// Line1 is a vertical marker at the zone's western edge and Line2 starts one zone further east, in
// map scale units: for zone 17, Line1 stands at x 17 and Line2 at x 18, with y running 0 to 1.
void expectMarkers(const PrefForm& prefs, double west, const char* name)
{
    EXPECT_EQ(prefs.Line1->X1(), west) << name;
    EXPECT_EQ(prefs.Line1->X2(), west) << name;
    EXPECT_EQ(prefs.Line2->X1(), west + 1) << name;
    EXPECT_EQ(prefs.Line1->Y1(), 0.0) << name;
    EXPECT_EQ(prefs.Line1->Y2(), 1.0) << name << ": the marker spans the map";
}

} // namespace

TEST_F(PrefTabs, APressOnTheWorldMapChoosesTheZoneUnderIt)
{
    PrefForm& prefs = openPrefs(4);
    struct Case
    {
        const char* name;
        float x;
        int zone;
    };
    const Case cases[] = {
        { "inside zone 17", 17.9f, 17 },
        { "the left edge", 1.0f, 1 },
        { "the last band", 60.5f, 60 },
        { "the very right edge", 61.0f, 60 },
    };
    for (const Case& c : cases) {
        // Called directly with scale coordinates; the real pixel path is checked further down.
        prefs.Picture2_MouseDown(vbLeftButton, 0, c.x, 0.5f);
        EXPECT_EQ(prefs.HScroll1->value(), c.zone) << c.name;
        EXPECT_EQ(prefs.ZoneLabel->text(), QString::number(c.zone)) << c.name;
        expectMarkers(prefs, c.zone, c.name);
    }
    // A real press: one zone is 178 / 60 pixels of the map wide.
    PictureBox& map = *prefs.Picture2;
    // Converting the reference to the shown image's pixel format keeps a mere format difference
    // from failing the comparison.
    EXPECT_EQ(map.image(), utmZoneMapImage().convertToFormat(map.image().format())) << "the world map is shown";
    // The map's left edge is zone 1, so 16.5 zone widths past the border lands at scale x 17.5,
    // which is zone 17.
    press(map, QPointF(PictureBox::BorderWidth + 16.5 * UtmZoneMapWidth / 60.0, 40));
    EXPECT_EQ(prefs.HScroll1->value(), 17);
    // Moving the scroll bar alone moves the markers too, not only a press on the map.
    prefs.HScroll1->setValue(60);
    expectMarkers(prefs, 60, "scrolled to the last zone");
    // At zone 60, Line2 begins at 61, which is where the map's scale ends.
    EXPECT_EQ(prefs.Line2->X1(), map.ScaleLeft() + map.ScaleWidth()) << "on the map's right edge";
}

// Tab and Alt+Z ("&Zone:") come to the zone scroll bar; its arrows step.
TEST_F(PrefTabs, TabAndAltZReachTheZoneScrollBar)
{
    PrefForm& prefs = openPrefs(4);
    startWalkAt(prefs, *prefs.EllipsoidListbox);
    // The walk ends on EllipsoidListbox, where it started, so this tab's focus ring has these six
    // stops.
    EXPECT_EQ(walk(6),
        QStringList(
            { "AcceptButton", "CancelButton", "TabStrip1", "HScroll1", "NSOption(1)", "EllipsoidListbox" }));
    EXPECT_EQ(pressKey(Qt::Key_Z, Qt::AltModifier), "HScroll1");
    pressKey(Qt::Key_Left);
    // mapState().Zone is read after the key, so the arrow changes the form's zone without changing
    // the shared map state.
    EXPECT_EQ(prefs.ZoneLabel->text(), QString::number(mapState().Zone - 1));
}

TEST_F(PrefTabs, TheWorldMapShowsLandAndSea)
{
    const QImage map = utmZoneMapImage();
    ASSERT_EQ(map.size(), QSize(178, 92));
    const auto at = [&map](double longitude, double latitude) {
        // Plain equirectangular lookup: longitude -100 gives column int(80 / 360 * 178) = 39 and
        // latitude 40 gives row int(50 / 180 * 92) = 25.
        return map.pixelColor(int((longitude + 180) / 360 * 178), int((90 - latitude) / 180 * 92));
    };
    const QColor land(0, 160, 0);
    const QColor sea(0, 0, 160);
    EXPECT_EQ(at(-100, 40), land) << "North America";
    EXPECT_EQ(at(20, 5), land) << "Africa";
    EXPECT_EQ(at(135, -25), land) << "Australia";
    EXPECT_EQ(at(-30, 0), sea) << "the Atlantic";
    EXPECT_EQ(at(-150, 0), sea) << "the Pacific";
}

TEST_F(PrefTabs, TheBufferWidthFollowsTheUnitsAndMustBeANumber)
{
    mainSettings().BufferWidth = 100;
    PrefForm& prefs = openPrefs();
    prefs.CoordSystemOption[1].setChecked(true);
    // CoordSystemOption[1] shows feet: 100 m / 0.3048 = 328.08, shown rounded as 328;
    // CoordSystemOption[2] shows the metres unchanged.
    EXPECT_EQ(prefs.BufferWidthText->text(), "328");
    EXPECT_EQ(prefs.BufferUnitsLabel->text(), "ft");
    prefs.CoordSystemOption[2].setChecked(true);
    EXPECT_EQ(prefs.BufferWidthText->text(), "100");
    EXPECT_EQ(prefs.BufferUnitsLabel->text(), "m");
    prefs.BufferWidthText->setText("20000");
    prefs.CoordSystemOption[1].setChecked(true);
    // Converting 20000 m would give 65617 ft; the box then keeps its text instead of showing the
    // converted width.
    EXPECT_EQ(prefs.BufferWidthText->text(), "20000") << "65617 ft would not fit: the width stays";

    // An empty box, a word, and 40000 are all refused, so the check covers range as well as the
    // number's form.
    for (const char* text : { "", "wide", "40000" }) {
        queueMsgBoxAnswer(vbOK);
        prefs.TabStrip1->setCurrentIndex(1);
        type(prefs.BufferWidthText, QLatin1String(text));
        ASSERT_FALSE(msgBoxes().empty()) << text;
        EXPECT_EQ(msgBoxes().back().prompt, "Buffer Width must be a valid number") << text;
        EXPECT_EQ(msgBoxes().back().icon(), 0);
        // The refusal brings the buffer width's tab back to the front, even though another tab was
        // current while typing.
        EXPECT_EQ(prefs.StartTab, 5) << text << ": its tab comes to the front";
        EXPECT_EQ(prefs.BufferWidthText->text(), QLatin1String(text)) << "kept as typed";
    }
    const size_t boxes = msgBoxes().size();
    // A negative, fractional width raises no box, so the check does not refuse signs or decimals.
    type(prefs.BufferWidthText, "-12.5");
    EXPECT_EQ(msgBoxes().size(), boxes) << "any number passes";

    // Enter with a refused width still in the box: Accept refuses it too.
    prefs.BufferWidthText->setText("40000");
    queueMsgBoxAnswer(vbOK);
    prefs.AcceptButton_Click();
    EXPECT_EQ(msgBoxes().back().prompt, "Buffer Width must be a valid number");
    EXPECT_TRUE(prefs.isVisible());
    // The refusal comes before anything is applied: the form stays open, the setting keeps 100,
    // and nothing is stored.
    EXPECT_EQ(mainSettings().BufferWidth, 100);
    EXPECT_EQ(stored("Settings", "BufferWidth"), "<none>") << "nothing was applied or stored";
}

TEST_F(PrefTabs, FolderBoxesKeepAFolderAndTheButtonFillsTheBoxBeingEdited)
{
    PrefForm& prefs = openPrefs(2);
    prefs.Text1[3].setText(QString());
    leave(&prefs.Text1[3]);
    // Leaving an emptied folder box fills in defaultStartFolder; any non-empty text is kept as
    // typed, folder or not.
    EXPECT_EQ(prefs.Text1[3].text(), defaultStartFolder()) << "an emptied box gets the home folder";
    prefs.Text1[2].setText("anything");
    leave(&prefs.Text1[2]);
    EXPECT_EQ(prefs.Text1[2].text(), "anything");

    struct Case
    {
        const char* name;
        int box;
        const char* chosen; // nullptr: Cancel
        QString expected;
    };
    // A chosen folder gains a trailing slash, the root already ends in one and stays "/", and
    // Cancel leaves the text the box held before the loop.
    const Case cases[] = {
        { "a folder", 4, "/data/jobs", "/data/jobs/" },
        { "the root", 1, "/", "/" },
        { "cancelled", 5, nullptr, prefs.Text1[5].text() },
    };
    for (const Case& c : cases) {
        enter(&prefs.Text1[c.box]);
        EXPECT_TRUE(prefs.DirButton->isVisibleTo(&prefs)) << c.name;
        // Entering a box moves the one shared folder button onto it, 2 pixels below its top, and
        // DirIndex records which box a click will fill.
        EXPECT_EQ(prefs.DirButton->y(), prefs.Text1[c.box].y() + 2) << c.name;
        EXPECT_EQ(prefs.DirIndex, c.box);
        if (c.chosen) {
            queueFolder(QLatin1String(c.chosen));
        } else {
            queueDialogCancel();
        }
        prefs.DirButton_Click();
        EXPECT_EQ(prefs.Text1[c.box].text(), c.expected) << c.name;
        // The button hides after each click, whether a folder was chosen or the dialog was
        // cancelled.
        EXPECT_FALSE(prefs.DirButton->isVisibleTo(&prefs)) << c.name;
    }
    const QRect box = prefs.Text1[1].geometry();
    // The button's right end sits 2 pixels inside the box's right end.
    EXPECT_EQ(prefs.DirButton->geometry().right(), box.right() - 2) << "inside the box's right end";
}

TEST_F(PrefTabs, APressOnASliderSetsItByThirdsOrQuarters)
{
    PrefForm& prefs = openPrefs(3);
    const double w = prefs.Slider1->width();
    struct Case
    {
        double x;
        int width;
    };
    // Slider1 runs 1 to 3 by thirds of its width: 0.1 w is 1, 0.5 w is 2, 0.9 w is 3, and a press
    // on the far right end still gives 3.
    for (const Case c : { Case { 0.1 * w, 1 }, Case { 0.5 * w, 2 }, Case { 0.9 * w, 3 }, Case { w, 3 } }) {
        press(*prefs.Slider1, QPointF(c.x, 5));
        EXPECT_EQ(prefs.Slider1->value(), c.width) << c.x;
        EXPECT_EQ(prefs.SampleBox->DrawWidth(), c.width) << "the sample is drawn again at that width";
    }
    prefs.TabStrip1->setCurrentIndex(0);
    prefs.AGNAVspeed[2].setChecked(true);
    const double a = prefs.AGNAVslider->width();
    // AGNAVslider is set by quarters: 0.6 of its width falls in the third quarter, so 3.
    press(*prefs.AGNAVslider, QPointF(0.6 * a, 5));
    EXPECT_EQ(prefs.AGNAVslider->value(), 3);
    // AGNAVspeed[1] hides both the speed slider and its Label4 caption.
    prefs.AGNAVspeed[1].setChecked(true);
    EXPECT_FALSE(prefs.AGNAVslider->isVisibleTo(&prefs)) << "Flight-by-Flight hides the speed";
    EXPECT_FALSE(prefs.Label4->isVisibleTo(&prefs));
}

TEST_F(PrefTabs, ThePointerSampleCyclesBlackRedYellow)
{
    PrefForm& prefs = openPrefs();
    const auto centre = [&prefs] {
        const QImage& image = prefs.Picture1->image();
        // The sample's middle pixel shows the pointer colour now chosen.
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_EQ(centre(), toQColor(QBColor(0)));
    // Each press steps PointerChoice from 0 to 12, then 14, then back to 0, and the sample is
    // redrawn in each colour.
    const int expected[] = { 12, 14, 0 };
    for (int colour : expected) {
        press(*prefs.Picture1, QPointF(10, 10));
        EXPECT_EQ(prefs.PointerChoice, colour);
        EXPECT_EQ(centre(), toQColor(QBColor(colour)));
    }
    press(*prefs.Label10, QPointF(2, 2));
    // After the three presses the choice was back at 0, so the caption's press moves it to 12.
    EXPECT_EQ(prefs.PointerChoice, 12) << "its caption answers too";
}

TEST_F(PrefTabs, TheModulesAreListedWithTheirDescriptions)
{
    onlyOwnModules();
    writeTestFile(programDir() + "optimization/b_fine.opt",
        "Product B\r\nAir Tractor 502\r\n3 m above canopy\r\nCP-09\r\nnotes\r\n1.5,2.25,0.125\r\n");
    writeTestFile(programDir() + "optimization/a_short.OPT", "Product A\r\nCessna 188\r\n");
    writeTestFile(programDir() + "optimization/readme.txt", "not a module");
    writeTestFile(programDir() + "optimization/.hidden.opt", "hidden");
    globals().OptimizationFile = "b_fine.opt";
    PrefForm& prefs = openPrefs(3);
    // Only .opt files are listed, in either case, sorted by name; readme.txt and the dot-file are
    // left out.
    ASSERT_EQ(prefs.List1->count(), 2);
    EXPECT_EQ(prefs.List1->item(0)->text(), "a_short.OPT");
    EXPECT_EQ(prefs.List1->item(1)->text(), "b_fine.opt");
    EXPECT_TRUE(prefs.List1->item(1)->isSelected()) << "the module in use";
    // The module named in OptimizationFile is selected on opening, and its fourth line fills the
    // nozzle label.
    EXPECT_EQ(prefs.NozzleLabel->text(), "CP-09");
    prefs.List1->setCurrentRow(0);
    EXPECT_EQ(prefs.ProductLabel->text(), "Product A");
    EXPECT_EQ(prefs.ACLabel->text(), "Cessna 188");
    // a_short.OPT has only two lines, so the labels for its missing lines keep what b_fine.opt put
    // there.
    EXPECT_EQ(prefs.HeightLabel->text(), "3 m above canopy") << "a short module leaves the rest";
    prefs.List1->clearSelection();
    // With no module selected, the labels show <None>, and Accept then clears OptimizationFile.
    EXPECT_EQ(prefs.ProductLabel->text(), "<None>");
    EXPECT_EQ(prefs.NozzleLabel->text(), "<None>");

    prefs.AcceptButton_Click();
    EXPECT_EQ(globals().OptimizationFile, "");
    EXPECT_EQ(stored("Settings", "OptimizationFile"), "<none>") << "an empty name writes nothing";
}

TEST_F(PrefTabs, AModuleThatCannotBeReadStopsAcceptBeforeAnythingChanges)
{
    onlyOwnModules();
    // The coefficient line "1.5,x" cannot be read, so Accept must stop at the module.
    writeTestFile(programDir() + "optimization/cut.opt", "Product\r\nAircraft\r\nHeight\r\nNozzle\r\nnotes\r\n1.5,x\r\n");
    PrefForm& prefs = openPrefs(3);
    prefs.List1->setCurrentRow(0);
    prefs.GISspeed[2].setChecked(true);
    queueMsgBoxAnswer(vbOK);
    prefs.AcceptButton_Click();
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.contains(programDir() + "optimization/cut.opt"))
        << msgBoxes()[0].prompt.toStdString();
    EXPECT_EQ(msgBoxes()[0].icon(), vbExclamation);
    EXPECT_TRUE(prefs.isVisible()) << "the user may choose another module";
    // The module is read before any setting is applied: the GIS speed choice is not taken over,
    // and nothing is stored.
    EXPECT_EQ(mainSettings().GISgraph, 1);
    EXPECT_EQ(globals().OptimizationFile, "");
    EXPECT_EQ(stored("Settings", "GISgraph"), "<none>");
}

TEST_F(PrefTabs, AcceptReadsTheChosenModulesCoefficients)
{
    onlyOwnModules();
    writeTestFile(programDir() + "optimization/fine.opt",
        "Product\r\nAircraft\r\nHeight\r\nNozzle\r\nnotes\r\n1.5\r\n2.25\r\n0.125\r\n");
    // Coefficients start at 9 so the test can see Accept overwrite each one with the module's
    // values.
    metData().Coefficients = { 9.0f, 9.0f, 9.0f };
    PrefForm& prefs = openPrefs(3);
    prefs.List1->setCurrentRow(0);
    prefs.AcceptButton_Click();
    EXPECT_EQ(metData().Coefficients, (OptCoefficients { 1.5f, 2.25f, 0.125f }));
    EXPECT_EQ(globals().OptimizationFile, "fine.opt");
    EXPECT_EQ(stored("Settings", "OptimizationFile"), "fine.opt");

    PrefForm::release();
    // After release, a new form selects fine.opt again from globals, so Accept keeps it.
    openPrefs(3).AcceptButton_Click(); // the module stays chosen
    EXPECT_EQ(globals().OptimizationFile, "fine.opt");
}
