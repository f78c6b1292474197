// The sample weather in samples/met, written by make_agnav_samples.py from
// the file formats: the Kitoon and tall-tower files of the sample job's
// first morning load through the menu's load commands and cover its flights
// (FIELD17's logs N0612A01 and N0612A02, flown from 8:05 to 10:03).
#include "korvel/met/met_panel.h"
#include "korvel/workspace/program_globals.h"
#include "tests/korvel/met/met_fixture.h"

#include <QLabel>

namespace {

using MetSamples = MetWindowTest;

TEST_F(MetSamples, KitoonAndTowerFilesCoverTheFirstMorningsFlights)
{
    const QString folder = QStringLiteral(KORVEL_TEST_SOURCE_DIR "/samples/met/");
    loadKitoon(folder + "kitoon_0612.dat");
    EXPECT_EQ(form().DateLabel->text(), "Jun 12, 24");
    loadTower(folder + "tower_0612.dat");
    EXPECT_EQ(form().DateLabel->text(), "Day 164, 24");
    ASSERT_TRUE(msgBoxes().empty()) << msgBoxes().front().prompt.toStdString();
    ASSERT_EQ(globals().MetCount, 2);
    for (int source = 1; source <= 2; ++source) {
        const MetFile& file = metSource(source);
        const qint32 start = metData().MetStartTime[size_t(source)];
        EXPECT_LE(start, 8 * 3600 + 5 * 60) << source;
        EXPECT_GE(start + file.record(file.recordCount()).ElapsedTime, 10 * 3600 + 3 * 60) << source;
    }
}

} // namespace
