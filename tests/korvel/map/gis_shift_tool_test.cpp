// The GIS shift tool: its steps and their limits, offsets kept to the
// decimetre, the metre offset in degrees on a latitude/longitude map, and
// the outline on the main window with its refusals.
#include "korvel/map/gis_shift_panel.h"
#include "korvel/map/gis_shift_tool.h"
#include "korvel/map/map_view.h"
#include "korvel/shell/selection_form.h"
#include "korvel/workspace/agnav_block.h"
#include "platform/line_control.h"
#include "platform/msg_box.h"
#include "tests/korvel/map/map_view_fixture.h"
#include "tests/support/default_locale.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// WGS-84 semi-major axis in metres and inverse flattening, the ellipsoid the degree tables below
// refer to.
const EllipsoidRecord kWgs84 { QStringLiteral("WGS-84"), 6378137.0, 298.257223563 };

// Vertices are read from index 1, as the outline test shows, so the triangle is (100,100),
// (200,100), (150,300); index 0 only holds a 0.
ShapeRecord triangle()
{
    ShapeRecord boundary;
    boundary.X = { 0, 100, 200, 150 };
    boundary.Y = { 0, 100, 100, 300 };
    return boundary;
}

class GisShift : public MapViewTest
{
protected:
    // Loads `count` triangles into memory, block b moved b x 1000 m east.
    void addBlocks(int count)
    {
        AgnavData& agnav = agnavData();
        // Blocks are numbered from 1, so the vector gets count + 1 entries and slot 0 stays
        // default.
        agnav.Blocks.resize(size_t(count) + 1);
        agnav.BlockCount = count;
        for (int b = 1; b <= count; ++b) {
            AGNAVBlock& block = agnav.Blocks[size_t(b)];
            block.Boundary = triangle();
            // Starting at 1 leaves the unused index 0 alone; block 1's vertex 1 moves to 1100 and
            // block 2's to 2100.
            for (size_t i = 1; i < block.Boundary.X.size(); ++i) {
                block.Boundary.X[i] += 1000.0 * b;
            }
            block.VertexCount = 3;
            block.Colour = 255;
            block.Thickness = 2;
        }
        // The blocks go straight into memory, so the loaded flags the shift tool looks at are set
        // here too.
        globals().AGNAVLoaded = true;
        globals().GISLoaded = true;
    }
    // The outline is drawn with the window's DigitizeLine array; index i is segment i.
    LineControl& outline(int i) { return form().DigitizeLine[i]; }
};

} // namespace

TEST(GisShiftTool, StepsArePowersOfTenWithinTheirLimits)
{
    // The step exponent is a power of ten in metres, from -1 for 0.1 m to 3 for 1000 m.
    const std::pair<int, const char*> steps[]
        = { { -1, "0.1m" }, { 0, "1m" }, { 2, "100m" }, { 3, "1000m" } };
    for (const auto& [exponent, text] : steps) {
        EXPECT_EQ(gisShiftStepText(exponent), QString::fromLatin1(text)) << exponent;
    }
    // Exponents outside -1..3 are clamped to the nearest end.
    EXPECT_EQ(gisShiftStepMetres(-5), 0.1) << "below the smallest step";
    EXPECT_EQ(gisShiftStepMetres(9), 1000.0) << "above the largest step";
}

TEST(GisShiftTool, DecimetreStepsAddUpExactlyAndEachAxisHasItsStep)
{
    GisShiftOffset offset;
    for (int i = 0; i < 3; ++i) {
        // Direction 2 adds the east-west step (third argument) to east. Summing 0.1 three times in
        // plain doubles gives 0.30000000000000004, so the exact EXPECT_EQ below needs the rounding
        // to decimetres.
        offset = shiftedOffset(offset, 2, 0.1, 10.0);
    }
    EXPECT_EQ(offset.east, 0.3) << "three 0.1 m steps east";
    EXPECT_EQ(offset.north, 0.0);
    // Traced from the results: direction 3 takes the east-west step off east (0.3 to 0.2), and
    // direction 4 takes the north-south step off north (0 to -10).
    offset = shiftedOffset(offset, 3, 0.1, 10.0);
    offset = shiftedOffset(offset, 4, 0.1, 10.0);
    EXPECT_EQ(offset.north, -10.0) << "south takes the north-south step";
    EXPECT_EQ(offset.east, 0.2);
    EXPECT_EQ(gisShiftOffsetText(offset.north), "-10 m");
    EXPECT_EQ(gisShiftOffsetText(offset.east), "0.2 m");
    // -0.04 rounds to zero at one decimal and shows with no minus sign.
    EXPECT_EQ(gisShiftOffsetText(-0.04), "0 m");
}

