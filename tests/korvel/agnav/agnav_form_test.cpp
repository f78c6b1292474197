// The job dialog as the user meets it: what it opens with, the checks of its
// boxes, the units and the magnetic variation, Accept and its failures, and
// the save of a user ellipsoid.
#include "korvel/agnav/agnav_job_controls.h"
#include "korvel/agnav/agnav_job_settings.h"
#include "korvel/shell/reg_settings.h"
#include "platform/msg_box.h"
#include "tests/korvel/agnav/agnav_form_fixture.h"
#include "tests/support/default_locale.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The previous job is stored in AgnavPreviousSection before the dialog opens, so its load reads
// these values; the checks show which come back as stored and which are reshaped: "-12" becomes
// the magnitude "12" with "E", "0.5" becomes "0.50" and "10.4" becomes "10".
TEST_F(AgnavFormTest, OpensWithThePreviousJobTheMapsSystemAndTheMapsEllipsoid)
{
    appendNewBlock();
    const struct
    {
        const char* name;
        const char* value;
    } stored[] = { { "CoordSystem", "1" }, { "Units", "1" }, { "MaxXTrack", "328" }, { "NumAircraft", "2" },
        { "MagVar", "-12" }, { "LagTime", "0.5" }, { "LineDirection", "10.4" }, { "Offset", "2" },
        { "Communication", "3" } };
    for (const auto& value : stored) {
        SaveRegSetting(AgnavPreviousSection, value.name, value.value);
    }
    AGNAVForm& dialog = openForm();
    EXPECT_EQ(dialog.windowTitle(), "AG-NAV Properties");
    EXPECT_EQ(dialog.NameText->text(), "NEW AREA");
    EXPECT_TRUE(dialog.CoordOption[2].isChecked()) << "the map is in UTM, whatever the last job used";
    EXPECT_TRUE(dialog.UnitsOption[1].isChecked());
    EXPECT_EQ(dialog.UnitLabel[1].text(), "ft");
    EXPECT_EQ(dialog.XTrackText->text(), "328") << "the stored text, not the units switch's";
    EXPECT_EQ(dialog.AircraftCombo->currentIndex(), 2);
    EXPECT_EQ(dialog.MagVarText->text(), "12");
    EXPECT_EQ(dialog.DirectionLabel->text(), "E");
    EXPECT_EQ(dialog.LagText->text(), "0.50");
    EXPECT_EQ(dialog.LineDirectionText->text(), "10");
    EXPECT_TRUE(dialog.OffsetOption[2].isChecked());
    EXPECT_EQ(dialog.CommCombo->currentText(), "9600  O  1  8");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialog.DeltaText[i].text(), "0");
    }
    // With no user ellipsoid file the combo holds 24 rows and selects row 22; its axis shows as
    // "6378137.0", read-only, with the combo disabled and Save hidden.
    EXPECT_EQ(dialog.EllipsoidCombo->currentIndex(), 22);
    EXPECT_EQ(dialog.EllipsoidCombo->count(), 24) << "no user file: no separator";
    EXPECT_FALSE(dialog.EllipsoidCombo->isEnabled());
    EXPECT_EQ(dialog.AxisText->text(), "6378137.0");
    EXPECT_TRUE(dialog.AxisText->isReadOnly());
    EXPECT_TRUE(dialog.EllipsoidSave->isHidden());
    EXPECT_TRUE(dialog.FormLoaded);
    EXPECT_TRUE(msgBoxes().empty());
}

TEST_F(AgnavFormTest, LatitudeLongitudeMapOpensOnLatLong)
{
    appendNewBlock();
    // Clearing UTMMode makes the map a latitude/longitude one, which option 1 stands for.
    globals().UTMMode = false;
    AGNAVForm& dialog = openForm();
    EXPECT_TRUE(dialog.CoordOption[1].isChecked());
}

