/*
 * Tests CheckListForm, the floating copy of the main layer list. It opens when the main form's
 * Check1(1) is ticked and goes away when that is unticked or the list closes. Each test drives
 * both forms through the LayerCommandsTest fixture and checks that the floating list mirrors the
 * main list's rows, ticks, scroll bar and popup menus. They also check that its position is read
 * from and written to the "Settings" registry values. Closing queues the form's deletion, so tests
 * call settle before checking that existing() returns null.
 */
#include "tests/korvel/layers/layer_commands_fixture.h"

#include "korvel/georef/georef_form.h"
#include "korvel/layers/check_list_form.h"
#include "korvel/layers/layer_list.h"
#include "korvel/layers/layer_properties_form.h"
#include "korvel/shell/reg_settings.h"
#include "korvel/workspace/program_globals.h"
#include "platform/tool_bar.h"
#include "platform/vb_colors.h"
#include "tests/support/key_walk.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace {

class FloatingLayerList : public LayerCommandsTest
{
protected:
    // Ticking Check1(1) on the main form opens the list, and existing() then returns the open
    // instance; a null one fails the test.
    CheckListForm& open()
    {
        form().Check1[1].setChecked(true);
        CheckListForm* list = CheckListForm::existing();
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Runs the queued deferred deletions, so a closed list is really destroyed and existing()
    // returns null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Labels 1..count, with "(none)" for a missing index, so two lists can be compared even when
    // one of them lacks a row.
    static QStringList captions(const ControlArray<QLabel>& labels, int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i) {
            texts << (labels.exists(i) ? labels[i].text() : QStringLiteral("(none)"));
        }
        return texts;
    }
};

// Maps a display position through GISOrder to the layer record shown at that position.
GISLayer& layerAt(int position)
{
    LayerData& layers = layerData();
    return layers.GISLayers[size_t(layers.GISOrder[size_t(position)])];
}

} // namespace

// Stored values are 15 times the pixel position: a top of 300 gives 20 and 1500 gives 100. A left
// of 300 still gives 0, a top of -1500 is held at 0, and a left of 15000 (1000 pixels) puts the
// right side at the 1024-wide screen's edge. A left that is not a number, with a top beyond 16
// bits, drops both to 0. Each round closes the list by unticking Check1(1).
TEST_F(FloatingLayerList, OpensAtItsStoredPlaceByTheScreenEdgeRules)
{
    struct Row
    {
        const char* name;
        QString left;
        QString top;
        QPoint expected; // pixels; -1 for "the right or bottom edge"
    };
    const Row rows[] = {
        { "nothing stored", QString(), QString(), { 0, 0 } },
        { "near the left edge", "300", "300", { 0, 20 } },
        { "above the screen", "1500", "-1500", { 100, 0 } },
        { "off the right edge", "15000", "1500", { -1, 100 } },
        { "no number, beyond 16 bits", "abc", "99999", { 0, 0 } },
    };
    for (const Row& row : rows) {
        if (!row.left.isEmpty()) {
            SaveRegSetting("Settings", "CheckList.Left", row.left);
            SaveRegSetting("Settings", "CheckList.Top", row.top);
        }
        CheckListForm& list = open();
        const int right = 1024 - (list.width() + 6);
        EXPECT_EQ(list.x(), row.expected.x() < 0 ? right : row.expected.x()) << row.name;
        EXPECT_EQ(list.y(), row.expected.y()) << row.name;
        form().Check1[1].setChecked(false);
        settle();
        EXPECT_EQ(CheckListForm::existing(), nullptr);
    }
}

TEST_F(FloatingLayerList, ClosingKeepsItsPlaceAndReleasesTheToggle)
{
    CheckListForm& list = open();
    list.move(40, 60);
    // Closing unticks Check1(1) and saves the position multiplied by 15: 40 and 60 pixels become
    // 600 and 900, each written with a leading space.
    list.Form_KeyDown(27, 1); // Escape with Shift still closes
    settle();
    EXPECT_FALSE(form().Check1[1].isChecked());
    EXPECT_EQ(CheckListForm::existing(), nullptr);
    EXPECT_EQ(GetRegSetting("Settings", "CheckList.Left", ""), QStringLiteral(" 600"));
    EXPECT_EQ(GetRegSetting("Settings", "CheckList.Top", ""), QStringLiteral(" 900"));
}

TEST_F(FloatingLayerList, NeverSmallerThanTheMainList)
{
    // Even resized to 10 by 10, the list keeps at least half the main frame's width (counting 6
    // pixels beyond its own width) and a frame as tall as the main one.
    CheckListForm& list = open();
    list.resize(10, 10);
    EXPECT_GE(list.width() + 6, form().Frame1->width() / 2);
    EXPECT_GE(list.Frame1->height(), form().Frame1->height()) << "every row the main list shows fits";
}

