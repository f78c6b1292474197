/*
 * Tests CommonDialog, which shows open, save, colour and folder dialogs from properties set
 * beforehand and reports the answers back through those properties. Most tests run against a
 * script: the queue functions line up answers, and dialogs() and msgBoxes() record each dialog and
 * message box shown. A dialog whose queued answer is missing or of another kind is cancelled and
 * reported through takeScriptFailures. Save with the overwrite prompt, and open with
 * file-must-exist, go through a message box and back to the dialog. RealCommonDialogTest switches
 * to the Qt dialogs and drives them from a zero-delay timer.
 */
#include "platform/common_dialog.h"
#include "platform/msg_box.h"
#include "tests/support/default_locale.h"
#include "tests/support/korvel_test.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

class CommonDialogTest : public KorvelTest
{
protected:
    // Creates an empty file in the work folder and returns its full path, so open and save tests
    // have a file that exists.
    QString touch(const QString& name)
    {
        QFile file(workDir() + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
};

TEST_F(CommonDialogTest, OpenRecordsTheSetUpAndReturnsTheFile)
{
    const QString path = touch("roads.shp");
    // The next open dialog takes the queued answer; the request records the settings made below.
    queueOpenFiles({ path });
    CommonDialog dialog;
    dialog.DialogTitle = "Open GIS Layer";
    dialog.Filter = "Shape Files (*.shp)|*.shp|All Files (*.*)|*.*";
    dialog.InitDir = workDir();
    dialog.Flags = cdlOFNExplorer | cdlOFNAllowMultiselect | cdlOFNHideReadOnly;
    dialog.CancelError = true;

    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(dialog.FileName, path);
    EXPECT_EQ(dialog.FileTitle, "roads.shp");
    // With one file chosen, even under multiselect, FileName is the full path, FileTitle is its
    // last part and FileNames is a list of one.
    EXPECT_EQ(dialog.FileNames(), QStringList { path });

    ASSERT_EQ(dialogs().size(), 1u);
    const CommonDialogRequest& shown = dialogs()[0];
    EXPECT_EQ(shown.kind, CommonDialogKind::Open);
    EXPECT_EQ(shown.title, "Open GIS Layer");
    EXPECT_EQ(shown.filter, dialog.Filter);
    // No FilterIndex was set, so the dialog starts on the first filter, counted from 1.
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_EQ(shown.initDir, workDir());
    // The request keeps the flags as the single number the three set constants make together.
    EXPECT_EQ(shown.flags, 0x80204);
}

TEST_F(CommonDialogTest, SeveralFilesComeAsFolderAndNamesSeparatedByNul)
{
    const QString a = touch("a.shp");
    const QString b = touch("b.e00");
    // The second argument is the filter the answer chose; it comes back as FilterIndex.
    queueOpenFiles({ a, b }, 2);
    CommonDialog dialog;
    dialog.Flags = cdlOFNAllowMultiselect;
    ASSERT_TRUE(dialog.ShowOpen());

    // workDir ends in a separator, but the folder part of a multiple selection has none.
    const QString folder = workDir().chopped(1);
    // Several files come back as the folder and then each name, joined by NUL characters;
    // FileNames rebuilds the full paths from that.
    EXPECT_EQ(dialog.FileName, folder + QChar(0) + "a.shp" + QChar(0) + "b.e00");
    EXPECT_EQ(dialog.FileNames(), (QStringList { a, b }));
    EXPECT_TRUE(dialog.FileTitle.isEmpty());
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST_F(CommonDialogTest, WithoutMultiselectOnlyTheFirstFileCounts)
{
    queueOpenFiles({ touch("a.shp"), touch("b.shp") });
    CommonDialog dialog;
    ASSERT_TRUE(dialog.ShowOpen());
    // Two files are answered, but Flags lacks multiselect, so only the first is kept.
    EXPECT_EQ(dialog.FileNames().size(), 1);
}

TEST_F(CommonDialogTest, CancelIsAResultAndLeavesThePropertiesAlone)
{
    // One cancel is for the open dialog and one for the colour dialog.
    queueDialogCancel();
    queueDialogCancel();
    CommonDialog dialog;
    dialog.FileName = "keep.shp";
    dialog.Color = 0x123456;
    dialog.CancelError = true;
    // Cancel returns false even with CancelError set. Cancelled() tells it apart from a failure,
    // and FileName and Color keep their values.
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.FileName, "keep.shp");
    EXPECT_FALSE(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, 0x123456);
}

TEST_F(CommonDialogTest, SaveAppendsTheDefaultExtensionOnlyToANameWithoutOne)
{
    queueSaveFile(workDir() + "block");
    queueSaveFile(workDir() + "block.txt");
    CommonDialog dialog;
    // The extension is given without a dot, and the result gains one.
    dialog.DefaultExt = "NO1";
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, workDir() + "block.NO1");
    EXPECT_EQ(dialog.FileTitle, "block.NO1");
    // A name that already has an extension keeps it, even when it differs from DefaultExt.
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, workDir() + "block.txt");
}