TEST_F(AgnavFormTest, TheListedEllipsoidEqualToTheMapsIsChosen)
{
    // The program folder's file holds one unreadable line and one good one; only the good one is
    // listed, after a separator at row 24, so the combo grows from 24 to 26 rows and the file's
    // entry sits at row 25.
    writeTestFile(programDir() + "AGNAV Ellipsoids.txt", "BAD LINE\r\nMINE,6378140.5,298.3\r\n");
    const struct
    {
        EllipsoidRecord map;
        int position;
    } rows[] = { { Clarke1866, 5 }, { { "Mine", 6378140.5, 298.3 }, 25 }, { { "Odd", 6000000, 300 }, 22 } };
    appendNewBlock();
    for (const auto& row : rows) {
        globals().Ellipsoid = row.map;
        AGNAVForm& dialog = openForm();
        EXPECT_EQ(dialog.EllipsoidCombo->currentIndex(), row.position) << row.map.Name.toStdString();
        EXPECT_EQ(dialog.EllipsoidCombo->itemText(24), "--------------");
        EXPECT_EQ(dialog.EllipsoidCombo->count(), 26);
        // release() drops the dialog, so the next openForm builds a fresh one that reads
        // globals().Ellipsoid again.
        AGNAVForm::release();
    }
}

// Leaving a box checks it: a refusal shows the field's own warning and keeps
// the text, a good value is shown in its normal form.
TEST_F(AgnavFormTest, LeavingABoxChecksIt)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // A refused text stays as typed ("0" in the race track); an accepted one is reformatted: skip
    // track 500.4 rounds to 500, the lag takes two decimals, and a line direction of -90 wraps to
    // 270.
    const struct
    {
        QLineEdit* box;
        const char* typed;
        const char* warning; // "" when it will do
        const char* shown;
    } rows[] = {
        { dialog.NameText, " ", "You must specify a name for the area.", " " },
        { dialog.RaceText, "0", "Race Track must be an integer\rless than -1 or greater than 1.", "0" },
        { dialog.SkipText, "500.4", "", "500" },
        { dialog.LagText, "2", "", "2.00" },
        { &dialog.DeltaText[3], "-1", "Delta Z Shift must be a positive number (or 0).", "-1" },
        { dialog.SwathWidthText, "0", "Swath Width must be a positive integer.", "0" },
        { dialog.LineDirectionText, "-90", "", "270" },
    };
    for (const auto& row : rows) {
        // The count is taken per row so each row's box is checked on its own, and an OK answer is
        // queued only where a warning box is expected.
        const std::size_t before = msgBoxes().size();
        if (*row.warning) {
            queueMsgBoxAnswer(vbOK);
        }
        type(row.box, QString::fromUtf8(row.typed));
        EXPECT_EQ(row.box->text(), QString::fromUtf8(row.shown)) << row.typed;
        if (*row.warning) {
            ASSERT_EQ(msgBoxes().size(), before + 1) << row.typed;
            EXPECT_EQ(msgBoxes().back().prompt, QString::fromUtf8(row.warning));
            EXPECT_EQ(msgBoxes().back().icon(), vbExclamation);
        } else {
            EXPECT_EQ(msgBoxes().size(), before) << row.typed;
        }
    }
}

// An eastern variation is edited signed and shown as its magnitude with "E".
TEST_F(AgnavFormTest, MagneticVariationKeepsItsSignThroughEditing)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // type() leaves the box, so the signed "-12" is kept while the box shows its magnitude and
    // "E"; a negative variation is the eastern one.
    type(dialog.MagVarText, "-12");
    EXPECT_EQ(dialog.MagVarText->text(), "12");
    EXPECT_EQ(dialog.DirectionLabel->text(), "E");

    // Entering gives back the signed text for editing; leaving without a change restores the same
    // magnitude and letter.
    enter(dialog.MagVarText);
    EXPECT_EQ(dialog.MagVarText->text(), "-12") << "edited as a signed number";
    EXPECT_TRUE(dialog.DirectionLabel->text().isEmpty());
    leave(dialog.MagVarText);
    EXPECT_EQ(dialog.MagVarText->text(), "12") << "passing through keeps the direction";
    EXPECT_EQ(dialog.DirectionLabel->text(), "E");

    // A positive variation is western, and zero gets no letter at all.
    type(dialog.MagVarText, "7");
    EXPECT_EQ(dialog.DirectionLabel->text(), "W");
    type(dialog.MagVarText, "0");
    EXPECT_TRUE(dialog.DirectionLabel->text().isEmpty());
}

