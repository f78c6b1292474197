/*
 * Feeds text straight to readKitoonFile and readTowerFile and checks the MetFileRead they return:
 * the ok flag, the error text, the left-out line, the start in seconds and the records with their
 * items and elapsed seconds. Parameterised suites cover elapsed time across day, month, year and
 * century ends, the layouts a file may take, and damaged files, which are refused whole. The last
 * tests cut a file at every byte and feed gigabyte-sized made-up files, checking that reading
 * stops early and holds little memory.
 */
#include "korvel/met/met_file_reader.h"

#include "tests/support/korvel_test.h"
#include "tests/support/made_up_file.h"
#include "tests/support/peak_memory.h"

namespace {

using MetFileReader = KorvelTest;

TEST_F(MetFileReader, KitoonRecordIsReadItemByItem)
{
    // The date 71599 splits into month 7, day 15 and year "99"; the start 9:05:30 is 9 × 3600 + 5
    // × 60 + 30 = 32730 seconds.
    const MetFileRead read = readKitoonFile("71599, 9, 5, 30, 270, 3.5, 68.2, 70.1\r\n");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.file.recordCount(), 1);
    const MetRecord& r = read.file.record(1);
    EXPECT_EQ(r.Month, 7);
    EXPECT_EQ(r.Day, 15);
    EXPECT_EQ(r.Year, "99");
    EXPECT_EQ(r.Hour, 9);
    EXPECT_EQ(r.Minute, 5);
    EXPECT_EQ(r.Second, 30);
    EXPECT_EQ(r.WindDirection, 270);
    EXPECT_FLOAT_EQ(r.WindSpeed, 3.5f);
    EXPECT_FLOAT_EQ(r.AirTemp, 68.2f);
    EXPECT_FLOAT_EQ(r.GroundTemp, 70.1f);
    EXPECT_EQ(read.startSeconds, 32730);
    EXPECT_EQ(r.ElapsedTime, 0);
    EXPECT_EQ(read.file.Source, MetSourceKitoon);
}

TEST_F(MetFileReader, TowerRecordTakesItsItemsAndRoundsTheDirection)
{
    // A tower record has no month: day 196 of the year goes into Day, 1430 splits into 14:30, and
    // the start is 14 × 3600 + 30 × 60 = 52200; there is no ground temperature.
    const MetFileRead read = readTowerFile("1 1999 196 1430 4.25 0 359.5 0 71.3\n");
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const MetRecord& r = read.file.record(1);
    EXPECT_EQ(r.Month, 0);
    EXPECT_EQ(r.Day, 196);
    EXPECT_EQ(r.Year, "99");
    EXPECT_EQ(r.Hour, 14);
    EXPECT_EQ(r.Minute, 30);
    EXPECT_EQ(r.Second, 0);
    EXPECT_EQ(r.WindDirection, 360) << "359.5 rounds half to even";
    EXPECT_FLOAT_EQ(r.WindSpeed, 4.25f);
    EXPECT_FLOAT_EQ(r.AirTemp, 71.3f);
    EXPECT_EQ(r.GroundTemp, 0.0f);
    EXPECT_EQ(read.startSeconds, 52200);
}

struct ElapsedCase
{
    const char* name;
    bool kitoon;
    const char* text;
    std::vector<qint32> elapsed;
};

class MetElapsedTime : public KorvelTest, public ::testing::WithParamInterface<ElapsedCase>
{
};

TEST_P(MetElapsedTime, CountsSecondsFromTheFirstRecord)
{
    const ElapsedCase& c = GetParam();
    const QByteArray bytes(c.text);
    // Each case is read by the reader for its kind, and every record's elapsed seconds is compared
    // in order with the list, records counting from 1.
    const MetFileRead read = c.kitoon ? readKitoonFile(bytes) : readTowerFile(bytes);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.file.recordCount(), int(c.elapsed.size()));
    for (size_t k = 0; k < c.elapsed.size(); ++k) {
        EXPECT_EQ(read.file.record(int(k) + 1).ElapsedTime, c.elapsed[k]) << "record " << k + 1;
    }
}

