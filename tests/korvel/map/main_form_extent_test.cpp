// The map's extent on the main window: the two phases of ApplyMapExtent, the
// typed and the zoomed extents, Previous Zoom, the boxes' checks and the
// reset of the map.
#include "korvel/map/extent_box_colours.h"
#include "korvel/map/map_view.h"
#include "korvel/shell/floating_windows.h"
#include "korvel/workspace/layer_records.h"
#include "korvel/workspace/map_state.h"
#include "korvel/workspace/program_globals.h"
#include "korvel/workspace/redraw_state.h"
#include "platform/line_control.h"
#include "platform/picture_box.h"
#include "platform/status_bar.h"
#include "platform/tool_bar.h"
#include "platform/vb_colors.h"
#include "tests/korvel/map/map_view_fixture.h"
#include "tests/support/default_locale.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MapExtentOnForm : public MapViewTest
{
protected:
    // Typing is set straight into the box; ApplyMapExtent or the LostFocus handlers, called by the
    // tests, read it.
    void type(QLineEdit* box, const QString& text) { box->setText(text); }
    // Text1 to Text4 hold west, south, east and north, as the refilled values in the tests below
    // show.
    QStringList boxes()
    {
        MainForm& window = form();
        return { window.Text1->text(), window.Text2->text(), window.Text3->text(), window.Text4->text() };
    }
};

// A zoom window that counts how often the main window brings it up to date.
class CountingZoomWindow final : public FloatingToolWindow
{
public:
    void show() override { }
    void unload() override { }
    QWidget* window() const override { return nullptr; }
    // Only the refresh is counted; the other overrides do nothing, so no real window is made.
    void refreshForm() override { ++refreshes; }
    int refreshes = 0;
};

// Locked boxes are disabled, and a desktop draws disabled text in a light
// grey that vanishes on their grey face; whatever the palette, locked or
// open, the text stands out by 4.5:1 and locked boxes still take no typing.
TEST_F(MapExtentOnForm, BoxesAreReadableLockedAndOpenOnEveryPalette)
{
    MainForm& window = form();
    struct Case
    {
        const char* name;
        QPalette palette;
    };
    // The dark palette's text is dimmed to grey on its generated dark base, short of 4.5:1 if the
    // boxes kept the palette's Text colour.
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
    dark.setColor(QPalette::HighlightedText, QColor(0x40, 0x40, 0x40));
    const Case cases[] = {
        { "the desktop's palette", window.palette() },
        { "a grey palette", QPalette(QColor(0xc0, 0xc0, 0xc0)) },
        { "a dark palette with dim text", dark },
    };
    for (const Case& c : cases) {
        window.setPalette(c.palette);
        for (const bool open : { true, false }) {
            window.ApplyMapExtent(); // each call turns the boxes over
            // After start-up the boxes are locked, so in each palette the first call opens them
            // and the second locks them, matching the loop order.
            ASSERT_EQ(mapState().ExtentEntryMode, open) << c.name;
            for (QLineEdit* box : { window.Text1, window.Text2, window.Text3, window.Text4 }) {
                const QPalette shown = box->palette();
                // Colours are read from the group the box is drawn with: Disabled while locked.
                const QPalette::ColorGroup group = box->isEnabled() ? QPalette::Active : QPalette::Disabled;
                EXPECT_EQ(box->isEnabled(), open) << c.name;
                EXPECT_GE(
                    contrastRatio(shown.color(group, QPalette::Text), shown.color(group, QPalette::Base)),
                    ReadableContrast)
                    << c.name << (open ? ", open: " : ", locked: ") << box->objectName().toStdString();
            }
        }
    }
}

TEST_F(MapExtentOnForm, LockedBoxesOpenFirstAndAreRefilledFromThePictureAfter)
{
    MainForm& window = form();
    // Scale gives the picture's top-left (100.5, 900) and bottom-right (1300.5, 0) corners.
    window.Picture1->Scale(100.5, 900, 1300.5, 0);
    const MapExtent before = layerData().LastExtent;
    EXPECT_FALSE(window.Text1->isEnabled()) << "locked after start-up";

    window.ApplyMapExtent();
    EXPECT_TRUE(mapState().ExtentEntryMode);
    EXPECT_TRUE(window.Text1->isEnabled());
    EXPECT_EQ(window.Picture1->ScaleLeft(), 100.5f) << "opening changes no view";

    // Leaving edit mode with nothing typed applies nothing and refills the boxes from the
    // picture's scale.
    window.ApplyMapExtent();
    EXPECT_FALSE(mapState().ExtentEntryMode);
    EXPECT_FALSE(mapState().ExtentEdited);
    EXPECT_FALSE(window.Text1->isEnabled());
    EXPECT_EQ(boxes(), (QStringList { "100.5", "0", "1300.5", "900" }))
        << "the picture's edges, as plain numbers";
    EXPECT_EQ(layerData().LastExtent.XMax, before.XMax) << "nothing was applied";
}

