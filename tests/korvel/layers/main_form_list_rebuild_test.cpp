/*
 * Checks how the main window's layer list is rebuilt from the loaded images, GIS layers and
 * blocks. Each test fills the layer data through the LayerListTest fixture's add helpers, then
 * calls form() to build the window and reads row positions, captions, enabled states and colours
 * off its control arrays. At the fixture's default size the rows stand 18 pixels apart from 18
 * down. A separator line sits between the GIS rows and the block rows, and each block's guidance,
 * exclusion and flight sub-rows follow under that block. Later tests tie the sub-row numbering to
 * Graph's redraw, the image rows to georeference and UTM mode, and the scroll bar to the screen
 * size.
 */
#include "korvel/workspace/program_globals.h"
#include "platform/tool_bar.h"
#include "platform/vb_colors.h"
#include "tests/korvel/layers/layer_list_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

using ListRebuild = LayerListTest;

// Reads the colour the label draws its caption in; used below for the row of an image without a
// georeference.
QColor captionColour(const QLabel& label)
{
    return label.palette().color(QPalette::WindowText);
}

// Trace of the expected grid: image row at 18, GIS rows at 36 and 54, separator at 74 (two pixels
// under the last GIS slot's bottom, 54 + 18), first block at 79. Its four sub-rows follow at 97 to
// 151, the second block at 169 and its flight at 187.
TEST_F(ListRebuild, RowsOfEveryKindStandOneRowApartWithTheSeparatorBeforeTheBlocks)
{
    addImage("photo.jpg", true);
    addLayer("fields.shp", RGB(0, 128, 0));
    addLayer("roads.shp", RGB(255, 0, 0));
    const int first = addBlock("north.no1");
    addGuidance(first);
    addExclusion(first, 1);
    addFlight(first, "N1.T01");
    addFlight(first, "N2.T01");
    const int second = addBlock("south.no1");
    addFlight(second, "N3.T01");
    MainForm& window = form();

    EXPECT_EQ(window.ImageCheck[1].y(), 18);
    EXPECT_EQ(window.GISCheck[1].y(), 36);
    EXPECT_EQ(window.GISCheck[2].y(), 54);
    // A GIS row's colour box shows the layer's colour as its window background; roads were added
    // in pure red.
    EXPECT_EQ(window.GISColorBox[2].palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(window.Line1->y(), 74);
    EXPECT_TRUE(window.Line1->isVisibleTo(window.Frame1));
    // 7 pixels lower than the plain grid, for the separator.
    EXPECT_EQ(window.AGCheck[1].y(), 54 + 7 + 18);
    // Check3 numbers sub-rows across all blocks in list order, so number 5 is the second block's
    // flight, one row under that block's 169.
    const int subTops[] = { 97, 115, 133, 151, 187 };
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(window.Check3[k].y(), subTops[k - 1]) << k;
    }
    EXPECT_EQ(window.AGCheck[2].y(), 79 + 5 * 18) << "five rows below the first block";
    // Flight rows show the flight name under a ../JOB/ prefix, while guidance and exclusion rows
    // take fixed captions; one exclusion gives the singular.
    EXPECT_EQ(captions(window.CheckLabel3),
        QStringList(
            { "Guidance Lines", "Exclusion Zone", "../JOB/N1.T01", "../JOB/N2.T01", "../JOB/N3.T01" }));
    EXPECT_EQ(window.CheckLabel3[1].x(), 76) << "sub-rows are indented";
    EXPECT_TRUE(window.Toolbar->Enabled(1));
}

// The frames under the list show and hide without a layout of the window;
// where the list keeps its height the separator must still stay under the
// last GIS row, not go back to its design place across the second row.
TEST_F(ListRebuild, TheSeparatorStaysUnderTheLastGisRowWhenASidePanelFrameShowsOrHides)
{
    addImage("photo.jpg", true);
    addLayer("fields.shp", RGB(0, 128, 0));
    addBlock("north.no1");
    MainForm& window = form();
    // The height is read first so the last check can confirm this run is the case where the list
    // keeps its height.
    const int listHeight = window.Frame1->height();
    for (QWidget* frame :
        { static_cast<QWidget*>(window.MetFrame), static_cast<QWidget*>(window.GuidanceFrame) }) {
        for (const bool shown : { true, false }) {
            frame->setVisible(shown);
            // With one image row at 18 and the GIS row at 36, the separator stays at 56 (36 + 18 +
            // 2), with Line2 one pixel below, through all four show and hide steps.
            EXPECT_EQ(window.Line1->y(), 56) << frame->objectName().toStdString() << " shown " << shown;
            EXPECT_EQ(window.Line2->y(), 57);
        }
    }
    EXPECT_EQ(window.Frame1->height(), listHeight) << "the case where the list keeps its height";
}