TEST_F(CommonDialogTest, OverwritePromptYesTakesTheFile)
{
    const QString existing = touch("map.bmp");
    queueSaveFile(existing);
    // The file exists and the prompt flag is set, so a message box asks first; its caption is the
    // dialog's title.
    queueMsgBoxAnswer(vbYes);
    CommonDialog dialog;
    dialog.DialogTitle = "Save main GIS image as...";
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, existing);
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.contains("already exists"));
    EXPECT_EQ(msgBoxes()[0].caption, "Save main GIS image as...");

    // Saving to a link whose file is missing creates the file it names.
    ASSERT_TRUE(QFile::link(workDir() + "missing.bmp", workDir() + "old.bmp"));
    queueSaveFile(workDir() + "old.bmp");
    queueMsgBoxAnswer(vbYes);
    // The link names a missing file, yet a second prompt is still shown for it.
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(msgBoxes().size(), 2u);
}

TEST_F(CommonDialogTest, OverwritePromptNoReturnsToTheDialog)
{
    const QString existing = touch("map.bmp");
    queueSaveFile(existing);
    // No sends the user back to a second save dialog, which starts on the refused name; the queued
    // cancel then ends it.
    queueMsgBoxAnswer(vbNo);
    queueDialogCancel();
    CommonDialog dialog;
    dialog.Flags = cdlOFNOverwritePrompt;
    EXPECT_FALSE(dialog.ShowSave());
    ASSERT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[1].fileName, existing);
}

TEST_F(CommonDialogTest, NoOverwritePromptWithoutTheFlagOrForANewFile)
{
    queueSaveFile(touch("map.bmp"));
    queueSaveFile(workDir() + "new.bmp");
    CommonDialog dialog;
    // The first save hits an existing file without the prompt flag, and the second a new file with
    // it; neither one asks.
    EXPECT_TRUE(dialog.ShowSave());
    dialog.Flags = cdlOFNOverwritePrompt;
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_TRUE(msgBoxes().empty());
}

TEST_F(CommonDialogTest, FileMustExistRefusesAMissingFile)
{
    // The named file is never created. With cdlOFNFileMustExist a message box reports it, OK
    // returns to the dialog, and the queued cancel ends it.
    queueOpenFiles({ workDir() + "missing.korvel" });
    queueMsgBoxAnswer(vbOK);
    queueDialogCancel();
    CommonDialog dialog;
    dialog.Flags = cdlOFNFileMustExist;
    EXPECT_FALSE(dialog.ShowOpen());
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.contains("File not found."));
}

TEST_F(CommonDialogTest, ColourAndFolderAnswers)
{
    queueColor(0x00FF00);
    queueFolder(workDir().chopped(1));
    CommonDialog dialog;
    dialog.Flags = cdlCCRGBInit | cdlCCFullOpen | cdlCCPreventFullOpen;
    // With cdlCCRGBInit the dialog starts on Color, which the request records as its starting
    // colour.
    dialog.Color = 0x0000FF;
    ASSERT_TRUE(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, 0x00FF00);
    EXPECT_EQ(dialogs()[0].color, 0x0000FF);
    // The request keeps the three colour flags as one number.
    EXPECT_EQ(dialogs()[0].flags, 7);

    ASSERT_TRUE(dialog.ShowFolder());
    // A folder answer comes back in FileName.
    EXPECT_EQ(dialog.FileName, workDir().chopped(1));
}

