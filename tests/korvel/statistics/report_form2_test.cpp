// The "Application Report" dialog: what it shows from the settings, what
// OK stores, Cancel, Esc and the close box, the address boxes' rules and
// the choice of the printer.
#include "korvel/statistics/report_form2.h"

#include "korvel/shell/reg_settings.h"
#include "platform/printer.h"
#include "platform/show_modal.h"
#include "tests/support/key_walk.h"
#include "tests/support/korvel_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Helpers for driving the dialog without a real screen: reading stored settings, sending key and
// focus events straight to one box, and viewing a box as the edit type the tests use for it.
class ReportForm2Test : public KorvelTest
{
protected:
    // The scripted printer queues the tests fill in, with their current printer; the dialog's
    // printer list is built from these.
    ScriptedPrinters& printers() { return services().printers; }

    // "<missing>" as the default tells a key that was never written apart from one stored with an
    // empty text.
    static QString stored(const QString& section, const QString& name)
    {
        return GetRegSetting(section, name, QStringLiteral("<missing>"));
    }

    // Only a key press is sent, with no release, and it goes straight to the box. Return carries
    // the text "\r", as a real keyboard would send; other keys carry no text.
    static void type(QWidget& box, int key)
    {
        QKeyEvent press(
            QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(&box, &press);
    }

    // The box gets the focus event with a Tab reason, so its focus-in and focus-out handlers run
    // as they would on tabbing, without focus actually moving.
    static void focus(QWidget& box, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&box, &event);
    }

    // These casts rely on which box is which: in these tests index 2 of the company and client
    // boxes is used as a plain-text address box, and the other indexes as line edits.
    static QLineEdit& line(QWidget& box) { return static_cast<QLineEdit&>(box); }
    static QPlainTextEdit& address(QWidget& box) { return static_cast<QPlainTextEdit&>(box); }