TEST_F(ListRebuild, SubRowNumbersTellTheRedrawWhichItemToShow)
{
    const int first = addBlock("north.no1");
    addGuidance(first);
    addFlight(first, "N1.T01");
    const int second = addBlock("south.no1");
    addExclusion(second, 2);
    addFlight(second, "N2.T01");
    MainForm& window = form();
    // Only blocks: the first block row sits where the first image row would.
    EXPECT_EQ(window.AGCheck[1].y(), 18);
    EXPECT_FALSE(window.Line1->isVisibleTo(window.Frame1));
    // Row 3 is the second block's exclusion, after block 1's guidance (1) and flight (2); a count
    // of 2 takes the plural caption.
    EXPECT_EQ(window.CheckLabel3[3].text(), "Exclusion Zones");

    window.Check3[1].setChecked(false); // block 1's guidance lines
    window.Check3[4].setChecked(false); // block 2's flight
    // Graph copies each sub-row's tick onto the item its number stands for; a shifted numbering
    // would hide north's flight or south's exclusion instead.
    window.Graph(true);
    const AGNAVBlock& north = blockAt(first);
    const AGNAVBlock& south = blockAt(second);
    EXPECT_FALSE(north.Guidance.Visible);
    EXPECT_TRUE(north.Flights[1].Visible);
    EXPECT_TRUE(south.ExclusionVisible);
    EXPECT_FALSE(south.Flights[1].Visible);
}

TEST_F(ListRebuild, ImagesShowOnlyWithAGeoReferenceAndInUtmMode)
{
    addImage("placed.jpg", true);
    addImage("loose.jpg", false);
    MainForm& window = form();
    EXPECT_TRUE(window.ImageCheck[1].isEnabled());
    EXPECT_FALSE(window.ImageCheck[2].isChecked());
    EXPECT_FALSE(window.ImageCheck[2].isEnabled());
    // The image without a georeference is left unticked and disabled, and its caption turns dark
    // red.
    EXPECT_EQ(captionColour(window.ImageCheckLabel[2]), QColor(128, 0, 0));
    EXPECT_EQ(window.ImageCheckLabel[1].toolTip(), "") << "the caption is the path";

    // Only RefreshChecklist runs after the mode change, so the rebuild must read UTMMode itself;
    // then even the georeferenced image is disabled.
    globals().UTMMode = false;
    window.RefreshChecklist();
    EXPECT_FALSE(window.ImageCheck[1].isEnabled());
    EXPECT_TRUE(window.ImageCheck[1].isChecked()) << "the tick is kept for the way back";
}

TEST_F(ListRebuild, ScrollingShowsTheLastRowWholeAtTheEnd)
{
    struct Screen
    {
        int width;
        int height;
        // With both frames shown, the list has less height, so fewer rows fit.
        bool panels; // the guidance and meteorology frames shown, the list shortened for them
        int rowHeight;
        int lastRowAtStart; // the last row inside the window at position 0
        // Scroll bar maximum, 30 rows less those that fit: 30 - 14 = 16, 30 - 17 = 13, 30 - 12 =
        // 18. At the end exactly as many rows show as at the start.
        int maximum;
    };
    const Screen screens[] = { { 800, 600, false, 16, 14, 16 }, { 1024, 768, false, 18, 17, 13 },
        { 800, 600, true, 16, 12, 18 } };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << (screen.panels ? " with panels" : ""));
        // Each screen starts from empty data and a released window, so form() builds the next
        // window at the size useScreen sets.
        resetLayerData();
        MainForm::release();
        settle();
        useScreen(screen.width, screen.height);
        for (int i = 1; i <= 30; ++i) {
            addLayer(QStringLiteral("layer%1.shp").arg(i), 0);
        }
        MainForm& window = form();
        window.GuidanceFrame->setVisible(screen.panels);
        window.MetFrame->setVisible(screen.panels);
        EXPECT_TRUE(window.ChecklistScroll->isVisibleTo(window.Frame1));
        EXPECT_EQ(window.ChecklistScroll->maximum(), screen.maximum);
        QList<int> expected;
        for (int i = 1; i <= screen.lastRowAtStart; ++i) {
            expected << i;
        }
        EXPECT_EQ(shownRows(window.GISCheck), expected);

        // At the maximum, row maximum + 1 takes the first slot, one row height from the top, as
        // row 1 does unscrolled.
        window.ChecklistScroll->setValue(screen.maximum);
        expected.clear();
        for (int i = screen.maximum + 1; i <= 30; ++i) {
            expected << i;
        }
        EXPECT_EQ(shownRows(window.GISCheck), expected);
        EXPECT_EQ(window.GISCheck[screen.maximum + 1].y(), screen.rowHeight);
        const int lastBottom
            = std::max(window.GISCheckLabel[30].geometry().bottom(), window.GISCheck[30].geometry().bottom());
        EXPECT_LT(lastBottom, window.Frame1->height() - 2)
            << "the last row shows whole, above the frame's border";
    }
}

} // namespace
