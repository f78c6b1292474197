/*
 * Checks the met graph axes against Kitoon and tower files built in memory. It covers
 * metTimeAxis's span, tick interval, tick count, width, title and captions, metRecordX's record
 * positions, and the speed and temperature value axes. Each test builds text, reads it with
 * readKitoonFile or readTowerFile, then calls an axis function on the read file. The fixture's
 * kitoon helper writes one record line per moment with shared speed and temperatures. axisOf
 * reports a failed read before building the time axis from the file and its start seconds, and
 * captions gathers the labelled ticks' captions in order.
 */
#include "korvel/met/met_graph_axes.h"

#include "korvel/met/met_file_reader.h"
#include "platform/vb_numbers.h"
#include "tests/support/korvel_test.h"

#include <algorithm>

namespace {

// Appends the degree sign to a Latin-1 text, since the temperature axis captions end with it.
QString degrees(const char* text)
{
    return QString::fromLatin1(text) + QChar(0xB0);
}

class MetGraphAxes : public KorvelTest
{
protected:
    // A Kitoon file of records at the given "MMDDYY,H,M,S" moments, all
    // with the given speed and temperatures.
    static MetFileRead kitoon(const std::vector<const char*>& moments, float speed = 2.0f, float air = 60.0f,
        float ground = 60.0f)
    {
        QByteArray text;
        for (const char* moment : moments) {
            // Every line is the moment, a constant 90, then speed, air and ground temperature, so
            // only the moments differ from record to record.
            text += QByteArray(moment) + QStringLiteral(",90,%1,%2,%3\n").arg(speed).arg(air).arg(ground).toLatin1();
        }
        return readKitoonFile(text);
    }

    static TimeAxis axisOf(const MetFileRead& read)
    {
        // This is EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function
        // that returns a value; a failed read is reported with its error and the axis is still
        // built from whatever read.file holds.
        EXPECT_TRUE(read.ok) << read.error.toStdString();
        return metTimeAxis(read.file, read.startSeconds);
    }

