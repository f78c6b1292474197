// The sample weather in samples/met, written by make_agnav_samples.py from
// the file formats: the Kitoon and tall-tower files of the sample job's
// first morning load through the menu's load commands and cover its flights.
#include "korvel/met/met_panel.h"
#include "korvel/workspace/program_globals.h"
#include "tests/korvel/met/met_fixture.h"

#include <QLabel>

namespace {

using MetSamples = MetWindowTest;

TEST_F(MetSamples, KitoonAndTowerFilesCoverTheFirstMorningsFlights)
{
    const QString folder = QStringLiteral(KORVEL_TEST_SOURCE_DIR "/samples/met/");
    const struct
    {
        const char* name;
        const char* source;
        const char* date; // the day FIELD17's logs N0612A01 and N0612A02 were flown
    } samples[] = {
        { "kitoon_0612.dat", "TET", "Jun 12, 24" },
        { "tower_0612.dat", "TOW", "Day 164, 24" },
    };
    // The two flights of that day take off at 8:05 and land at 10:03.
    const qint32 takeOff = 8 * 3600 + 5 * 60;
    const qint32 landing = 10 * 3600 + 3 * 60;
    for (const auto& sample : samples) {
        const QString path = folder + sample.name;
        sample.source == MetSourceKitoon ? loadKitoon(path) : loadTower(path);
        ASSERT_TRUE(msgBoxes().empty()) << sample.name << ": " << msgBoxes().front().prompt.toStdString();
        const int source = globals().MetCount;
        const MetFile& file = metSource(source);
        EXPECT_EQ(file.Source, sample.source);
        EXPECT_EQ(form().DateLabel->text(), sample.date) << sample.name;
        const qint32 start = metData().MetStartTime[size_t(source)];
        EXPECT_LE(start, takeOff) << sample.name;
        EXPECT_GE(start + file.record(file.recordCount()).ElapsedTime, landing) << sample.name;
    }
    EXPECT_EQ(globals().MetCount, 2);
}

} // namespace
