/*
 * Tests ReadDBFTable, attributeTablePath and attributeValueText. Each test writes a dBASE table
 * beside a layer's shapefile path in the work folder, reads it into the fixture's AttributeTable,
 * and checks fields, values, status texts and error messages. The fixture's read helper first
 * fills the table with stale contents, so every failure case also shows that the table is emptied.
 * PrivateTempFolder and FileSizeLimit change process-wide state (TMPDIR, the file-size limit and
 * SIGXFSZ handling) only for their own lifetime.
 */
#include "korvel/layers/attribute_table.h"

#include "korvel/workspace/layer_records.h"
#include "tests/support/dbase_writer.h"
#include "tests/support/korvel_test.h"
#include "tests/support/recording_status_progress.h"
#include "tests/support/shapefile_writer.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every failure message checked below begins with this lead, which ends in a carriage return
// rather than a newline.
const QString ErrorLead = QStringLiteral("KORVEL encountered the following error:\r");

// FileName is the part after the last '/', so ".../parcels.shp" gives "parcels.shp". With no '/'
// at all, lastIndexOf gives -1 and the whole path is kept. The shapes are default objects that
// only set the shape count, which decides how many records are kept.
GISLayer layerAt(const QString& path, int shapes)
{
    GISLayer layer;
    layer.Path = path;
    layer.FileName = path.mid(path.lastIndexOf(u'/') + 1);
    layer.Shapes.resize(shapes);
    layer.Colours = { 0x123456 };
    return layer;
}

// Three records over a number, a text and a logical field. The second record's empty CROP and the
// third's empty ORGANIC are blanks that read back as Null.
DBaseWriter landUse()
{
    DBaseWriter writer;
    writer.addField("PARCEL", 'N', 6);
    writer.addField("CROP", 'C', 10);
    writer.addField("ORGANIC", 'L', 1);
    writer.addRecord({ "101", "Canola", "T" });
    writer.addRecord({ "102", "", "F" });
    writer.addRecord({ "103", "Wheat", "" });
    return writer;
}

// Points the system temporary folder (where private copies go) at a folder
// of the test's own while the object lives.
class PrivateTempFolder
{
public:
    // m_old is read in the initializer list, before qputenv replaces TMPDIR, so the destructor can
    // put the earlier value back.
    explicit PrivateTempFolder(const QString& path)
        : m_path(path)
        , m_old(qgetenv("TMPDIR"))
    {
        QDir().mkpath(path);
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~PrivateTempFolder() { qputenv("TMPDIR", m_old); }
    // Hidden files are listed too, so a dot-named private copy left behind would still fail the
    // test that expects the folder to be empty.
    QStringList files() const { return QDir(m_path).entryList(QDir::Files | QDir::Hidden); }

private:
    QString m_path;
    QByteArray m_old;
};

// No file larger than `bytes` can be written while this lives, root or not.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of the
    // signal ending the test process. Only the soft limit is lowered; the hard limit in m_old is
    // kept, which is what lets the destructor raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

class ReadDBFTableTest : public KorvelTest
{
protected:
    AttributeTableRead read(const GISLayer& layer)
    {
        // A table left from an earlier reading must not survive a failed one.
        table.FieldCount = 9;
        table.FieldNames = QStringList { "", "OLD" };
        return ReadDBFTable(layer, table);
    }
    // A failed read must leave the table fully empty: both counts zero, no values, and FieldNames
    // without even the blank slot-0 entry that a successful read puts first.
    void expectEmpty() const
    {
        EXPECT_EQ(table.FieldCount, 0);
        EXPECT_EQ(table.RecordCount, 0);
        EXPECT_TRUE(table.FieldNames.isEmpty());
        EXPECT_TRUE(table.Values.empty());
    }

    AttributeTable table;
};

} // namespace