TEST_F(MapExtentOnForm, ATypedExtentIsWidenedToThePicturesShape)
{
    MainForm& window = form();
    window.ApplyMapExtent();
    type(window.Text1, "0");
    type(window.Text2, "0");
    type(window.Text3, "1000");
    type(window.Text4, "500");
    // 1000 by 500 is flatter than the picture's 404 by 303 pixels (4:3), so the height grows to
    // 750 about its middle 250, giving -125 to 625.
    window.ApplyMapExtent();
    EXPECT_EQ(boxes(), (QStringList { "0", "-125", "1000", "625" }));
    EXPECT_EQ(window.Picture1->ScaleLeft(), 0.0f);
    EXPECT_EQ(window.Picture1->ScaleTop(), 625.0f);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 1000.0f);
    EXPECT_EQ(window.Picture1->ScaleHeight(), -750.0f) << "north up";
    for (const LineControl* edge :
        { window.SelLineTop, window.SelLineBottom, window.SelLineLeft, window.SelLineRight }) {
        EXPECT_FALSE(edge->Visible());
    }
}

TEST_F(MapExtentOnForm, EqualRangesAreFittedLikeAnyOtherAndDrawnUnstretched)
{
    MainForm& window = form();
    // A square is narrower than 4:3, so its width grows to 10000 x 404 / 303, about 13333, while
    // the height stays.
    applyExtent(0, 0, 10000, 10000);
    PictureBox& picture = *window.Picture1;
    EXPECT_NEAR(picture.ScaleWidth(), 13333.0f, 1.0f);
    EXPECT_EQ(picture.ScaleHeight(), -10000.0f);
    EXPECT_NEAR(picture.ScaleWidth() / 404.0, -picture.ScaleHeight() / 303.0, 0.01) << "not stretched";
    // The same extent again gives the same view.
    applyExtent(picture.ScaleLeft(), picture.ScaleTop() + picture.ScaleHeight(),
        picture.ScaleLeft() + picture.ScaleWidth(), picture.ScaleTop());
    EXPECT_NEAR(picture.ScaleWidth(), 13333.0f, 1.0f);
    EXPECT_EQ(picture.ScaleHeight(), -10000.0f);
}

TEST_F(MapExtentOnForm, PreviousZoomGoesBackToTheViewBeforeTheChange)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    applyExtent(1000, 1000, 1400, 1300);
    // LastExtent keeps the view before the latest apply. Both extents are exactly 4:3, so neither
    // is widened.
    const MapExtent last = layerData().LastExtent;
    EXPECT_EQ(last.XMin, 0.0);
    EXPECT_EQ(last.YMin, 0.0);
    EXPECT_EQ(last.XMax, 4000.0);
    EXPECT_EQ(last.YMax, 3000.0);

    // Button 4 swaps the current view with LastExtent, so pressing it twice returns to 1000.
    MapView::instance().Toolbar_ButtonClick(4);
    EXPECT_EQ(window.Picture1->ScaleLeft(), 0.0f);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 4000.0f);
    EXPECT_EQ(layerData().LastExtent.XMin, 1000.0) << "and Previous Zoom goes forth again";
    MapView::instance().Toolbar_ButtonClick(4);
    EXPECT_EQ(window.Picture1->ScaleLeft(), 1000.0f);
}

TEST_F(MapExtentOnForm, BoxesThatHoldNoNumberStandForTheMapsEdge)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    window.ApplyMapExtent();
    // West holds no number, so it keeps the map's 0. South was refilled with 0, so 0..4000 by
    // 0..1500 is widened to a height of 3000.
    type(window.Text1, "west");
    type(window.Text4, "1500");
    window.ApplyMapExtent();
    EXPECT_EQ(window.Picture1->ScaleLeft(), 0.0f) << "the west edge stays where it was";
    EXPECT_EQ(window.Text1->text(), "0") << "and the box shows it";
    EXPECT_EQ(window.Picture1->ScaleHeight(), -3000.0f) << "0..4000 by 0..1500, widened to the picture";

    // A zero range is never applied: the boxes show the picture again.
    window.ApplyMapExtent();
    // With west also 0, east 0 gives no width.
    type(window.Text3, "0");
    window.ApplyMapExtent();
    EXPECT_EQ(window.Picture1->ScaleWidth(), 4000.0f);
    EXPECT_EQ(window.Text3->text(), "4000");
}

