/*
 * Tests colour coding by attribute. AssignValueClasses gives each shape the colour of the first
 * class whose text matches its record's value in one field. applyColourCoding stores a coding
 * choice on a layer, recomputes its colours and sets Redraw only when the map changes. Colours and
 * ColourClasses both keep slot 0 apart: Colours[0] is the layer colour and Colours[k] belongs to
 * shape k. Field numbers are 1-based for AssignValueClasses and 0-based in a choice and in
 * distinctFieldValues.
 */
#include "korvel/layers/colour_coding.h"

#include "korvel/layers/value_classes.h"
#include "tests/support/default_locale.h"
#include "tests/support/korvel_test.h"

namespace {

// The low byte is red and the high byte blue, as Red and Blue show.
constexpr std::int32_t LayerColour = 0x00AA00;
constexpr std::int32_t Earlier = 0x777777;
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t Blue = 0xFF0000;
constexpr std::int32_t Yellow = 0x00FFFF;

const AttributeValue Null = std::monostate {};

AttributeValue text(const char* value)
{
    return QString::fromUtf8(value);
}

// A table whose second field holds these values (the first holds numbers,
// so the field number is seen to count).
AttributeTable tableOf(const std::vector<AttributeValue>& values)
{
    AttributeTable table;
    table.FieldCount = 2;
    table.FieldNames = { QString(), "ID", "CROP" };
    table.RecordCount = int(values.size());
    std::vector<AttributeValue> ids;
    for (std::size_t r = 0; r < values.size(); ++r) {
        // IDs are the record numbers 0, 1, 2, … stored as doubles; FieldNames keeps a blank slot
        // 0, as a read table has.
        ids.emplace_back(std::in_place_type<double>, double(r));
    }
    table.Values = { ids, values };
    return table;
}

GISLayer layerOf(int shapes)
{
    GISLayer layer;
    layer.Shapes.resize(shapes);
    layer.Colours = { LayerColour };
    // -1 is the CodingField that applyColourCoding leaves once coding is switched off.
    layer.CodingField = -1;
    return layer;
}

std::vector<ColourClass> classes(std::vector<ColourClass> rows)
{
    rows.insert(rows.begin(), ColourClass {}); // slot 0 is unused
    return rows;
}

using AssignValueClassesTest = KorvelTest;
using ApplyColourCodingTest = KorvelTest;

} // namespace

TEST_F(AssignValueClassesTest, EachShapeTakesTheColourOfItsRecordsClass)
{
    GISLayer layer = layerOf(4);
    layer.Colours = { LayerColour, Earlier, Earlier, Earlier, Earlier };
    layer.ColourClasses = classes({ { Yellow, "Null" }, { Red, "A" }, { Blue, "B" } });
    // The Null record takes the "Null" class and "B" takes Blue. Lower-case "b" matches no class,
    // so shape 3 keeps Earlier: matching is case-sensitive.
    AssignValueClasses(layer, 2, tableOf({ Null, text("B"), text("b"), text("A") }));
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, Yellow, Blue, Earlier, Red }))
        << "b matches no class and keeps its colour; the layer colour stays";
}

TEST_F(AssignValueClassesTest, NumbersMatchByTheirGeneralText)
{
    GISLayer layer = layerOf(3);
    layer.ColourClasses = classes({ { Red, "2.5" }, { Blue, "3.0" }, { Yellow, "3" } });
    // Numbers match by attributeValueText: 3.0 prints as "3", so it takes Yellow rather than the
    // "3.0" class, while the text "3.0" matches "3.0" exactly.
    AssignValueClasses(layer, 2, tableOf({ 2.5, 3.0, text("3.0") }));
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, Red, Yellow, Blue }));
}