// The table is read through a copy in the system temp folder, redirected here to a folder the test
// can list. programDir's temp.dbf is a decoy that must come through unchanged. The status texts
// show the reading message followed by an empty text that clears it.
TEST_F(ReadDBFTableTest, ReadsTheWholeTableThroughAPrivateCopyThatGoes)
{
    landUse().write(workDir() + "parcels.dbf");
    writeTestFile(programDir() + "temp.dbf", "not ours");
    const PrivateTempFolder temp(workDir() + "tmp/");
    RecordingStatusProgress status;

    const AttributeTableRead result = read(layerAt(workDir() + "parcels.shp", 3));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.message, QString());

    // FieldNames has a blank slot 0, so names are 1-based: FieldNames[1] is "PARCEL", while
    // value() takes zero-based field numbers.
    EXPECT_EQ(table.FieldCount, 3);
    EXPECT_EQ(table.FieldNames, (QStringList { "", "PARCEL", "CROP", "ORGANIC" }));
    EXPECT_EQ(table.RecordCount, 3);
    // value(field, record), both zero-based. Field 0 of record 2 is 103; field 1 of record 1 is
    // the empty CROP, read as Null; field 2 of record 0 is "T", read as true.
    EXPECT_EQ(table.value(0, 2), AttributeValue(103.0));
    EXPECT_TRUE(isNull(table.value(1, 1)));
    EXPECT_EQ(table.value(2, 0), AttributeValue(true));
    // A record index of 3 or a field index of 3 lies past the three records or fields and gives
    // Null rather than failing.
    EXPECT_TRUE(isNull(table.value(3, 0))) << "outside the table";
    EXPECT_TRUE(isNull(table.value(0, 3))) << "outside the table";

    EXPECT_EQ(temp.files(), QStringList()) << "the private copy is gone";
    QFile left(programDir() + "temp.dbf");
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), "not ours") << "nothing is written into the program folder";
    EXPECT_EQ(status.texts, (QStringList { "Reading dBase info...", "" }));
}

// The .dbf is found by the shapefile's base name whatever the letter case of its extension. A
// layer with no path gives an empty table path.
TEST_F(ReadDBFTableTest, FindsTheTableInAnyLetterCase)
{
    landUse().write(workDir() + "PARCELS.DBF");
    const GISLayer layer = layerAt(workDir() + "PARCELS.shp", 3);
    EXPECT_EQ(attributeTablePath(layer), workDir() + "PARCELS.DBF");
    EXPECT_TRUE(read(layer).ok);
    EXPECT_EQ(attributeTablePath(layerAt(QString(), 0)), QString());
}