TEST_F(FloatingLayerList, MirrorsTheMainListThroughLoadsAndDeletions)
{
    CheckListForm& list = open();
    // Label1 is the notice shown while no layer is loaded; it hides once layers are added.
    EXPECT_FALSE(list.Label1->isHidden()) << "No Files Loaded";
    addLayer(17);
    addLayer(18);
    addBlock();
    form().GISCheck[2].setChecked(false);
    form().RefreshChecklist(); // a tick in the main list reaches it at the next rebuild
    settle();
    EXPECT_TRUE(list.Label1->isHidden());
    EXPECT_EQ(captions(list.GISCheckLabel, 2), captions(form().GISCheckLabel, 2));
    EXPECT_EQ(list.GISCheck[2].isChecked(), false);
    EXPECT_EQ(list.GISCheck[1].pos(), form().GISCheck[1].pos());
    EXPECT_EQ(list.AGCheckLabel[1].text(), form().AGCheckLabel[1].text());
    EXPECT_FALSE(list.Line1->isHidden());

    // Ctrl + right click deletes at once, in both lists.
    list.GISCheckLabel_MouseDown(1, 2, 2, 0, 0);
    settle();
    // Deleting row 1 leaves one layer; the floating list drops its last row to match and relabels
    // row 1. MouseDown takes the index, then the button (2 is right) and the shift state.
    EXPECT_EQ(layerData().GISCount, 1);
    EXPECT_FALSE(list.GISCheck.exists(2)) << "the last row went with the main list's";
    EXPECT_EQ(list.GISCheckLabel[1].text(), form().GISCheckLabel[1].text());
    addLayer(19);
    EXPECT_EQ(captions(list.GISCheckLabel, 2), captions(form().GISCheckLabel, 2));

    list.GISCheckLabel_MouseDown(1, 2, 1, 0, 0); // Shift + right: nothing
    EXPECT_EQ(layerData().GISCount, 2);
    EXPECT_TRUE(popupMenus().empty());
}

// Tab comes to the scroll bar, whose keys bring the rows below the window
// into view; the floating list's bar scrolls the main list it shows.
TEST_F(FloatingLayerList, TheKeysReachEveryRowOfALongListInBothLists)
{
    for (int i = 1; i <= 22; ++i) {
        addLayer();
    }
    CheckListForm& floating = open();
    for (QWidget* window : { static_cast<QWidget*>(&form()), static_cast<QWidget*>(&floating) }) {
        form().ChecklistScroll->setValue(0);
        startWalkAt(*window, *window->findChild<QCheckBox*>("GISCheck(1)"));
        // Tabbing from the first row skips row 22, which lies below the window, and reaches the
        // scroll bar. PageDown moves it one step and End to the bottom, after which row 22 can be
        // tabbed to and unticked with Space. Both windows scroll the main form's ChecklistScroll.
        EXPECT_FALSE(tabTo("GISCheck(22)")) << window->objectName().toStdString();
        ASSERT_TRUE(tabTo("ChecklistScroll"));
        pressKey(Qt::Key_PageDown);
        EXPECT_EQ(form().ChecklistScroll->value(), 1);
        pressKey(Qt::Key_End);
        ASSERT_TRUE(tabTo("GISCheck(22)"));
        pressKey(Qt::Key_Space);
        EXPECT_FALSE(form().GISCheck[22].isChecked()) << "unticked by the keys alone";
        form().GISCheck[22].setChecked(true);
    }
}

TEST_F(FloatingLayerList, TicksGoToTheMainListAndTakeEffectWhenItClosesWithoutImmediateRedraw)
{
    // With ImmediateGraph off, unticking in the floating list only unticks the main list's row and
    // sets mapChanged. The layer's Visible flag changes once Check1(1) is unticked and the list
    // closes.
    addLayer();
    addLayer();
    globals().ImmediateGraph = false;
    form().Graph(true);
    CheckListForm& list = open();
    list.GISCheck[2].setChecked(false);
    EXPECT_FALSE(form().GISCheck[2].isChecked());
    EXPECT_TRUE(list.mapChanged());
    EXPECT_TRUE(layerData().GISLayers[2].Visible) << "not redrawn yet";
    form().Check1[1].setChecked(false);
    EXPECT_FALSE(layerData().GISLayers[2].Visible) << "redrawn on closing";
}

TEST_F(FloatingLayerList, ShapefileRowsUseTheMainMenuPreparedFromTheirOwnLayer)
{
    // The main list's label was clicked for layer 1 first. Right-clicking floating row 2 must
    // still rebuild the main SHP popup around layer 2's zone 33, and the queued Buffer choice
    // applies to layer 2 alone.
    addLayer(12);
    addLayer(33);
    LayerList::instance().GISCheckLabel_MouseDown(1, 2, 0, 0, 0); // the main list last showed layer 1
    CheckListForm& list = open();
    queuePopupChoice("PopUp_SHPBuffer");
    list.GISCheckLabel_MouseDown(2, 2, 0, 0, 0);
    EXPECT_EQ(form().PopUp_SHPZone->title(), QStringLiteral("Zone 33"));
    EXPECT_EQ(form().PopUp_SHPZoneNum[1].text(), QStringLiteral("31"));
    EXPECT_TRUE(layerAt(2).Buffer);
    EXPECT_FALSE(layerAt(1).Buffer);
    EXPECT_EQ(popupMenus().back().menuName, QStringLiteral("PopUpMenu_SHP"));
}