// Parcel IDs of 16 digits differ only in their last digit and pi in its
// 16th: each value lists as a class of its own, with the user's separator,
// and every record finds its class again.
TEST_F(AssignValueClassesTest, EveryDigitOfANumberKeepsItsOwnClass)
{
    const DefaultLocale german(QLocale(QLocale::German));
    const AttributeTable table
        = tableOf({ 1208034500120003.0, 1208034500120001.0, 1208034500120002.0, 3.141592653589793 });
    const QStringList values = distinctFieldValues(table, 1).Values;
    // Numbers come sorted in ascending order with the German decimal comma. Each then finds its
    // own class: record 0 (…0003) is the fourth value and takes Earlier, and pi, the first, takes
    // Red.
    EXPECT_EQ(values,
        (QStringList { "3,141592653589793", "1208034500120001", "1208034500120002", "1208034500120003" }));
    GISLayer layer = layerOf(4);
    const std::int32_t colours[] = { Red, Blue, Yellow, Earlier };
    std::vector<ColourClass> rows;
    for (qsizetype i = 0; i < values.size() && i < 4; ++i) {
        rows.push_back({ colours[i], values[i] });
    }
    layer.ColourClasses = classes(rows);
    AssignValueClasses(layer, 2, table);
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, Earlier, Blue, Yellow, Red }));
}

TEST_F(AssignValueClassesTest, TheFirstOfTwoClassesWithOneTextWins)
{
    GISLayer layer = layerOf(1);
    layer.ColourClasses = classes({ { Red, "A" }, { Blue, "A" } });
    AssignValueClasses(layer, 2, tableOf({ text("A") }));
    // Classes are searched in order, so the second "A" class is never reached.
    EXPECT_EQ(layer.Colours[1], Red);
}

// New slots start in the layer colour, not black; shapes without a record
// take the layer colour even when coloured before.
TEST_F(AssignValueClassesTest, ShapesBeyondTheRecordsTakeTheLayerColour)
{
    GISLayer layer = layerOf(5);
    layer.Colours = { LayerColour, Earlier, Earlier, Earlier, Earlier };
    layer.ColourClasses = classes({ { Red, "A" } });
    // Shapes 1 and 2 have records: "A" takes Red and "Z" matches nothing, so it keeps Earlier.
    // Shapes 3 to 5 have no record and are reset to LayerColour. Colours grows from 5 to 6
    // entries, one per shape plus slot 0.
    AssignValueClasses(layer, 2, tableOf({ text("A"), text("Z") }));
    EXPECT_EQ(layer.Colours,
        (std::vector<std::int32_t> { LayerColour, Red, Earlier, LayerColour, LayerColour, LayerColour }));

    GISLayer fresh = layerOf(2);
    fresh.ColourClasses = classes({ { Red, "A" } });
    AssignValueClasses(fresh, 2, tableOf({ text("Z") }));
    EXPECT_EQ(fresh.Colours, (std::vector<std::int32_t> { LayerColour, LayerColour, LayerColour }));
}

TEST_F(AssignValueClassesTest, RecordsBeyondTheShapesAreIgnored)
{
    GISLayer layer = layerOf(2);
    layer.ColourClasses = classes({ { Red, "A" }, { Blue, "B" } });
    AssignValueClasses(layer, 2, tableOf({ text("A"), text("B"), text("A"), text("B") }));
    // Only the first 2 of the 4 records are used, and Colours stays at shapes plus one.
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, Red, Blue }));
}

TEST_F(AssignValueClassesTest, AFieldOutsideTheTableMatchesOnlyTheNullClass)
{
    GISLayer layer = layerOf(1);
    layer.ColourClasses = classes({ { Red, "A" } });
    // Field 7 lies outside a 2-field table, so each record's value is Null. With no "Null" class
    // here, shape 1 falls to LayerColour.
    AssignValueClasses(layer, 7, tableOf({ text("A") }));
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, LayerColour }));

    AssignValueClasses(99, 2, tableOf({ text("A") })); // no such layer: nothing happens
}