// Worked values: the start rounds to 32740 s, so 9:05:35 gives -5 and 9:05:45 gives 5. 23:50 to
// 0:10 the next day is 1200 s, also across a year end, and 23:59:50 on 31 December 99 to 0:00:10
// on 1 January 00 is 20 s. July 15, 16 and 18 at 9:00 give 0, 86400 and 3 × 86400 = 259200.
INSTANTIATE_TEST_SUITE_P(Files, MetElapsedTime,
    ::testing::Values(
        // 9:05:35 is 3273.5 tens of seconds; the start rounds to 3274.
        ElapsedCase { "OddStartSecondIsFiveSecondsEarly", true,
            "71599,9,5,35,0,1,60,60\n71599,9,5,45,0,1,60,60\n", { -5, 5 } },
        ElapsedCase { "TowerAcrossMidnight", false,
            "1,1999,196,2350,1,0,90,0,60\n1,1999,197,10,1,0,90,0,60\n", { 0, 1200 } },
        ElapsedCase { "TowerAcrossTheNewYear", false,
            "1,1999,365,2350,1,0,90,0,60\n1,2000,1,10,1,0,90,0,60\n", { 0, 1200 } },
        // July 31 to August 1: the day of the month alone would go back 30 days.
        ElapsedCase { "KitoonAcrossTheMonthEnd", true,
            "73199,23,59,0,0,1,60,60\n80199,0,1,0,0,1,60,60\n", { 0, 120 } },
        ElapsedCase { "KitoonAcrossTheCentury", true,
            "123199,23,59,50,0,1,60,60\n10100,0,0,10,0,1,60,60\n", { 0, 20 } },
        // A month of 13 is no date: the day numbers alone count.
        ElapsedCase { "KitoonMonthBeyondTheYear", true,
            "131599,10,0,0,0,1,60,60\n131699,10,0,0,0,1,60,60\n", { 0, 86400 } },
        ElapsedCase { "ThreeDays", true,
            "71599,9,0,0,0,1,60,60\n71699,9,0,0,0,1,60,60\n71899,9,0,0,0,1,60,60\n", { 0, 86400, 259200 } }),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase
{
    const char* name;
    const char* text;
    int records;
};

class MetFileLayout : public KorvelTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(MetFileLayout, RecordsMayStandAnyWayTheItemsAllow)
{
    // The record at the expected count must have direction 90, showing the last record was read
    // whole.
    const MetFileRead read = readKitoonFile(GetParam().text);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.file.recordCount(), GetParam().records);
    EXPECT_EQ(read.file.record(GetParam().records).WindDirection, 90);
}