TEST_F(MapExtentOnForm, TheTypedExtentButtonOpensAndApplies)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    // Button 3's value is set before its click handler reads it: pressed opens the boxes and
    // disables GraphButton, and released applies them.
    window.Toolbar->setValue(3, 1);
    MapView::instance().Toolbar_ButtonClick(3);
    EXPECT_TRUE(window.Text1->isEnabled());
    EXPECT_FALSE(window.GraphButton->isEnabled());
    // 0..8000 by 0..3000 is flatter than 4:3, so the width of 8000 stays and the height grows.
    type(window.Text3, "8000");
    window.Toolbar->setValue(3, 0);
    MapView::instance().Toolbar_ButtonClick(3);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 8000.0f);
    EXPECT_TRUE(window.GraphButton->isEnabled());
    // After an apply, button 4 (Previous Zoom) is enabled.
    EXPECT_TRUE(window.Toolbar->Enabled(4));

    // While a boundary is being digitized the buttons only release button 3.
    window.Tools_DigitizeBoundary->setChecked(true);
    window.Toolbar->setValue(3, 1);
    MapView::instance().Toolbar_ButtonClick(4);
    EXPECT_EQ(window.Toolbar->Value(3), 0);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 8000.0f);
}

TEST_F(MapExtentOnForm, ZoomToLayersFitsTheTickedRowsOrKeepsTheBoxes)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    addTestLayer(3, { { { { 1000, 1000 }, { 2000, 1300 } } } }, 0);
    window.AddGISListEntry();
    addTestLayer(3, { { { { 5000, 5000 }, { 6000, 6000 } } } }, 0);
    window.AddGISListEntry();
    window.GISCheck[2].setChecked(false);

    // Arguments 0, 0 fit the ticked rows. Layer 1 is 1000 by 300, so the height is widened to 750
    // and the width stays 1000.
    window.ZoomToLayers(0, 0);
    EXPECT_EQ(window.Text1->text(), "1000") << "the ticked layer, without margin";
    EXPECT_EQ(window.Text3->text(), "2000");
    EXPECT_EQ(window.Picture1->ScaleWidth(), 1000.0f);

    window.GISCheck[1].setChecked(false);
    window.ZoomToLayers(0, 0);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 1000.0f) << "nothing ticked: the view stays";

    // Layer 2 spans 5000..6000 both ways. Widened to 4:3 it becomes 1333.3 wide about 5500, so
    // west is 4833.3, shown as 4833.
    window.ZoomToLayers(2, 1);
    EXPECT_EQ(window.Text2->text(), "5000") << "one layer by its list position, ticked or not";
    EXPECT_EQ(window.Text1->text(), "4833") << "a square widened to the picture";
}

TEST_F(MapExtentOnForm, ZoomToImagesTakesOnlyRowsThatCanBeDrawn)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    redrawState().Busy = true; // rows of images without files: no redraw meanwhile
    for (int i = 1; i <= 2; ++i) {
        const int index = appendImage();
        ImageLayer& image = layerData().Images[size_t(index)];
        image.Path = writeImage(QStringLiteral("photo%1.bmp").arg(i), QSize(4, 4), Qt::gray);
        image.Georeferenced = true;
        // Image 1 covers X 10000..12000 and, with Height -1500 from Y 50000, 48500..50000.
        image.X = i * 10000;
        image.Y = 50000;
        image.Width = 2000;
        image.Height = -1500;
        window.AddImageListEntry();
    }
    globals().ImageLoaded = true;
    redrawState().Busy = false;
    window.ImageCheck[2].setEnabled(false); // as in latitude/longitude mode, still ticked
    // Only image 1 counts, its row being the only one enabled. 2000 by 1500 is already 4:3, so the
    // boxes show its edges exactly.
    window.ZoomToImages();
    EXPECT_EQ(window.Text1->text(), "10000");
    EXPECT_EQ(window.Text2->text(), "48500");
    EXPECT_EQ(window.Text3->text(), "12000");
    EXPECT_EQ(window.Text4->text(), "50000");
}

TEST_F(MapExtentOnForm, TypedValuesThatWillNotDoAreReplacedByTheMapsEdge)
{
    MainForm& window = form();
    applyExtent(0, 0, 4000, 3000);
    type(window.Text3, "abc");
    // A value that is no number is replaced by the map's east edge, 4000.
    MapView::instance().Text3_LostFocus();
    EXPECT_EQ(window.Text3->text(), "4000");
    type(window.Text2, "-5");
    // The replacement is the map's south edge, which here is 0.
    MapView::instance().Text2_LostFocus();
    EXPECT_EQ(window.Text2->text(), "0") << "no negative metres in UTM mode";
    type(window.Text1, "123.5");
    MapView::instance().Text1_LostFocus();
    EXPECT_EQ(window.Text1->text(), "123.5") << "a good value stays as typed";

    // In degree mode -95 passes for the west box but not for the north box, which gets the map's
    // north edge of 3000.
    globals().UTMMode = false;
    type(window.Text1, "-95");
    MapView::instance().Text1_LostFocus();
    EXPECT_EQ(window.Text1->text(), "-95");
    type(window.Text4, "-95");
    MapView::instance().Text4_LostFocus();
    EXPECT_EQ(window.Text4->text(), "3000");
    EXPECT_TRUE(msgBoxes().empty()) << "silently";
}