    // Returns the first checked unit option from 0 to 2, or -1 when none is checked; 2 is L/ha.
    static int checkedUnits(ReportForm2& form)
    {
        for (int i = 0; i <= 2; ++i) {
            if (form.AppUnitsOption[i].isChecked()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(ReportForm2Test, WithNothingStoredItShowsTheDefaults)
{
    ReportForm2 form;
    EXPECT_EQ(form.windowTitle(), "Application Report");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(ReportForm2::boxText(form.CompanyText[i]), "");
        EXPECT_EQ(ReportForm2::boxText(form.ClientText[i]), "");
        EXPECT_EQ(form.ApplicationText[i].text(), "");
    }
    EXPECT_EQ(checkedUnits(form), 2) << "L/ha";
    EXPECT_TRUE(form.PrintGISCheck->isChecked());
    EXPECT_TRUE(form.GISColourOption[1].isChecked());
    EXPECT_TRUE(form.GISColourOption[1].isEnabled());
    EXPECT_TRUE(form.GISColourOption[2].isEnabled());
    // With no queues scripted, the printer list is empty and has no selection.
    EXPECT_EQ(form.PrinterCombo->count(), 0);
    EXPECT_EQ(form.PrinterCombo->currentIndex(), -1);
    EXPECT_FALSE(form.Cancelled);
    EXPECT_TRUE(form.OKButton->isDefault());
    // Focus starts on the first company box.
    EXPECT_EQ(form.focusWidget(), &form.CompanyText[1]);
}

TEST_F(ReportForm2Test, StoredValuesAreShownAndOddOnesTakeTheDefault)
{
    SaveRegSetting("CompanyInfo", "Name", "Tallgrass Aerial");
    SaveRegSetting("CompanyInfo", "Address", "12 Mill Road\r\nFredericton NB");
    SaveRegSetting("ClientInfo", "Fax", "555-0102");
    SaveRegSetting("ApplicationInfo", "SprayRate", "2.5");
    SaveRegSetting("ReportLayout", "Title", "Budworm");
    SaveRegSetting("ReportLayout", "Footer", "Page");
    ReportForm2 shown;
    EXPECT_EQ(ReportForm2::boxText(shown.CompanyText[1]), "Tallgrass Aerial");
    // boxText gives the address back with the "\r\n" breaks it was stored with, even though the
    // box holds it as two blocks.
    EXPECT_EQ(ReportForm2::boxText(shown.CompanyText[2]), "12 Mill Road\r\nFredericton NB");
    EXPECT_EQ(address(shown.CompanyText[2]).blockCount(), 2) << "two lines in the box";
    EXPECT_EQ(ReportForm2::boxText(shown.ClientText[4]), "555-0102");
    EXPECT_EQ(shown.ApplicationText[5].text(), "2.5");
    EXPECT_EQ(shown.LayoutText[1].text(), "Budworm");
    EXPECT_EQ(shown.LayoutText[2].text(), "Page");

    struct Row
    {
        QString units, printGIS, colour;
        int shownUnits;
        bool ticked, colourChosen;
    };
    // Of the values tried, Units "0" to "2" pick that option and anything else ("7", "x") falls
    // back to 2. Only PrintGIS "0" leaves the box unticked. Only GISColour "False" picks option 2.
    for (const Row& row : { Row { "0", "0", "False", 0, false, false },
             Row { "1", "1", "True", 1, true, true }, Row { "2", "0", "True", 2, false, true },
             Row { "7", "2", "maybe", 2, true, true }, Row { "x", "-1", "0", 2, true, true } }) {
        SCOPED_TRACE(
            row.units.toStdString() + " " + row.printGIS.toStdString() + " " + row.colour.toStdString());
        SaveRegSetting("ApplicationInfo", "Units", row.units);
        SaveRegSetting("ReportLayout", "PrintGIS", row.printGIS);
        SaveRegSetting("ReportLayout", "GISColour", row.colour);
        ReportForm2 form;
        EXPECT_EQ(checkedUnits(form), row.shownUnits);
        EXPECT_EQ(form.PrintGISCheck->isChecked(), row.ticked);
        EXPECT_EQ(form.GISColourOption[1].isChecked(), row.colourChosen);
        EXPECT_EQ(form.GISColourOption[2].isChecked(), !row.colourChosen);
        EXPECT_EQ(form.GISColourOption[1].isEnabled(), row.ticked) << "enabled exactly when ticked";
        EXPECT_EQ(form.GISColourOption[2].isEnabled(), row.ticked);
        // Flipping the tick after the dialog is built shows that the colour options follow later
        // changes, not just the first value.
        form.PrintGISCheck->setChecked(!row.ticked);
        EXPECT_EQ(form.GISColourOption[2].isEnabled(), !row.ticked) << "and again when it changes";
    }
}

TEST_F(ReportForm2Test, OKStoresWhatTheDialogShows)
{
    SaveRegSetting("CompanyInfo", "Fax", "555-0100");
    SaveRegSetting("ReportLayout", "Title", "Old title");
    onModal<ReportForm2>([](ReportForm2& form) {
        line(form.CompanyText[1]).setText("Tallgrass Aerial");
        ReportForm2::setBoxText(form.ClientText[2], "Box 9\r\nOromocto");
        line(form.CompanyText[4]).clear(); // the fax emptied
        form.ApplicationText[4].setText("1.5");
        form.AppUnitsOption[0].setChecked(true);
        form.LayoutText[1].clear();
        form.PrintGISCheck->setChecked(false);
        form.GISColourOption[2].setChecked(true);
        form.LayoutText[2].setText("Footnote");
        form.OKButton->click();
    });
    ReportForm2 form;
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    EXPECT_FALSE(form.Cancelled);
    EXPECT_EQ(stored("CompanyInfo", "Name"), "Tallgrass Aerial");
    EXPECT_EQ(stored("ClientInfo", "Address"), "Box 9\r\nOromocto");
    // With an empty default, this check passes both for a stored empty text and for a missing key.
    // It is the next dialog's empty fax box, where "555-0100" could show, that rules the old value
    // out.
    EXPECT_EQ(GetRegSetting("CompanyInfo", "Fax", ""), "") << "an emptied box stores the empty text";
    EXPECT_EQ(GetRegSetting("ReportLayout", "Title", ""), "");
    // ApplicationText[4] is stored as "ProductRate", while ApplicationText[5] reads "SprayRate",
    // as the earlier test shows.
    EXPECT_EQ(stored("ApplicationInfo", "ProductRate"), "1.5");
    // Unit option 0 is stored as "0", an unticked PrintGIS as "0", and colour option 2 as "False".
    EXPECT_EQ(stored("ApplicationInfo", "Units"), "0");
    EXPECT_EQ(stored("ReportLayout", "PrintGIS"), "0");
    EXPECT_EQ(stored("ReportLayout", "GISColour"), "False");
    EXPECT_EQ(stored("ReportLayout", "Footer"), "Footnote");
    ReportForm2 again;
    EXPECT_EQ(ReportForm2::boxText(again.CompanyText[4]), "") << "the next opening shows it empty";
}

// All three ways reject the dialog. Only Cancel and Esc set Cancelled; the close box rejects it
// without setting the flag.
TEST_F(ReportForm2Test, CancelEscapeAndTheCloseBoxStoreNothing)
{
    struct Row
    {
        const char* how;
        std::function<void(ReportForm2&)> close;
        bool cancelled;
    };
    const Row rows[] = {
        { "Cancel", [](ReportForm2& form) { form.CancelButton->click(); }, true },
        { "Esc", [](ReportForm2& form) { type(form.ApplicationText[2], Qt::Key_Escape); }, true },
        { "close box", [](ReportForm2& form) { form.close(); }, false },
    };
    // Two queues, so picking index 1 ("Office") would change the current printer from "Laser" if
    // the choice were applied.
    printers().setPrinters({ { "Laser", QPageSize::Letter, {} }, { "Office", QPageSize::A4, {} } }, "Laser");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // The action runs in the next ReportForm2 that ShowModal opens, editing a name and the
        // printer before closing.
        onModal<ReportForm2>([&row](ReportForm2& form) {
            line(form.CompanyText[1]).setText("Edited");
            form.PrinterCombo->setCurrentIndex(1);
            row.close(form);
        });
        ReportForm2 form;
        EXPECT_EQ(ShowModal(form), QDialog::Rejected);
        EXPECT_EQ(form.Cancelled, row.cancelled);
        // Even the edited company name leaves the key unwritten, so nothing at all is stored.
        EXPECT_EQ(stored("CompanyInfo", "Name"), "<missing>");
        EXPECT_EQ(currentPrinter().DeviceName(), "Laser") << "the printer stays";
    }
}

// Enter is taken only while the address has fewer than four lines. "" has one line and
// "a\r\nb\r\nc" has three, so Enter adds a line. "a\r\nb\r\nc\r\nd" and "\r\n\r\n\r\n" each have
// four, so it is refused.
TEST_F(ReportForm2Test, AnAddressTakesFourLinesAsTyped)
{
    ReportForm2 form;
    QPlainTextEdit& box = address(form.CompanyText[2]);
    struct Row
    {
        QString text;
        bool enterTaken;
    };
    for (const Row& row : { Row { "", true }, Row { "a\r\nb\r\nc", true }, Row { "a\r\nb\r\nc\r\nd", false },
             Row { "\r\n\r\n\r\n", false } }) {
        ReportForm2::setBoxText(box, row.text);
        // With the caret at the end, a taken Enter adds a line break, which changes the text.
        box.moveCursor(QTextCursor::End);
        type(box, Qt::Key_Return);
        // The text differs from what was set exactly when the box accepted the Enter.
        EXPECT_EQ(ReportForm2::boxText(box) != row.text, row.enterTaken) << row.text.toStdString();
    }
}

TEST_F(ReportForm2Test, LeavingAnAddressDropsTrailingLineBreaks)
{
    ReportForm2 form;
    QPlainTextEdit& box = address(form.ClientText[2]);
    struct Row
    {
        QString typed;
        QString kept;
    };
    for (const Row& row : { Row { "a\r\nb\r\n\r\n", "a\r\nb" }, Row { "\r\n\r\n", "" },
             Row { "a\r\n\r\nb", "a\r\n\r\nb" }, Row { "a", "a" } }) {
        // While an address box has focus, OK is not the default button, so Enter stays in the box.
        focus(box, QEvent::FocusIn);
        EXPECT_FALSE(form.OKButton->isDefault()) << "Enter makes a new line, not OK";
        ReportForm2::setBoxText(box, row.typed);
        box.moveCursor(QTextCursor::End);
        // On leaving, only trailing breaks are dropped: "a\r\n\r\nb" keeps its inner blank line
        // and "\r\n\r\n" becomes empty. The caret goes to the start and OK becomes the default
        // again.
        focus(box, QEvent::FocusOut);
        EXPECT_EQ(ReportForm2::boxText(box), row.kept);
        EXPECT_EQ(box.textCursor().position(), 0) << "the caret at the start";
        EXPECT_TRUE(form.OKButton->isDefault());
    }
    // Other boxes select their text and change nothing on leaving.
    QLineEdit& phone = line(form.ClientText[3]);
    // The trailing break given to a line box shows that the trimming belongs to the address boxes
    // alone.
    phone.setText("555-0103\r\n");
    focus(phone, QEvent::FocusIn);
    EXPECT_EQ(phone.selectedText(), phone.text());
    focus(phone, QEvent::FocusOut);
    EXPECT_EQ(phone.text(), "555-0103\r\n");
}

TEST_F(ReportForm2Test, ThePrinterList)
{
    // Three queues with "Plotter", the last one, as the current printer.
    printers().setPrinters({ { "Laser", QPageSize::Letter, {} }, { "Office", QPageSize::A4, {} },
                               { "Plotter", QPageSize::A3, {} } },
        "Plotter");
    {
        ReportForm2 form;
        ASSERT_EQ(form.PrinterCombo->count(), 3);
        EXPECT_EQ(form.PrinterCombo->itemText(0), "Laser");
        EXPECT_EQ(form.PrinterCombo->currentIndex(), 2) << "the current printer, third in the list";
        Printer* before = &currentPrinter();
        // OK's handler is called directly, with no modal dialog, so the stored choice can be
        // checked as soon as it returns.
        form.OKButton_Click();
        // The same Printer object, not just one with an equal name.
        EXPECT_EQ(&currentPrinter(), before) << "OK without touching the list keeps that printer";
    }
    {
        ReportForm2 form;
        form.PrinterCombo->setCurrentIndex(1);
        form.OKButton_Click();
        EXPECT_EQ(currentPrinter().DeviceName(), "Office");
        // 11906 twips is the 210 mm width of A4, the paper of the "Office" queue.
        EXPECT_EQ(currentPrinter().Width(), 11906);
    }
    // A current printer whose name is not among the scripted queues.
    setCurrentPrinter("Gone");
    {
        ReportForm2 form;
        EXPECT_EQ(form.PrinterCombo->currentIndex(), -1) << "a current printer not listed selects nothing";
        form.OKButton_Click();
        EXPECT_EQ(currentPrinter().DeviceName(), "Gone") << "and OK keeps it";
    }
}

TEST_F(ReportForm2Test, WithNoPrinterOKKeepsThePdfFile)
{
    // No queues are scripted here, so the current printer writes to the PDF file.
    currentPrinter().setPaperSize(QPageSize::Letter);
    ReportForm2 form;
    form.OKButton_Click();
    EXPECT_TRUE(currentPrinter().printsToPdfFile());
    EXPECT_EQ(currentPrinter().PaperSize(), QPageSize::Letter) << "the same target, as it was";
}

} // namespace

// The units are one Tab stop, at the chosen unit (L/ha unless stored).
TEST_F(ReportForm2Test, TabComesToTheUnitsAtTheChosenOne)
{
    ReportForm2 form;
    startWalkAt(form, form.ApplicationText[5]);
    // From the rate box, one Tab lands on option 2, the checked one. The next Tab leaves the units
    // for the title box, passing over options 0 and 1.
    EXPECT_EQ(walk(2), QStringList({ "AppUnitsOption(2)", "LayoutText(1)" }));
}