    // Ticks whose labelled flag is false, the extra grid ticks, are skipped, so the list holds
    // only the captions drawn under the axis.
    static QStringList captions(const TimeAxis& axis)
    {
        QStringList texts;
        for (const TimeTick& tick : axis.ticks) {
            if (tick.labelled) {
                texts << tick.caption;
            }
        }
        return texts;
    }
};

// One recording and the time axis expected for it: span and tick in minutes, width in seconds
// (1200 for 20 minutes), and labels only for labelled ticks.
struct SpanCase
{
    const char* name;
    std::vector<const char*> moments;
    int span;
    int tick;
    int count;
    double width;
    const char* title;
    QStringList labels;
};

class MetTimeAxis : public MetGraphAxes, public ::testing::WithParamInterface<SpanCase>
{
};

TEST_P(MetTimeAxis, TicksFollowTheLengthOfTheRecording)
{
    const SpanCase& c = GetParam();
    const TimeAxis axis = axisOf(kitoon(c.moments));
    EXPECT_EQ(axis.spanMinutes, c.span);
    EXPECT_EQ(axis.tickMinutes, c.tick);
    EXPECT_EQ(axis.tickCount, c.count);
    EXPECT_DOUBLE_EQ(axis.scaleWidth, c.width);
    EXPECT_EQ(axis.title, c.title);
    EXPECT_EQ(captions(axis), c.labels);
    // Every tick, labelled or not, must lie between the first record at 0 and the last at
    // scaleWidth.
    for (const TimeTick& tick : axis.ticks) {
        EXPECT_GE(tick.x, 0.0);
        EXPECT_LE(tick.x, axis.scaleWidth) << "no tick past the last record";
    }
}

// Each case's name becomes the suffix of its test name through the final lambda.
INSTANTIATE_TEST_SUITE_P(Recordings, MetTimeAxis,
    ::testing::Values(
        // A fifth of 20 minutes rounds to no interval at all: 15 is the least.
        SpanCase { "TwentyMinutes", { "71599,9,5,30", "71599,9,25,30" }, 20, 15, 2, 1200.0, "Time Of Day", { "9:15" } },
        SpanCase { "OneHour", { "71599,9,0,0", "71599,10,0,0" }, 60, 15, 5, 3600.0, "Time Of Day",
            { "9:00", "9:15", "9:30", "9:45", "10:00" } },
        // 240 / 5 = 48 minutes, rounded to 45.
        SpanCase { "FourHours", { "71599,9,5,30", "71599,13,5,30" }, 240, 45, 6, 14400.0, "Time Of Day",
            { "9:45", "10:30", "11:15", "12:00", "12:45" } },
        SpanCase { "ThreeDays", { "71599,9,0,0", "71899,9,0,0" }, 4320, 1440, 3, 259200.0, "Julian Day",
            { "16", "17", "18" } },
        // One record still spans a minute and gets its tick when it starts on one.
        SpanCase { "OneRecord", { "71599,9,0,0" }, 0, 15, 1, 60.0, "Time Of Day", { "9:00" } },
        SpanCase { "OneTimeTwice", { "71599,9,5,30", "71599,9,5,30" }, 0, 15, 1, 60.0, "Time Of Day", {} },
        // An hour across midnight is an hour, labelled with the time of day.
        SpanCase { "AcrossMidnight", { "71599,23,30,0", "71699,0,30,0" }, 60, 15, 5, 3600.0, "Time Of Day",
            { "23:30", "23:45", "0:00", "0:15", "0:30" } },
        SpanCase { "DaysAcrossTheMonthEnd", { "73099,12,0,0", "80299,12,0,0" }, 4320, 1440, 3, 259200.0,
            "Julian Day", { "31", "1", "2" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetGraphAxes, FirstTickIsTheNextWholeMultipleOfTheInterval)
{
    // 9:05:30 is minute 545.5; the next quarter hour is 9:15, 570 s later.
    const TimeAxis axis = axisOf(kitoon({ "71599,9,5,30", "71599,10,5,30" }));
    // 9:15 is minute 555, and its x is (555 − 545.5) × 60 = 570 seconds after the first record.
    EXPECT_DOUBLE_EQ(axis.firstTickMinute, 555.0);
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_DOUBLE_EQ(axis.ticks.front().x, 570.0);
    EXPECT_TRUE(axis.ticks.front().gridLine);

    // On the hour, the first tick falls on the first record at x 0, where the axis edge itself is
    // drawn.
    const TimeAxis onTheHour = axisOf(kitoon({ "71599,9,0,0", "71599,10,0,0" }));
    ASSERT_FALSE(onTheHour.ticks.empty());
    EXPECT_DOUBLE_EQ(onTheHour.ticks.front().x, 0.0);
    EXPECT_FALSE(onTheHour.ticks.front().gridLine) << "no grid line on the left edge";
    EXPECT_EQ(onTheHour.ticks.front().caption, "9:00");
}

TEST_F(MetGraphAxes, ManyDaysLabelEverySecondTick)
{
    // 1 to 22 July is 21 days; the expectations give 10 labelled ticks, days 2 to 20, and 10
    // unlabelled ones between them.
    const TimeAxis axis = axisOf(kitoon({ "70199,9,0,0", "72299,9,0,0" }));
    EXPECT_EQ(axis.tickStep, 2);
    EXPECT_EQ(axis.tickCount, 10);
    EXPECT_EQ(captions(axis).size(), 10);
    EXPECT_EQ(captions(axis).front(), "2");
    EXPECT_EQ(captions(axis).back(), "20");
    const auto unlabelled = std::count_if(axis.ticks.begin(), axis.ticks.end(), [](const TimeTick& t) { return !t.labelled; });
    EXPECT_EQ(unlabelled, 10) << "a grid line half-way after every label";
}

TEST_F(MetGraphAxes, RecordsStandAtTheirSecondsSinceTheStart)
{
    // 23:59:00 on 31 July to 0:01:05 on 1 August is 60 + 65 = 125 seconds; record numbers start at
    // 1.
    const MetFileRead read = kitoon({ "73199,23,59,0", "80199,0,1,5" });
    ASSERT_TRUE(read.ok);
    EXPECT_DOUBLE_EQ(metRecordX(read.file, 1, read.startSeconds), 0.0);
    EXPECT_DOUBLE_EQ(metRecordX(read.file, 2, read.startSeconds), 125.0) << "the month ends in between";
}

// One largest wind speed and the axis expected for it: the top, the grid step and every level's
// caption from the bottom up.
struct SpeedCase
{
    const char* name;
    float largest;
    double top;
    double step;
    QStringList captions;
};

class MetSpeedAxis : public MetGraphAxes, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(MetSpeedAxis, PutsTheLargestSpeedAtFourFifths)
{
    const SpeedCase& c = GetParam();
    // A single record carries the speed; the temperatures keep the helper's defaults.
    const MetFileRead read = kitoon({ "71599,9,0,0" }, c.largest);
    ASSERT_TRUE(read.ok);
    const ValueAxis axis = metWindSpeedAxis(read.file);
    EXPECT_DOUBLE_EQ(axis.top, c.top);
    // The height is the top negated, so top plus height is 0, the bottom of the speed axis.
    EXPECT_DOUBLE_EQ(axis.height, -c.top);
    EXPECT_DOUBLE_EQ(axis.gridStep, c.step);
    QStringList texts;
    for (const AxisLevel& level : axis.levels) {
        texts << level.caption;
    }
    EXPECT_EQ(texts, c.captions);
    // The bottom level, 0, draws no grid line over the axis edge.
    EXPECT_FALSE(axis.levels.front().gridLine);
}

// 20 m/s puts the top at 25, where 20 sits four fifths of the way up; only the top caption carries
// the unit.
INSTANTIATE_TEST_SUITE_P(Speeds, MetSpeedAxis,
    ::testing::Values(SpeedCase { "Twenty", 20.0f, 25.0, 6.0, { "0", " 6", " 12", " 18", " 24m/s" } },
        // Up to 4 the axis stays at 0 to 5 with a line every unit.
        SpeedCase { "Calm", 0.0f, 5.0, 1.0, { "0", " 1", " 2", " 3", " 4", " 5m/s" } },
        SpeedCase { "Three", 3.0f, 5.0, 1.0, { "0", " 1", " 2", " 3", " 4", " 5m/s" } },
        SpeedCase { "RoundsToTheNearest", 7.6f, 10.0, 2.0, { "0", " 2", " 4", " 6", " 8", " 10m/s" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Each case is a single record with the given air and ground temperatures, and both must fall
// inside the axis.
TEST_F(MetGraphAxes, TemperatureAxisHoldsEveryValue)
{
    struct Case
    {
        const char* name;
        float air;
        float ground;
        double top;
        double bottom;
    } cases[] = {
        // 10 to 20: top Int(20 + 1 + 2); the coldest value a degree above the bottom.
        { "TenToTwenty", 10.0f, 20.0f, 23.0, 9.0 },
        // A range of 2 still gets 4 degrees.
        { "NarrowRange", 60.0f, 62.0f, 63.0, 59.0 },
        // Below zero the bottom is a negative number.
        { "Frost", -20.0f, -10.0f, 5.0, -21.0 },
    };
    for (const Case& c : cases) {
        const MetFileRead read = kitoon({ "71599,9,0,0" }, 1.0f, c.air, c.ground);
        ASSERT_TRUE(read.ok) << c.name;
        const ValueAxis axis = metTemperatureAxis(read.file);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.name;
        // top + height is the axis bottom, since the height is negative.
        EXPECT_DOUBLE_EQ(axis.top + axis.height, c.bottom) << c.name;
        // A height of at most −4 keeps a range of at least 4 degrees, which NarrowRange's 2-degree
        // spread tests.
        EXPECT_LE(axis.height, -4.0) << c.name;
        // The first level sits at the bottom, and its caption is Str of the bottom value.
        EXPECT_EQ(axis.levels.front().caption, Str(c.bottom)) << c.name;
        EXPECT_FALSE(axis.levels.back().gridLine && axis.levels.back().y == axis.top) << "no line on the top edge";
    }
}

TEST_F(MetGraphAxes, TowerTemperaturesAreTheAirAlone)
{
    // The tower file's ground temperature is 0 and takes no part.
    const MetFileRead read = readTowerFile("1,1999,196,1430,1,0,90,0,70\n1,1999,196,1440,1,0,90,0,75\n");
    // The records' air temperatures are 70 and 75; the axis expected from them runs from 69 to 77,
    // and its second level is captioned " 71" with the degree sign.
    ASSERT_TRUE(read.ok);
    const ValueAxis axis = metTemperatureAxis(read.file);
    EXPECT_DOUBLE_EQ(axis.top, 77.0);
    EXPECT_DOUBLE_EQ(axis.top + axis.height, 69.0);
    EXPECT_EQ(axis.levels[1].caption, degrees(" 71"));
}

} // namespace