// A table's texts and field names are read in the code page its ".cpg"
// names, in any of the spellings GIS programs write, else in the page of its
// language driver, else as UTF-8 or Windows-1252.
TEST_F(ReadDBFTableTest, TextsReadInTheCodePageOfTheCpgOrTheLanguageDriver)
{
    const QByteArray czech1250 = "Hn\xECvo\x9A"
                                 "ick\xFD h\xE1j";
    const QByteArray czechLatin2 = "Hn\xECvo\xB9"
                                   "ick\xFD h\xE1j";
    const QByteArray russian1251 = "\xD0\xD3\xD1\xD1\xCA\xC8\xC9";
    const QByteArray chineseGbk = "\xD6\xD0\xCE\xC4";
    const QByteArray saone1252 = "Sa\xF4ne";
    const QByteArray saoneUtf8 = "Sa\xC3\xB4ne";
    const char16_t* czech = u"Hněvošický háj";
    const char16_t* russian = u"РУССКИЙ";
    const char16_t* saone = u"Saône";
    const struct
    {
        const char* cpgName; // "" without a .cpg
        QByteArray cpg;
        quint8 languageDriver;
        QByteArray text;
        const char16_t* expected;
    } rows[] = {
        { "parcels.cpg", "1250", 0, czech1250, czech },
        { "parcels.cpg", "ANSI 1251", 0, russian1251, russian },
        { "parcels.cpg", "CP1251\r\n", 0, russian1251, russian },
        { "parcels.cpg", "\xEF\xBB\xBF" "1251", 0, russian1251, russian },
        { "parcels.cpg", "windows-1251", 0, russian1251, russian },
        { "PARCELS.CPG", "koi8-r", 0, "\xF2\xF5\xF3\xF3\xEB\xE9\xEA", russian },
        { "parcels.cpg", "latin2", 0, czechLatin2, czech },
        { "parcels.cpg", "ISO 8859-2", 0, czechLatin2, czech },
        { "parcels.cpg", "88592", 0, czechLatin2, czech },
        { "parcels.cpg", "874", 0, "\xE4\xB7\xC2", u"ไทย" },
        { "parcels.cpg", "Big-5", 0, "\xB0\xEA\xBB\x79", u"國語" },
        { "parcels.cpg", "EUC-KR", 0, "\xC7\xD1\xB1\xB9\xBE\xEE", u"한국어" },
        { "parcels.cpg", "GBK", 0, chineseGbk, u"中文" },
        { "parcels.cpg", "UTF-8", 0x57, saoneUtf8, saone },
        { "parcels.cpg", "1250", 0xC9, czech1250, czech },
        { "parcels.cpg", "no page", 0xC9, russian1251, russian },
        { "parcels.cpg", "895", 0, saone1252, saone },
        { "", "", 0x7A, chineseGbk, u"中文" },
        { "", "", 0xC9, russian1251, russian },
        { "", "", 0x57, saone1252, saone },
        { "", "", 0x57, saoneUtf8, saone },
    };
    // Rows without a cpgName write no .cpg, so only the language driver byte decides. The "1250"
    // and "UTF-8" rows with a driver byte show that the .cpg wins over it. "no page" and "895"
    // show an unrecognised .cpg falling back to the driver or the default. The last two rows show
    // one driver byte reading both a single-byte and a UTF-8 form of the same text.
    const GISLayer layer = layerAt(workDir() + "parcels.shp", 1);
    for (const auto& row : rows) {
        // The .cpg text and the driver byte in hex, used only to name a failing row in the test
        // output.
        const QString label = QString::fromUtf8(row.cpg) + u' ' + QString::number(row.languageDriver, 16);
        DBaseWriter writer;
        // The field name is the text's first 10 bytes, so the name is decoded in the same page as
        // the value. The field is 16 wide so that each sample fits.
        writer.addField(row.text.left(10), 'C', 16);
        writer.addRecord({ row.text });
        QByteArray bytes = writer.bytes();
        // Byte 29 of the header is overwritten after DBaseWriter has built the bytes, placing the
        // row's language driver value there.
        bytes[29] = char(row.languageDriver);
        writeTestFile(workDir() + "parcels.dbf", bytes);
        // Both spellings of the .cpg are removed each round, so no earlier row's page file carries
        // into the next. The upper-case row also shows that the .cpg is found in any letter case.
        QFile::remove(workDir() + "parcels.cpg");
        QFile::remove(workDir() + "PARCELS.CPG");
        if (*row.cpgName) {
            writeTestFile(workDir() + row.cpgName, row.cpg);
        }
        const AttributeTableRead result = read(layer);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        const QString expected = QString::fromUtf16(row.expected);
        EXPECT_EQ(table.value(0, 0), AttributeValue(expected)) << label.toStdString();
        EXPECT_EQ(table.FieldNames.value(1), expected.left(10))
            << "the field name, its first 10 bytes, in the same page: " << label.toStdString();
    }
}

// Record k describes shape k + 1: records without a shape are not kept,
// shapes without a record simply have none.
TEST_F(ReadDBFTableTest, KeepsOnlyTheRecordsThatHaveAShape)
{
    // With 2 shapes only the first 2 of the 3 records are kept. With 7 shapes all 3 are kept, so
    // RecordCount is the smaller of the two counts.
    landUse().write(workDir() + "parcels.dbf");
    ASSERT_TRUE(read(layerAt(workDir() + "parcels.shp", 2)).ok);
    EXPECT_EQ(table.RecordCount, 2);
    // Values holds one column per field, indexed [field][record]; Values[0] is the PARCEL column.
    EXPECT_EQ(table.Values[0], (std::vector<AttributeValue> { 101.0, 102.0 }));

    ASSERT_TRUE(read(layerAt(workDir() + "parcels.shp", 7)).ok);
    EXPECT_EQ(table.RecordCount, 3);
    EXPECT_EQ(table.Values[0].size(), 3u);
}

// appendGISLayer returns the index of a new layer record, which is then replaced by a layer
// pointing at the table. The index one past it fails with "Subscript out of range" and still
// empties the table.
TEST_F(ReadDBFTableTest, ByIndexReadsTheLayerRecord)
{
    landUse().write(workDir() + "parcels.dbf");
    const int index = appendGISLayer();
    layerData().GISLayers[std::size_t(index)] = layerAt(workDir() + "parcels.shp", 3);
    EXPECT_TRUE(ReadDBFTable(index, table).ok);
    EXPECT_EQ(table.RecordCount, 3);

    const AttributeTableRead outside = ReadDBFTable(index + 1, table);
    EXPECT_FALSE(outside.ok);
    EXPECT_EQ(outside.message, ErrorLead + "Subscript out of range");
    expectEmpty();
}