TEST_F(CommonDialogTest, AnswerForAnotherKindOfDialogFailsTheScript)
{
    queueColor(0);
    CommonDialog dialog;
    // The queued colour answer does not fit an open dialog, so the open dialog is cancelled rather
    // than given that answer.
    EXPECT_FALSE(dialog.ShowOpen());
    const QStringList failures = takeScriptFailures();
    ASSERT_EQ(failures.size(), 2); // the mismatch, and the colour nobody took
    EXPECT_TRUE(failures[0].contains("colour answer is queued"));
}

TEST_F(CommonDialogTest, UnexpectedDialogIsCancelledAndFailsTheScript)
{
    CommonDialog dialog;
    dialog.DialogTitle = "Open KORVEL Session";
    // With nothing queued, the dialog is cancelled, and the failure names it by its title.
    EXPECT_FALSE(dialog.ShowOpen());
    const QStringList failures = takeScriptFailures();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Open KORVEL Session"));
}

TEST_F(CommonDialogTest, FileNamesOfAHandWrittenMultipleSelection)
{
    CommonDialog dialog;
    // A hand-written value in the multiple-selection form is split the same way as one the dialog
    // returns.
    dialog.FileName = QString("/data") + QChar(0) + "N0001.T01" + QChar(0) + "N0002.T01";
    EXPECT_EQ(dialog.FileNames(), (QStringList { "/data/N0001.T01", "/data/N0002.T01" }));
    // With the root as the folder, no second separator is added: "/" and "x" give "/x".
    dialog.FileName = QString("/") + QChar(0) + "x";
    EXPECT_EQ(dialog.FileNames(), QStringList { "/x" });
    dialog.FileName.clear();
    // An empty FileName gives no names at all, not a list of one empty string.
    EXPECT_TRUE(dialog.FileNames().isEmpty());
}

TEST_F(CommonDialogTest, DefaultExtensionHelper)
{
    EXPECT_EQ(withDefaultExtension("/a/b", ".bmp"), "/a/b.bmp");
    // The dot in the folder name is not taken as the file's extension.
    EXPECT_EQ(withDefaultExtension("/a.d/b", "bmp"), "/a.d/b.bmp");
    EXPECT_EQ(withDefaultExtension("/a/b.x", "bmp"), "/a/b.x");
    // An empty extension leaves the name unchanged.
    EXPECT_EQ(withDefaultExtension("/a/b", ""), "/a/b");
}

// The real dialogs, driven from a timer.
class RealCommonDialogTest : public CommonDialogTest
{
protected:
    void SetUp() override
    {
        CommonDialogTest::SetUp();
        // From here on, the dialogs shown are the real Qt ones, answered by the timer in each
        // test.
        useRealDialogs();
    }
};

TEST_F(RealCommonDialogTest, OpenShowsTheFiltersAndReturnsTheSelectedFile)
{
    // An upper-case extension shows that the *.shp filter matches regardless of case.
    const QString path = touch("Roads.SHP");
    QStringList filters;
    QString title;
    // A zero-delay timer fires only once ShowOpen has entered the modal dialog's event loop, so
    // the active modal widget is the file dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        // Choosing the second Qt filter must come back as FilterIndex 2, counted from 1.
        dialog->selectNameFilter(filters.value(1));
        dialog->selectFile(path);
        // Calling accept through QDialog still reaches the file dialog's own override by virtual
        // dispatch.
        static_cast<QDialog*>(dialog)->accept();
    });
    CommonDialog dialog;
    dialog.DialogTitle = "Open GIS Layer";
    dialog.Filter = "Shape Files (*.shp)|*.shp|All Files (*.*)|*.*";
    dialog.InitDir = workDir();
    dialog.Flags = cdlOFNAllowMultiselect;
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, path);
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_EQ(title, "Open GIS Layer");
    // Each |-separated pair becomes one Qt filter. The description is kept whole, the pattern is
    // spelt in both cases letter by letter, and *.* widens to *.
    EXPECT_EQ(filters, (QStringList { "Shape Files (*.shp) (*.[sS][hH][pP])", "All Files (*.*) (*)" }));
}