TEST_F(FloatingLayerList, DraggingARowReordersBothListsWithItsTick)
{
    // Dropping label 3 on row 1 moves the layer shown third to the top: GISOrder becomes 0,3,1,2
    // with slot 0 unused, and row 3's cleared tick moves to row 1.
    addLayer(11);
    addLayer(12);
    addLayer(13);
    form().GISCheck[3].setChecked(false);
    CheckListForm& list = open();

    list.GISCheckLabel_DragDrop(1, &list.GISCheckLabel[3], 0, 0);
    EXPECT_EQ(layerData().GISOrder, (std::vector<int> { 0, 3, 1, 2 }));
    EXPECT_FALSE(form().GISCheck[1].isChecked()) << "the tick moved with its layer";
    EXPECT_TRUE(form().GISCheck[3].isChecked());
    EXPECT_EQ(list.GISCheckLabel[1].text(), form().GISCheckLabel[1].text());

    // A label on itself, or of the other group, changes nothing.
    list.GISCheckLabel_DragDrop(2, &list.GISCheckLabel[2], 0, 0);
    list.GISCheckLabel_DragDrop(2, &form().GISCheckLabel[1], 0, 0);
    EXPECT_EQ(layerData().GISOrder, (std::vector<int> { 0, 3, 1, 2 }));
}

TEST_F(FloatingLayerList, BlockAndImageRowsUseItsOwnMenusWhoseItemsAreTheMainWindows)
{
    // Block and image rows open menus named on the floating list, and each chosen item acts on the
    // clicked row. Thickness 2 reaches only that block. The colour reaches the floating list's
    // swatch. Zoom re-enables toolbar button 4. Props opens a PropsForm owned by this list. Delete
    // removes one image from both lists. Georef opens on image 1, and CurrentImage is reset to 0
    // when it exits.
    addImage("a.bmp", true);
    addImage("b.bmp", true);
    addBlock("one.no1");
    const int block = addBlock("two.no1");
    CheckListForm& list = open();
    EXPECT_EQ(list.PopUp_DigitizeExclusion->text(), QStringLiteral("Digitize Exclusion Zones"));

    agnavData().Blocks[size_t(block)].Thickness = 4;
    queuePopupChoice("PopUp_AGNAVThickNum(2)");
    list.AGCheckLabel_MouseDown(block, 2, 0, 0, 0);
    EXPECT_EQ(popupMenus().back().menuName, QStringLiteral("PopUpMenu_AGNAV"));
    EXPECT_EQ(popupMenus().back().defaultItem, QStringLiteral("PopUp_OpenGuidance"));
    EXPECT_EQ(agnavData().Blocks[size_t(block)].Thickness, 2);
    EXPECT_EQ(agnavData().Blocks[1].Thickness, 1);

    queueColor(RGB(0, 128, 0));
    queuePopupChoice("PopUp_AGNAVColor");
    list.AGCheckLabel_MouseDown(block, 2, 0, 0, 0);
    EXPECT_EQ(list.AGColorBox[block].palette().color(QPalette::Window), QColor(0, 128, 0));

    form().Toolbar->setEnabled(4, false);
    queuePopupChoice("PopUp_AGNAVZoom");
    list.AGCheckLabel_MouseDown(block, 2, 0, 0, 0);
    EXPECT_TRUE(form().Toolbar->Enabled(4));

    onModal<PropsForm>([](PropsForm& props) {
        EXPECT_EQ(props.OwnerWindow, CheckListForm::existing()) << "it opens beside this list's row";
        EXPECT_EQ(props.Label2[1].text(), QStringLiteral("two.no1"));
        props.CancelButton->click();
    });
    queuePopupChoice("PopUp_AGNAVProps");
    list.AGCheckLabel_MouseDown(block, 2, 0, 0, 0);

    queuePopupChoice("PopUp_ImageDel");
    list.ImageCheckLabel_MouseDown(1, 2, 0, 0, 0);
    settle();
    ASSERT_EQ(layerData().ImageCount, 1);
    EXPECT_EQ(captions(list.ImageCheckLabel, 1), captions(form().ImageCheckLabel, 1));
    int opened = 0;
    onModal<GeoRefForm>([&](GeoRefForm& georef) {
        opened = georef.ImageIndex;
        georef.ExitButton_Click();
    });
    queuePopupChoice("PopUp_Georef");
    list.ImageCheckLabel_MouseDown(1, 2, 0, 0, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(form().CurrentImage, 0) << "reset when the window closes";
}