// Three failures in turn, each leaving the table empty: no .dbf at all, a header with a field but
// no records, and a file cut to 20 bytes, shorter than the 32-byte header the message names.
TEST_F(ReadDBFTableTest, MissingEmptyOrDamagedTablesAreReportedWithNothingRead)
{
    const GISLayer layer = layerAt(workDir() + "parcels.shp", 3);

    AttributeTableRead result = read(layer);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, ErrorLead + "'parcels.dbf' cannot be read: File not found");
    expectEmpty();

    DBaseWriter empty;
    empty.addField("PARCEL", 'N', 6);
    empty.write(workDir() + "parcels.dbf");
    result = read(layer);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, ErrorLead + "The attribute table 'parcels.dbf' holds no records.");
    expectEmpty();

    writeTestFile(workDir() + "parcels.dbf", landUse().bytes().left(20));
    result = read(layer);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
        ErrorLead + "'parcels.dbf' is not a dBASE table: its header is cut short (20 of 32 bytes).");
    expectEmpty();
}

// The 16-byte size limit makes writing the private copy into the redirected temp folder fail
// partway. Only the "cannot be read" lead of the message is checked, since the rest comes from the
// failed write. limit is declared after temp, so it is lifted first.
TEST_F(ReadDBFTableTest, FailedCopyIsReported)
{
    landUse().write(workDir() + "parcels.dbf");
    const PrivateTempFolder temp(workDir() + "tmp/");
    const FileSizeLimit limit(16);
    const AttributeTableRead result = read(layerAt(workDir() + "parcels.shp", 3));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(ErrorLead + "'parcels.dbf' cannot be read: "))
        << result.message.toStdString();
    expectEmpty();
}

TEST_F(ReadDBFTableTest, LockedTableIsReported)
{
    // With every permission removed the table cannot be opened by a normal user, but root ignores
    // file permissions, so the test is skipped there.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not lock files for root";
    }
    landUse().write(workDir() + "parcels.dbf");
    QFile::setPermissions(workDir() + "parcels.dbf", QFileDevice::Permissions());
    const AttributeTableRead result = read(layerAt(workDir() + "parcels.shp", 3));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(ErrorLead + "'parcels.dbf' cannot be read: "))
        << result.message.toStdString();
    expectEmpty();
}

using AttributeValueTextTest = KorvelTest;

// Null prints as "Null". Numbers print in a general form with no trailing ".0", and 1e20 prints as
// "1E+20". Booleans are capitalised, and text comes back exactly as stored, even when it spells
// Null.
TEST_F(AttributeValueTextTest, EachTypeInItsGeneralForm)
{
    struct Row
    {
        const char* name;
        AttributeValue value;
        QString text;
    };
    const std::vector<Row> rows {
        { "Null", std::monostate {}, "Null" },
        { "whole number", 3.0, "3" },
        { "fraction", 2.5, "2.5" },
        { "negative", -0.25, "-0.25" },
        { "large", 1e20, "1E+20" },
        { "true", true, "True" },
        { "false", false, "False" },
        { "text as stored", QStringLiteral("  Null "), "  Null " },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(attributeValueText(row.value), row.text) << row.name;
    }
}

// Dates a century apart must print differently, so the year keeps four digits. If the locale's
// short form already holds the 4-digit year it is used as is; otherwise the result must be exactly
// 2 characters longer, its 2-digit year widened to 4.
TEST_F(AttributeValueTextTest, DatesKeepTheirCentury)
{
    const QString y2k = attributeValueText(QDate(2001, 2, 3));
    const QString y1k = attributeValueText(QDate(1901, 2, 3));
    EXPECT_NE(y2k, y1k);
    // The year in the locale's digits.
    const QString year = QLocale::system().toString(QDate(2001, 2, 3), QStringLiteral("yyyy"));
    EXPECT_TRUE(y2k.contains(year)) << y2k.toStdString();
    const QString localeForm = QLocale::system().toString(QDate(2001, 2, 3), QLocale::ShortFormat);
    EXPECT_TRUE(localeForm.contains(year) ? y2k == localeForm : y2k.size() == localeForm.size() + 2)
        << "the locale's short form, with the year widened";
}