// The boxes show the user's decimal separator however their text came: the
// picture's edges after a resize as after a zoom, and the edge put back for
// a value that will not do.
TEST_F(MapExtentOnForm, BoxesKeepTheUsersSeparatorWhenTheMapIsResized)
{
    const DefaultLocale german(QLocale(QLocale::German));
    MainForm& window = form();
    window.Picture1->Scale(100.5, 900.25, 1300.5, 0);
    const QRect place = window.Picture1->geometry();
    // Shrinking the picture's place by 40 by 30 pixels rescales it and rewrites the boxes. East
    // takes a new value, so only its separator is checked.
    MapView::instance().placeMapPicture(place.adjusted(0, 0, -40, -30));
    EXPECT_EQ(window.Text1->text(), "100,5");
    EXPECT_EQ(window.Text4->text(), "900,25");
    EXPECT_FALSE(window.Text3->text().contains(u'.')) << window.Text3->text().toStdString();

    window.ApplyMapExtent();
    type(window.Text1, "abc");
    MapView::instance().Text1_LostFocus();
    EXPECT_EQ(window.Text1->text(), "100,5");
}

TEST_F(MapExtentOnForm, TheZoomWindowIsBroughtUpToDateOnlyWhileItIsShown)
{
    MainForm& window = form();
    CountingZoomWindow zoom;
    setFloatingToolWindow(FloatingTool::Zoom, &zoom);
    applyExtent(0, 0, 4000, 3000);
    EXPECT_EQ(zoom.refreshes, 0);
    // Signals are blocked so ticking Check1[2] runs no handler; the tick alone is what the main
    // window reads as the zoom window being shown.
    window.Check1[2].blockSignals(true);
    window.Check1[2].setChecked(true);
    window.Check1[2].blockSignals(false);
    applyExtent(0, 0, 2000, 1500);
    EXPECT_EQ(zoom.refreshes, 1);
    // Unregistered so the stack object is not left behind after the test.
    setFloatingToolWindow(FloatingTool::Zoom, nullptr);
}

TEST_F(MapExtentOnForm, TheRulerSwitchClearsItsDistanceWhenTurnedOff)
{
    MainForm& window = form();
    window.Tools_Ruler_Click();
    EXPECT_TRUE(window.Tools_Ruler->isChecked());
    // Panel 6 stands in for a measured distance that turning the ruler off must clear.
    window.StatusBar1->setPanelText(6, QStringLiteral("1234 m"));
    window.RulerLine->setVisible(true);
    window.Tools_Ruler_Click();
    EXPECT_FALSE(window.Tools_Ruler->isChecked());
    EXPECT_TRUE(window.StatusBar1->panel(6).Text.isEmpty());
    EXPECT_FALSE(window.RulerLine->Visible());
}

TEST_F(MapExtentOnForm, ClearingTheMapTakesTheBoxesScaleButNeverAZeroWidth)
{
    MainForm& window = form();
    window.Picture1->PSet(10, 10, RGB(255, 0, 0));
    window.OptimizeLine.load(1);
    window.OptimizeLine.load(2);
    window.Tools_Optimize->setChecked(true);
    type(window.Text1, "0");
    type(window.Text2, "0");
    type(window.Text3, "10000");
    type(window.Text4, "10000");
    // Clearing takes the boxes' 0..10000 square as the scale as typed, without the 4:3 widening
    // that ApplyMapExtent does.
    window.ClearMapOverlays();
    EXPECT_EQ(window.Picture1->ScaleLeft(), 0.0f);
    EXPECT_EQ(window.Picture1->ScaleTop(), 10000.0f);
    EXPECT_EQ(window.Picture1->ScaleWidth(), 10000.0f);
    EXPECT_EQ(window.Picture1->ScaleHeight(), -10000.0f);
    EXPECT_EQ(window.OptimizeLine.Count(), 1) << "only the template stays";
    EXPECT_FALSE(window.Tools_Optimize->isChecked());
    // The red pixel is gone: the picture is cleared to white.
    EXPECT_EQ(window.Picture1->image().pixelColor(10, 10), QColor(255, 255, 255));

    // Zero width: the scale from the first clear stays.
    type(window.Text3, "0");
    window.ClearMapOverlays();
    EXPECT_EQ(window.Picture1->ScaleWidth(), 10000.0f) << "a view without width is not applied";
}

} // namespace