TEST_F(ApplyColourCodingTest, ChosenValuesBecomeTheLayersClasses)
{
    GISLayer layer = layerOf(3);
    const AttributeTable table = tableOf({ text("B"), Null, text("A") });
    ColourCodingChoice choice { true, true, 1, { { Yellow, "Null" }, { LayerColour, "A" }, { Blue, "B" } },
        true };
    // Field 1 of the choice is stored as CodingField 2. ColourCoding becomes -1, the three classes
    // go after slot 0, and the shapes take B→Blue, Null→Yellow and A→LayerColour.
    applyColourCoding(layer, choice, table);

    EXPECT_EQ(layer.ColourCoding, -1);
    EXPECT_EQ(layer.CodingField, 2);
    EXPECT_TRUE(layer.Redraw);
    ASSERT_EQ(colourClassCount(layer), 3);
    EXPECT_EQ(layer.ColourClasses[1].Value, "Null");
    EXPECT_EQ(layer.ColourClasses[3].Colour, Blue);
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour, Blue, Yellow, LayerColour }));

    // Opening again offers the stored colours for the same field.
    EXPECT_EQ(proposedValueColours(layer, 1, 3), (std::vector<std::int32_t> { Yellow, LayerColour, Blue }));

    // Accepted again unchanged: the map needs no redraw.
    layer.Redraw = false;
    choice.coloursChanged = false;
    // The same classes with coloursChanged false give the map nothing new, so Redraw stays false.
    applyColourCoding(layer, choice, table);
    EXPECT_FALSE(layer.Redraw);
    EXPECT_EQ(layer.ColourCoding, -1);
}

TEST_F(ApplyColourCodingTest, SwatchesAllInTheLayerColourSwitchCodingOff)
{
    GISLayer layer = layerOf(2);
    const AttributeTable table = tableOf({ text("A"), text("B") });
    applyColourCoding(layer, { true, true, 1, { { Red, "A" }, { Blue, "B" } }, true }, table);
    ASSERT_EQ(layer.ColourCoding, -1);
    layer.Redraw = false;

    // When every class colour equals the layer colour, coding is dropped: ColourCoding 0,
    // CodingField -1, no classes, and Colours back to the layer colour alone. Redraw is set
    // because coded colours were on the map.
    applyColourCoding(layer, { true, true, 1, { { LayerColour, "A" }, { LayerColour, "B" } }, false }, table);
    EXPECT_EQ(layer.ColourCoding, 0);
    EXPECT_EQ(layer.CodingField, -1);
    EXPECT_EQ(colourClassCount(layer), 0);
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { LayerColour }));
    EXPECT_TRUE(layer.Redraw) << "the coded colours must go from the map";

    layer.Redraw = false;
    // A choice whose second flag is false, on a layer that is not coded, keeps ColourCoding at 0
    // and asks for no redraw.
    applyColourCoding(layer, { true, false, 1, { { Red, "A" } }, true }, table);
    EXPECT_EQ(layer.ColourCoding, 0) << "None";
    EXPECT_FALSE(layer.Redraw) << "it was not coded";
}

// Accepting a new display name without opening "Colours >>" must not undo
// the coding only because the area's option still shows "None".
TEST_F(ApplyColourCodingTest, AnAreaNeverOpenedChangesNothing)
{
    GISLayer layer = layerOf(2);
    const AttributeTable table = tableOf({ text("A"), text("B") });
    applyColourCoding(layer, { true, true, 1, { { Red, "A" }, { Blue, "B" } }, true }, table);
    const std::vector<std::int32_t> coded = layer.Colours;
    layer.Redraw = false;

    // A default ColourCodingChoice with an empty table keeps the stored field, classes and
    // colours, and leaves Redraw false.
    applyColourCoding(layer, ColourCodingChoice {}, AttributeTable());
    EXPECT_EQ(layer.ColourCoding, -1);
    EXPECT_EQ(layer.CodingField, 2);
    EXPECT_EQ(colourClassCount(layer), 2);
    EXPECT_EQ(layer.Colours, coded);
    EXPECT_FALSE(layer.Redraw);
}