// A record may span lines or use blanks between items instead of commas; blank lines, a trailing
// end mark and a cut-off last line add no record.
INSTANTIATE_TEST_SUITE_P(Files, MetFileLayout,
    ::testing::Values(
        LayoutCase { "BlankLinesAfterTheLastRecord", "71599,9,5,30,90,1,60,60\r\n\r\n  \r\n\r\n", 1 },
        LayoutCase { "CutOffLastLineLeftOut", "71599,9,5,30,90,1,60,60\n71599,9,5,40,90,1,60,6", 1 },
        LayoutCase { "BlanksBetweenItems", "71599 9 5 30 90 1 60 60\n71599 9 5 40 90 1 60 60\n", 2 },
        LayoutCase { "ARecordOverTwoLines", "71599,9,5,30,\n90,1,60,60\n", 1 },
        LayoutCase { "EndMarkOfOldTools", "71599,9,5,30,90,1,60,60\r\n\x1a", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase
{
    const char* name;
    bool kitoon;
    const char* text;
};

class DamagedMetFile : public KorvelTest, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedMetFile, IsRefusedWholeWithTheRecordNamed)
{
    const DamageCase& c = GetParam();
    // Any damage refuses the whole file: no record is handed back, and the error names a record.
    const MetFileRead read = c.kitoon ? readKitoonFile(c.text) : readTowerFile(c.text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.file.recordCount(), 0) << "nothing half-read is handed over";
    EXPECT_TRUE(read.error.startsWith("Record ")) << read.error.toStdString();
}

// MonthBeyondAByte packs month 256 into 2561599. For hour 92, 92 × 360 = 33120 tens of seconds
// passes 32767, where hour 91 would give 32760. About 99 years is over 3.1 × 10^9 seconds, past
// 2147483647.
INSTANTIATE_TEST_SUITE_P(Files, DamagedMetFile,
    ::testing::Values(DamageCase { "Empty", true, "" }, DamageCase { "OnlyBlankLines", false, "\r\n \r\n" },
        DamageCase { "HourBeyondAByte", true, "71599,300,5,30,90,1,60,60\n" },
        DamageCase { "TextForANumber", true, "71599,9,five,30,90,1,60,60\n" },
        DamageCase { "RecordCutShort", true, "71599,9,5,30,90,1,60,60\n71599,9,5,40,90\n" },
        DamageCase { "DirectionBeyond16Bits", true, "71599,9,5,30,40000,1,60,60\n" },
        DamageCase { "MonthBeyondAByte", true, "2561599,9,5,30,90,1,60,60\n" },
        DamageCase { "NegativeDate", true, "-71599,9,5,30,90,1,60,60\n" },
        DamageCase { "TowerTimeNegative", false, "1,1999,196,-5,1,0,90,0,60\n" },
        DamageCase { "TowerStationBeyondAByte", false, "256,1999,196,1430,1,0,90,0,60\n" },
        DamageCase { "TowerFileReadAsKitoon", true, "1,1999,196,1430,1,0,90,0,60\n" },
        // 92 x 360 tens of seconds overflow the 16-bit time of day.
        DamageCase { "KitoonHour92", true, "71599,9,5,30,90,1,60,60\n71599,92,0,0,90,1,60,60\n" },
        DamageCase { "KitoonStartAtHour92", true, "71599,92,0,0,90,1,60,60\n" },
        DamageCase { "TowerHour92", false, "1,1999,196,9200,1,0,90,0,60\n" },
        // Decades apart: the seconds no longer fit 32 bits.
        DamageCase { "ElapsedBeyond32Bits", false, "1,1950,1,0,1,0,90,0,60\n1,2049,1,0,1,0,90,0,60\n" }),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut keeps the whole records before it; a cut-off last line is left
// out and named.
TEST_F(MetFileReader, EveryCutKeepsTheRecordsBeforeIt)
{
    const QByteArray file = "71599,9,0,0,0,1,60,60\r\n71599,9,0,10,90,2,61,56\r\n";
    for (qsizetype size = 1; size < file.size(); ++size) {
        const QByteArray cut = file.left(size);
        const MetFileRead read = readKitoonFile(cut);
        // A cut ending in either line-end byte still holds its last record whole, and each
        // carriage return in the cut counts one record.
        const bool whole = cut.endsWith('\n') || cut.endsWith('\r');
        const int records = int(cut.count('\r'));
        ASSERT_EQ(read.ok, records > 0) << size;
        EXPECT_EQ(read.file.recordCount(), records) << size;
        EXPECT_EQ(read.leftOutLine, read.ok && !whole ? int(cut.count('\n')) + 1 : 0) << size;
    }
}

// A file of a gigabyte picked by mistake is refused at its first record:
// neither read whole nor held.
TEST_F(MetFileReader, AWrongHugeFileIsRefusedAtItsFirstRecord)
{
    QByteArray picture("II*\0\x08\0\0\0", 8); // a TIFF's header, then bytes of every value
    for (int i = 0; picture.size() < 4096; ++i)
        picture += char((i * 197 + 83) & 0xFF);
    const qint64 gigabyte = qint64(1) << 30;
    MadeUpFile log(gigabyte, "2026-06-13 06:41:07 INFO gps: fix 3D, 11 satellites\n", "\n");
    MadeUpFile orthophoto(gigabyte, picture, "\xA5");
    for (MadeUpFile* file : { &log, &orthophoto }) {
        // Both files fail on their first record with a type mismatch, after reading less than one
        // mebibyte of the gigabyte.
        const MetFileRead read = readKitoonFile(*file);
        EXPECT_EQ(read.error, "Record 1: Type mismatch");
        EXPECT_LT(file->bytesRead(), qint64(1) << 20);
    }
    // One line of digits is one number, read to its end but never held.
    const PeakMemory peak;
    // The 128 MiB file of digits ends in one number too large for its item, giving an overflow;
    // memory growth is checked only where PeakMemory can measure it.
    MadeUpFile digits(qint64(128) << 20, "7", "\r\n");
    EXPECT_EQ(readKitoonFile(digits).error, "Record 1: Overflow");
    if (PeakMemory::tellsWhatIsHeld()) {
        EXPECT_LT(peak.growth(), qint64(32) << 20);
    }
}

TEST_F(MetFileReader, ShortYearIsPaddedToTwoCharacters)
{
    // A date of 1 January 2005 written without its leading zeros: 10105.
    const MetFileRead read = readKitoonFile("10105,0,0,0,0,0,0,0\n10105,0,0,5,0,0,0,0\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.file.record(1).Year, "05");
    const MetFileRead tiny = readTowerFile("1,5,10,0,0,0,0,0,0\n");
    ASSERT_TRUE(tiny.ok);
    EXPECT_EQ(tiny.file.record(1).Year, "5 ");
}

} // namespace
