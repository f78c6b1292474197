// The "Load AG-NAV" entries that load into a loaded block: which blocks
// they offer, the chooser they ask with, and the block pop-up's entries.
#include "korvel/agnav/agnav_commands.h"
#include "korvel/layers/file_menu_states.h"
#include "korvel/layers/layer_popup_states.h"
#include "korvel/shell/selection_form.h"
#include "tests/korvel/agnav/agnav_commands_fixture.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>

namespace {

class SubItemCommands : public AgnavCommandsTest
{
protected:
    // Blocks A, B and C side by side, loaded without their companions.
    void loadBlocks(const QStringList& names)
    {
        // Each block is 800 m wide and the next starts 1000 m further east: A spans 500000–500800,
        // B 501000–501800 and C 502000–502800. The eastings that later writes use fall inside
        // these spans.
        double x = 500000;
        for (const QString& name : names) {
            // A fatal assertion here only leaves loadBlocks, so the calling test goes on running
            // after a failed load.
            ASSERT_TRUE(form().LoadAGNAVBlock(writeUtmBlock(name, x, 4800000, x + 800, 4800800)));
            x += 1000;
        }
    }

    // The next chooser: notes its question and options, then picks one
    // (0: closes it with the close box).
    void pick(int option, QString* question = nullptr, QStringList* captions = nullptr)
    {
        // The handler is registered before the command that opens the chooser. It captures the
        // pointers by value, so the test's locals must still exist when the command runs, and they
        // do because each test runs its command right after pick.
        onModal<SelectionForm>([=](SelectionForm& chooser) {
            if (question) {
                *question = chooser.FileNameLabel->text();
            }
            // Options are 1-based, read from index 1 to UBound. The loop also tests captions, so
            // when no list is passed it stops before reading any text.
            for (int i = 1; captions && i <= chooser.FileNameOption.UBound(); ++i) {
                *captions << chooser.FileNameOption[i].text();
            }
            // Option 0 closes the chooser through its close box with nothing checked, so the
            // command gets no choice.
            if (option == 0) {
                chooser.close();
                return;
            }
            // The option index follows the order of the captions list, so 2 means the second block
            // offered, not block 2.
            chooser.FileNameOption[option].setChecked(true);
            chooser.AcceptButton_Click();
        });
    }
};

TEST_F(SubItemCommands, ExclusionZonesAreOfferedForTheBlocksThatHaveThem)
{
    loadBlocks({ "A", "B", "C" });
    // Only A and C get an exclusion file. B is left out of the chooser, and picking option 1 loads
    // A, which is block 1.
    writeExclusion(QStringLiteral("A"), 500100, 4800100, 100);
    writeExclusion(QStringLiteral("C"), 502100, 4800100, 100);
    QString question;
    QStringList captions;
    pick(1, &question, &captions);
    AgnavCommands::instance().File_OpenExclusion_Click();
    EXPECT_EQ(question, "Load exclusion zones for which block?");
    EXPECT_EQ(captions, (QStringList { "A.no1", "C.no1" }));
    EXPECT_TRUE(blockAt(1).ExclusionLoaded);
    EXPECT_FALSE(blockAt(3).ExclusionLoaded);

    // With A loaded, C is the only candidate left. The one-entry modal count below shows that
    // neither of these two clicks opened a chooser.
    AgnavCommands::instance().File_OpenExclusion_Click(); // C is the one left: no question
    EXPECT_TRUE(blockAt(3).ExclusionLoaded);
    AgnavCommands::instance().File_OpenExclusion_Click(); // none left: nothing
    EXPECT_EQ(modalForms().size(), 1u);
    // The count is still 2 after the third click finds nothing to load.
    EXPECT_EQ(agnavData().ExclusionCount, 2);
}

TEST_F(SubItemCommands, GuidanceFromTheMenuAndFromTheBlocksPopUp)
{
    loadBlocks({ "A", "B" });
    writeGuidance(QStringLiteral("A"), 500400, 4800100, 4800700);
    writeGuidance(QStringLiteral("B"), 501400, 4800100, 4800700);
    // The question starts as "unset" so the check below can show that the handler did run and read
    // an empty label.
    QString question = QStringLiteral("unset");
    pick(0, &question);
    AgnavCommands::instance().File_OpenGuidance_Click();
    EXPECT_EQ(question, "") << "this entry asks no question";
    EXPECT_EQ(agnavData().GuidanceCount, 0) << "the chooser was closed";

    // Loading through the pop-up for block 2 leaves A as the only candidate, so the File entry
    // loads it without a chooser.
    form().PopUp_OpenGuidance_Click(2);
    EXPECT_TRUE(blockAt(2).GuidanceLoaded);
    AgnavCommands::instance().File_OpenGuidance_Click();
    EXPECT_TRUE(blockAt(1).GuidanceLoaded);
    // The second Y of the first line is the 4800700 end that writeGuidance was given for A.
    EXPECT_EQ(blockAt(1).Guidance.Lines[1].Y[2], 4800700.0);
    EXPECT_EQ(modalForms().size(), 1u);
    EXPECT_TRUE(msgBoxes().empty());
}

TEST_F(SubItemCommands, SprayDataGoesToTheChosenBlock)
{
    loadBlocks({ "A" });
    queueDialogCancel();
    // With a single block the file dialog opens at once; it is cancelled, but its settings are
    // still recorded.
    AgnavCommands::instance().File_OpenFlight_Click(); // one block: no question
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].initDir, workDir() + "A/");
    EXPECT_EQ(dialogs()[0].title, "Open AGNAV Spray Data");
    EXPECT_EQ(dialogs()[0].filter, "AGNAV Flight Files (N*.T*)|N???????.T??|All Files (*.*)|*.*");

    // B and C become blocks 2 and 3. Logs exist only for A and C, so option 2 is C, which is block
    // 3.
    loadBlocks({ "B", "C" });
    writeLog(QStringLiteral("A"), QStringLiteral("N0612A01.T01"), pass(500000, 500800, 4800400, true));
    const QString log
        = writeLog(QStringLiteral("C"), QStringLiteral("N0612C01.T01"), pass(502000, 502800, 4800400, true));
    QStringList captions;
    pick(2, nullptr, &captions);
    queueOpenFiles({ log });
    AgnavCommands::instance().File_OpenFlight_Click();
    EXPECT_EQ(captions, (QStringList { "A.no1", "C.no1" })) << "B has no spray data";
    EXPECT_EQ(dialogs().back().initDir, workDir() + "C/");
    EXPECT_EQ(blockAt(3).FlightCount, 1) << "the second candidate is block 3";
    EXPECT_EQ(blockAt(3).Flights[1].Path, log);

    // Closing this chooser opens no file dialog, so the dialog count stays at 2.
    pick(0);
    AgnavCommands::instance().File_OpenFlight_Click();
    EXPECT_EQ(dialogs().size(), 2u) << "closing the chooser loads nothing";
}