TEST_F(AgnavFormTest, UnitsSwitchConvertsTheCrossTrackOnly)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // With feet checked the cross-track still reads 328 under "ft", while the swath width keeps
    // its "30" and its "m" label.
    dialog.UnitsOption[1].setChecked(true);
    EXPECT_EQ(dialog.XTrackText->text(), "328");
    EXPECT_EQ(dialog.UnitLabel[1].text(), "ft");
    EXPECT_EQ(dialog.SwathWidthText->text(), "30");
    EXPECT_EQ(dialog.UnitLabel[2].text(), "m");
    // 9988 feet times 0.3048 is 3044.34, shown as 3044 once metres are checked again.
    dialog.XTrackText->setText("9988");
    dialog.UnitsOption[2].setChecked(true);
    EXPECT_EQ(dialog.XTrackText->text(), "3044");
    EXPECT_EQ(dialog.UnitLabel[1].text(), "m");
}

TEST_F(AgnavFormTest, AcceptChecksEveryFieldAgainAndStopsAtTheFirstRefusal)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // setText fires no leave check, so both bad values reach Accept; Accept stops at the skip
    // track, so the line number's "0" brings no second box.
    dialog.SkipText->setText("0"); // typed, never left
    dialog.LineNumText->setText("0");
    queueMsgBoxAnswer(vbOK);
    dialog.AcceptButton->click();
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_EQ(msgBoxes()[0].prompt, "Skip Track must be an integer\rbetween 1 and 500.");
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    // A refusal writes nothing: no boundary file, no stored SkipTrack (the "none" default comes
    // back), and the block keeps an empty coordinate type.
    EXPECT_FALSE(QFile::exists(workDir() + "FIELD7.no1"));
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "SkipTrack", "none"), "none");
    EXPECT_TRUE(blockAt(1).CoordType.isEmpty());
}

TEST_F(AgnavFormTest, AcceptWritesTheFileThenGivesTheBlockItsJobAndStoresThePreviousValues)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    dialog.NameText->setText("NORTH 40");
    type(dialog.MagVarText, "-7");
    dialog.AcceptButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The file ends its lines with CR LF, so splitting on '\n' leaves the '\r' on each line, as
    // the expected texts show.
    const QList<QByteArray> lines = readTestFile(workDir() + "FIELD7.no1").split('\n');
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines[0], "0  NORTH 40\r");
    EXPECT_EQ(lines[1], "1  U  279\r");
    // The variation is written signed, "-7", in a fixed-width line followed by its caption.
    EXPECT_TRUE(lines.contains("40         -7                   MAGNETIC VARIATION, Deg.\r"));
    const AGNAVBlock& block = blockAt(1);
    EXPECT_EQ(block.CoordType, "UTM");
    EXPECT_EQ(block.SwathWidthText, "30");
    EXPECT_EQ(block.MasterPoint.MasterX, "500000.0");
    EXPECT_EQ(dialog.Job.AreaName, "NORTH 40");
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "MagVar", ""), "-7");
    // The chosen combo row, 22 for the map's ellipsoid, is what is stored as the ellipsoid.
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "Ellipsoid", ""), "22");
}