TEST(GisShiftTool, StepAndOffsetShowTheUsersDecimalSeparator)
{
    // Both texts follow the default locale, so switching it to German switches the separator in
    // both.
    const DefaultLocale german(QLocale(QLocale::German));
    EXPECT_EQ(gisShiftStepText(-1), "0,1m");
    EXPECT_EQ(gisShiftOffsetText(-0.3), "-0,3 m");
}

TEST(GisShiftTool, MetresBecomeDegreesAtTheBlocksLatitude)
{
    // One degree of latitude is 110 574 m at the equator and 111 660 m at
    // 80 degrees on WGS-84; a degree of longitude 111 319 m at the equator
    // and 55 800 m at 60 degrees (published meridian and parallel arc tables).
    struct Row
    {
        double latitude;
        double metresPerDegreeNorth;
        double metresPerDegreeEast;
    };
    const Row rows[]
        = { { 0.0, 110574.3, 111319.5 }, { 60.0, 111412.3, 55800.0 }, { -80.0, 111659.9, 19393.5 } };
    for (const Row& row : rows) {
        const MapPoint degrees = offsetInMapUnits({ 1000.0, 1000.0 }, false, row.latitude, kWgs84);
        // In degree mode the result is in degrees, so 1000 m divided by it gives metres per
        // degree. At 60 degrees 1000 m east is about 0.01792 degrees. South latitudes are handled
        // like north ones.
        EXPECT_NEAR(1000.0 / degrees.y, row.metresPerDegreeNorth, 1.0) << row.latitude;
        EXPECT_NEAR(1000.0 / degrees.x, row.metresPerDegreeEast, 1.0) << row.latitude;
    }
    // True selects UTM: the metres pass through unchanged at any latitude.
    const MapPoint metres = offsetInMapUnits({ 0.1, -2.5 }, true, 45.0, kWgs84);
    EXPECT_EQ(metres.x, 0.1);
    EXPECT_EQ(metres.y, -2.5);
    const MapPoint noEllipsoid = offsetInMapUnits({ 0.0, 1000.0 }, false, 0.0, EllipsoidRecord());
    EXPECT_NEAR(1000.0 / noEllipsoid.y, 110574.3, 1.0) << "no ellipsoid chosen counts as WGS-84";
}

TEST(GisShiftTool, OutlineOfATriangleClosesOnItsFirstVertex)
{
    // Shift (5, -1): segment 3 runs from vertex 3, (150,300) moved to (155,299), back to vertex 1,
    // (100,100) moved to (105,99).
    const std::vector<OutlineSegment> outline = shiftedOutline(triangle(), 3, { 5.0, -1.0 });
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[2].from.x, 155.0);
    EXPECT_EQ(outline[2].to.x, 105.0);
    EXPECT_EQ(outline[2].to.y, 99.0);
    EXPECT_TRUE(shiftedOutline(triangle(), 7, {}).size() == 3u) << "a count beyond the lists is bounded";
    // Middle of vertices 1..3: halfway between 100 and 300 is 200. Counting the 0 at index 0 would
    // give 150.
    EXPECT_EQ(boundaryMiddleY(triangle(), 3), 200.0);
}