TEST_F(SubItemCommands, AJobFolderSpelledOtherwiseOnDiskHoldsItsFlights)
{
    // The block names differ in case from the folders written below, and FIELD3 gets no folder at
    // all.
    loadBlocks({ "BLOCK1", "BLK2", "FIELD3" });
    // Before any log exists, the File menu offers no spray data.
    EXPECT_FALSE(fileMenuStates().sprayData);
    // Copied from Windows, and from a stick mounted with lower-case short names.
    writeLog(QStringLiteral("Block1"), QStringLiteral("N0612A01.T01"), pass(500000, 500800, 4800400, true));
    writeLog(QStringLiteral("blk2"), QStringLiteral("N0612B01.T01"), pass(501000, 501800, 4800400, true));
    EXPECT_TRUE(fileMenuStates().sprayData);
    EXPECT_TRUE(blockPopUpStates(blockAt(1), false).openFlight);
    EXPECT_FALSE(blockPopUpStates(blockAt(3), false).openFlight) << "no folder in any spelling";

    QStringList captions;
    pick(2, nullptr, &captions);
    queueDialogCancel();
    AgnavCommands::instance().File_OpenFlight_Click();
    EXPECT_EQ(captions, (QStringList { "BLOCK1.no1", "BLK2.no1" }));
    // The file dialog starts in the folder as spelled on disk, not as the block is named.
    EXPECT_EQ(dialogs().back().initDir, workDir() + "blk2/");
}

TEST_F(SubItemCommands, OfTwoSpellingsOfAJobFolderTheOneWithFlightsIsTheBlocks)
{
    // BLOCK1's exact spelling is an empty folder while Block1 holds a log. field2 is spelled
    // exactly, and Field2 beside it also holds a log.
    loadBlocks({ "BLOCK1", "field2" });
    // Jobs copied twice: the exact spelling empty, or both spellings with logs
    // (the exact one sorting last).
    QDir(workDir()).mkdir(QStringLiteral("BLOCK1"));
    for (const char* folder : { "Block1", "Field2", "field2" }) {
        writeLog(QLatin1String(folder), QStringLiteral("N0612A01.T01"), pass(500000, 500800, 4800400, true));
    }
    // The folder each block resolves to: Block1/ for BLOCK1, and for field2 the exact spelling,
    // even though Field2 sorts before it.
    const char* const expected[] = { "Block1/", "field2/" };
    for (int b = 1; b <= 2; ++b) {
        EXPECT_TRUE(blockPopUpStates(blockAt(b), false).openFlight) << b;
        queueDialogCancel();
        form().PopUp_OpenFlight_Click(b);
        EXPECT_EQ(dialogs().back().initDir, workDir() + QLatin1String(expected[b - 1]));
    }
    QStringList captions;
    pick(1, nullptr, &captions);
    queueDialogCancel();
    AgnavCommands::instance().File_OpenFlight_Click();
    // The chooser captions use the block names, whatever the folders are called.
    EXPECT_EQ(captions, (QStringList { "BLOCK1.no1", "field2.no1" }));
}

} // namespace