// Numbers typed with a German decimal comma: the boundary file, the block and
// the stored previous values take them with the point, the boxes show them
// with the comma; the file's own numbers (the corners) keep the point too.
TEST_F(AgnavFormTest, NumbersTypedWithTheDecimalCommaAreWrittenWithThePoint)
{
    // DefaultLocale switches QLocale's default for this test, so the typed-number reading takes
    // the German decimal comma.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // Row 0 opens the axis and eccentricity boxes for typing.
    dialog.EllipsoidCombo->setCurrentIndex(0);
    type(dialog.AxisText, "6378137,5");
    type(dialog.EccentricityText, "298,25");
    type(dialog.RelayOnText, "0,75");
    dialog.AcceptButton->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The boxes keep the comma form while the file, the block and the settings get the point:
    // "6378137,5" becomes 6378137.5.
    EXPECT_EQ(dialog.AxisText->text(), "6378137,5");
    EXPECT_EQ(dialog.RelayOnText->text(), "0,75") << "checked into its normal form";
    const QByteArray file = readTestFile(workDir() + "FIELD7.no1");
    EXPECT_TRUE(file.contains("6378137.5") && file.contains("298.25") && file.contains("0.75"));
    EXPECT_TRUE(file.contains("500000.0   4800000.0"));
    EXPECT_EQ(blockAt(1).Ellipsoid.Axis, 6378137.5);
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "EllipsoidAxis", ""), "6378137.5");
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "RelayOn", ""), "0.75");
}