TEST_F(GisShift, OneBlockOpensWithoutTheChooserAndButtonsMoveTheOutline)
{
    addBlocks(1);
    MainForm& window = form();
    MapView::instance().Tools_GIS_Shift_Click();
    ASSERT_TRUE(window.GISShiftPreviewShown());
    EXPECT_TRUE(modalForms().empty()) << "no chooser with one block";
    EXPECT_EQ(window.DigitizeLine.UBound(), 3);
    // Block 1 sits 1000 m east, so vertex 3 is at 1150 and the closing segment ends at vertex 1's
    // 1100.
    EXPECT_EQ(outline(3).X1(), 1150.0);
    EXPECT_EQ(outline(3).X2(), 1100.0) << "the third line closes the ring";
    // The outline takes the block's Thickness 2 and Colour 255 set in addBlocks.
    EXPECT_EQ(outline(1).BorderWidth(), 2);
    EXPECT_EQ(outline(1).BorderColor(), 255);

    GISShiftPanel& panel = MapView::instance().gisShiftPanel();
    panel.StepX->setValue(-1);
    EXPECT_EQ(panel.StepXLabel->text(), "0.1m");
    // Two steps east and one back west leave 0.1 m east, and the north offset and Y stay
    // unchanged.
    panel.ShiftButton[2].click();
    panel.ShiftButton[2].click();
    panel.ShiftButton[4].click();
    EXPECT_DOUBLE_EQ(outline(1).X1(), 1100.1) << "one 0.1 m step east";
    EXPECT_EQ(outline(1).Y1(), 100.0);
    EXPECT_EQ(panel.OffsetXLabel->text(), "0.1 m");
    EXPECT_EQ(panel.OffsetYLabel->text(), "0 m");
    EXPECT_EQ(agnavData().Blocks[1].Boundary.X[1], 1100.0) << "the block itself never moves";

    panel.ResetButton->click();
    EXPECT_EQ(outline(1).X1(), 1100.0);
    // Closing unloads the segments, leaving only index 0 of DigitizeLine.
    panel.CloseButton->click();
    EXPECT_FALSE(window.GISShiftPreviewShown());
    EXPECT_EQ(window.DigitizeLine.UBound(), 0);
}

TEST_F(GisShift, OnALatitudeLongitudeMapTheStepMovesByDegrees)
{
    addBlocks(1);
    AGNAVBlock& block = agnavData().Blocks[1];
    // Vertices 1..3 lie between 59.99 and 60.01, so the block's middle latitude is 60 and the
    // table's 60-degree row applies.
    block.Boundary.X = { 0, -80.0, -79.99, -80.0 };
    block.Boundary.Y = { 0, 59.99, 60.0, 60.01 };
    block.Ellipsoid = kWgs84;
    globals().UTMMode = false;
    form();
    MapView::instance().Tools_GIS_Shift_Click();
    MapView::instance().OnGISShiftChange(2); // 1 m east
    // (X1 + 80) is the east shift in degrees; times 55800 m per degree at 60 degrees it comes to 1
    // m.
    EXPECT_NEAR((outline(1).X1() + 80.0) * 55800.0, 1.0, 0.001);
    MapView::instance().OnGISShiftChange(1); // 1 m north
    EXPECT_NEAR((outline(1).Y1() - 59.99) * 111412.3, 1.0, 0.001);
}

TEST_F(GisShift, ShiftAndDigitizingRefuseEachOther)
{
    addBlocks(2);
    MainForm& window = form();
    // The one queued OK answers the refusal message the shift tool shows while a boundary is being
    // digitized.
    window.Tools_DigitizeBoundary_Click();
    queueMsgBoxAnswer(vbOK);
    MapView::instance().Tools_GIS_Shift_Click();
    EXPECT_FALSE(window.GISShiftPreviewShown()) << "refused while a boundary is digitized";
    window.Tools_DigitizeBoundary_Click();

    // No answer is queued here because this refusal shows no message.
    window.Tools_DigitizeGuidance->setChecked(true);
    MapView::instance().Tools_GIS_Shift_Click();
    EXPECT_FALSE(window.GISShiftPreviewShown()) << "nothing at all while guidance lines are created";
    window.Tools_DigitizeGuidance->setChecked(false);

    // Two blocks bring up the chooser; the handler picks block 2, whose vertex 1 is at 2100, and
    // accepts.
    onModal<SelectionForm>([](SelectionForm& chooser) {
        chooser.Selection = 2;
        chooser.accept();
    });
    MapView::instance().Tools_GIS_Shift_Click();
    ASSERT_TRUE(window.GISShiftPreviewShown());
    EXPECT_EQ(window.ShiftBlock, 2);
    EXPECT_EQ(outline(1).X1(), 2100.0);
    // With the preview open, each digitize command shows the refusal and is left unchecked.
    for (QAction* item : { window.Tools_DigitizeBoundary, window.Tools_DigitizeExclusion }) {
        queueMsgBoxAnswer(vbOK);
        item->trigger();
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
    }
    EXPECT_EQ(msgBoxes().back().prompt, "Please close the GIS Shift tool before digitizing.");
    EXPECT_EQ(window.DigitizeLine.UBound(), 3) << "the outline stays";
}