TEST_F(RealCommonDialogTest, CancelledFileDialogIsAResult)
{
    // Closing the dialog instead of accepting it must read as a cancel, not an error.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    CommonDialog dialog;
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_TRUE(dialog.Cancelled());
}

TEST_F(RealCommonDialogTest, ColourDialogStartsOnTheColourAndReturnsTheChoice)
{
    QColor start;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        start = dialog->currentColor();
        dialog->setCurrentColor(QColor(255, 0, 0));
        static_cast<QDialog*>(dialog)->accept();
    });
    CommonDialog dialog;
    dialog.Flags = cdlCCRGBInit;
    dialog.Color = 0x800000; // blue
    ASSERT_TRUE(dialog.ShowColor());
    // Color keeps red in its lowest byte: 0x800000 is red 0, green 0 and blue 128, and the chosen
    // red 255 comes back as 0x0000FF.
    EXPECT_EQ(start, QColor(0, 0, 128));
    EXPECT_EQ(dialog.Color, 0x0000FF);
}

TEST_F(RealCommonDialogTest, FileListColumnsReadWholeWithinTheScreen)
{
    // German sizes, file types and dates are wider than the dialog's own
    // measure; flight logs of different days must still be told apart.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // 856 bytes, 98.5 KiB and 1.5 MiB, so the size column shows values of three different
    // magnitudes.
    const int sizes[] = { 856, 98 * 1024 + 500, 1536 * 1024 };
    for (int day = 0; day < 3; ++day) {
        // The names differ only in the digit after N061 (2, 3 and 4), so a column that cut them
        // short would make them look alike.
        QFile log(workDir() + QStringLiteral("N061%1A01.T01").arg(day + 2));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(sizes[day], 'x'));
    }
    QStringList cut;
    QRect shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QTreeView& list = *dialog->findChild<QTreeView*>();
        // Lists the text of each visible cell that is narrower than its delegate asks for, or that
        // ends past the viewport's right edge.
        const auto cutCells = [&list] {
            QStringList cells;
            const QModelIndex folder = list.rootIndex();
            // The option is set up as the view would set it for its own items, so the delegate's
            // size hint matches what it draws.
            QStyleOptionViewItem option;
            option.initFrom(list.viewport());
            const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize);
            option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(icon, icon);
            for (int row = 0; row < list.model()->rowCount(folder); ++row) {
                for (int column = 0; column < list.header()->count(); ++column) {
                    const QModelIndex cell = list.model()->index(row, column, folder);
                    const int need = list.itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                    const int right
                        = list.header()->sectionViewportPosition(column) + list.header()->sectionSize(column);
                    if (!list.header()->isSectionHidden(column)
                        && (need > list.header()->sectionSize(column) || right > list.viewport()->width())) {
                        cells << cell.data().toString();
                    }
                }
            }
            return cells;
        };
        // The list fills asynchronously, and its columns may be resized afterwards. Polling until
        // three rows show and none is cut waits for both, and the call below records whatever is
        // still cut when polling stops.
        waitUntil([&] { return list.model()->rowCount(list.rootIndex()) == 3 && cutCells().isEmpty(); });
        cut = cutCells();
        // The frame geometry, including the window borders, is what must fit within the screen's
        // available area.
        shown = dialog->frameGeometry();
        dialog->reject();
    });
    CommonDialog dialog;
    dialog.InitDir = workDir();
    // The timer rejects the dialog, so ShowOpen returns false; the checks are on what the timer
    // recorded.
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(cut, QStringList());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(shown)) << "leaves the screen";
}