TEST_F(AgnavFormTest, AFileThatCannotBeWrittenKeepsTheDialogOpenAndStoresNothing)
{
    // The block's file lies in a folder that is not there, so writing it fails at Accept.
    appendNewBlock(QStringLiteral("missing/FIELD7.no1"));
    AGNAVForm& dialog = openForm();
    queueMsgBoxAnswer(vbOK);
    dialog.AcceptButton->click();
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.startsWith("Cannot write " + workDir() + "missing/FIELD7.no1"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    // Nothing is stored when the write fails, which shows the previous values are saved only after
    // the file is written.
    EXPECT_EQ(GetRegSetting(AgnavPreviousSection, "MaxXTrack", "none"), "none");
    EXPECT_TRUE(blockAt(1).CoordType.isEmpty()) << "the block stays as it came";
    EXPECT_TRUE(blockAt(1).MasterPoint.MasterX.isEmpty());
}

// What one dialog stores as the defaults, another's "Defaults" shows again:
// the units before the cross-track, so the stored feet are not converted.
TEST_F(AgnavFormTest, DefaultsStoredFromOneDialogLoadIntoTheNext)
{
    appendNewBlock();
    AGNAVForm& first = openForm();
    first.UnitsOption[1].setChecked(true);
    type(first.XTrackText, "500");
    type(first.MagVarText, "-3");
    type(first.RelayOnText, "1");
    first.SpraySideCombo->setCurrentIndex(0);
    first.CommCombo->setCurrentIndex(11);
    first.OffsetOption[2].setChecked(true);
    // The snapshot of the controls, taken after saving, is what the next dialog's Defaults must
    // reproduce exactly.
    SaveAGNAVDefaults(first, AgnavDefaultSection);
    const AgnavJobSettings stored = agnavControlValues(first);
    EXPECT_EQ(GetRegSetting(AgnavDefaultSection, "MagVar", ""), "-3");
    AGNAVForm::release();

    AGNAVForm& next = openForm();
    next.DefaultsButton->click();
    EXPECT_EQ(agnavControlValues(next), stored);
    EXPECT_EQ(next.XTrackText->text(), "500");
    // RelayOn "1" comes back in its two-decimal form, and the stored "-3" as a magnitude with "E".
    EXPECT_EQ(next.RelayOnText->text(), "1.00");
    EXPECT_EQ(next.DirectionLabel->text(), "E");
}

// USER-ENTER: the boxes open for typing, an axis outside the normal range is
// questioned once per text, and "Save" keeps a new ellipsoid in the program
// folder's file for the next dialogs.
TEST_F(AgnavFormTest, UserEnteredEllipsoidRangeQuestionAndSave)
{
    appendNewBlock();
    AGNAVForm& dialog = openForm();
    // Choosing row 0 fills the boxes with the texts already shown, which count as accepted, so
    // Save stays hidden.
    dialog.EllipsoidCombo->setCurrentIndex(0);
    EXPECT_FALSE(dialog.AxisText->isReadOnly());
    EXPECT_EQ(dialog.AxisText->text(), "6378137.0");
    EXPECT_TRUE(dialog.AxisAccepted);
    EXPECT_TRUE(dialog.EllipsoidSave->isHidden()) << "the WGS-84 texts were there already";

    // "6000000" lies outside the normal axis range, so leaving asks a question; No leaves it
    // unaccepted and Save shown, the next leave asks again, and Yes accepts it so the third leave
    // asks nothing.
    queueMsgBoxAnswer(vbNo);
    type(dialog.AxisText, "6000000");
    EXPECT_FALSE(dialog.EllipsoidSave->isHidden());
    queueMsgBoxAnswer(vbYes);
    leave(dialog.AxisText);
    leave(dialog.AxisText);
    ASSERT_EQ(msgBoxes().size(), 2u) << "after Yes nothing is asked until the text changes";
    EXPECT_EQ(msgBoxes()[0].icon(), vbQuestion);
    EXPECT_TRUE(dialog.AxisAccepted);

    // An axis of 6378137 with the eccentricity unchanged equals a listed ellipsoid, so Save only
    // reports the match and asks for no name.
    type(dialog.AxisText, "6378137");
    queueMsgBoxAnswer(vbOK);
    dialog.EllipsoidSave->click();
    EXPECT_EQ(msgBoxes().back().prompt, "The ellipsoid you entered matches the 'WGS-84' ellipsoid.");
    type(dialog.EccentricityText, "299");

    // Names are trimmed before the checks: "  WGS-84 " clashes with a listed one, a comma is
    // refused, and " MINE " is saved as "MINE" with the values written as typed, without ".0".
    queueInputBoxAnswer("  WGS-84 ");
    queueMsgBoxAnswer(vbOK);
    dialog.EllipsoidSave->click();
    EXPECT_EQ(msgBoxes().back().prompt, "There is already an ellipsoid called 'WGS-84'.");
    queueInputBoxAnswer("A,B");
    queueMsgBoxAnswer(vbOK);
    dialog.EllipsoidSave->click();
    EXPECT_EQ(msgBoxes().back().prompt, "The name of an ellipsoid may not contain a comma.");
    queueInputBoxAnswer(" MINE ");
    dialog.EllipsoidSave->click();
    EXPECT_EQ(inputBoxes().back().prompt, "Please enter a name for this custom ellipsoid.");
    EXPECT_EQ(readTestFile(userDataDir() + "AGNAV Ellipsoids.txt"), "MINE,6378137,299\r\n");
    // The open dialog's combo is not rebuilt; only a dialog opened afterwards lists the new entry,
    // after the separator.
    EXPECT_EQ(dialog.EllipsoidCombo->count(), 24) << "listed from the next dialog on";

    AGNAVForm::release();
    AGNAVForm& next = openForm();
    ASSERT_EQ(next.EllipsoidCombo->count(), 26);
    EXPECT_EQ(next.EllipsoidCombo->itemText(25), "MINE");
}

TEST_F(AgnavFormTest, SeparatorChoosesTheStoredDefaultRow)
{
    // Two user entries follow the separator at row 24; choosing the separator moves the selection
    // to a row taken from the stored default, as each row of the table pairs them, with a stored
    // "26" giving row 22.
    writeTestFile(programDir() + "AGNAV Ellipsoids.txt", "A,6378001,298\r\nB,6378002,299\r\n");
    appendNewBlock();
    const struct
    {
        const char* stored;
        int position;
    } rows[] = { { "25", 26 }, { "26", 22 }, { "0", 0 }, { "5", 5 } };
    for (const auto& row : rows) {
        SaveRegSetting(AgnavDefaultSection, "Ellipsoid", row.stored);
        AGNAVForm& dialog = openForm();
        dialog.EllipsoidCombo->setCurrentIndex(24);
        EXPECT_EQ(dialog.EllipsoidCombo->currentIndex(), row.position) << row.stored;
        AGNAVForm::release();
    }
}

} // namespace
