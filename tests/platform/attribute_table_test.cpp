/*
 * Checks the dBASE attribute table reader against tables that DBaseWriter builds in memory, with
 * header bytes patched by hand where a damaged or unusual table is wanted. DBaseTable::fromBytes
 * reads the whole header up front. It returns either a table or null together with a message that
 * names the table. getRows then turns a range of records into AttributeColumns: one vector per
 * field, indexed by record, with null for blanks and for values that cannot be of their field's
 * type. DBaseDatabase opens a folder first and then tables in it by file name, and it reports
 * faults under the name given for display.
 */
#include "platform/attribute_table.h"

#include "tests/support/dbase_writer.h"
#include "tests/support/korvel_test.h"
#include "tests/support/shapefile_writer.h"

#include <QDir>
#include <QFile>
#include <clocale>

namespace {

using DBaseTableTest = KorvelTest;

// Every table here is shown as parcels.dbf, so the expected messages all carry that name. error
// may stay null when a test needs only the result.
std::unique_ptr<DBaseTable> tableOf(const QByteArray& bytes, QString* error = nullptr)
{
    return DBaseTable::fromBytes(bytes, QStringLiteral("parcels.dbf"), error);
}

// Fetches every record from the first one. The check is an EXPECT, so a failed fetch is reported,
// but the caller still gets the columns back to compare.
AttributeColumns allRows(const DBaseTable& table)
{
    AttributeColumns columns;
    QString error;
    EXPECT_TRUE(table.getRows(0, table.recordCount(), columns, &error)) << error.toStdString();
    return columns;
}

// A table with one field of each type the program reads.
DBaseWriter everyType()
{
    // Counting the deletion flag, each record takes 1 + 12 + 10 + 12 + 8 + 1 = 44 bytes, and the
    // header takes 32 + 5 × 32 + 1 = 193 bytes. These are the lengths the damaged-table messages
    // below quote.
    DBaseWriter writer;
    writer.addField("NAME", 'C', 12);
    writer.addField("AREA", 'N', 10, 2);
    writer.addField("RATE", 'F', 12, 4);
    writer.addField("SPRAYED", 'D', 8);
    writer.addField("ORGANIC", 'L', 1);
    writer.addRecord({ "North 40", "12.50", "-0.2500", "20230615", "T" });
    // The all-blank record checks that every type reads a blank as null, rather than as zero,
    // false or an empty string.
    writer.addRecord({ "", "", "", "", "" });
    // Covers the other spellings: leading blanks, a number with no decimals, an exponent in a
    // float field and a lower-case logical letter.
    writer.addRecord({ "  Creek  ", "3", "1.5E+3", "19991231", "n" });
    return writer;
}

// Sets LC_NUMERIC for the life of the object, where the system has the locale.
class NumericLocale
{
public:
    // std::setlocale returns a pointer into storage that a later call may overwrite. The member
    // initializer copies the old name into a std::string before the body sets the new locale.
    explicit NumericLocale(const char* name)
        : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        // A null return means the system lacks the locale and LC_NUMERIC is left unchanged. Tests
        // then check active() and skip rather than run under the wrong locale.
        m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Restores the copied name, so a test that switches to German numbers does not carry its
    // decimal comma into later tests.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    bool active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

} // namespace

TEST_F(DBaseTableTest, ReadsEachFieldTypeWithNullForBlanks)
{
    const auto table = tableOf(everyType().bytes());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->fieldCount(), 5);
    ASSERT_EQ(table->recordCount(), 3);
    EXPECT_EQ(table->fieldName(0), "NAME");
    EXPECT_EQ(table->fieldName(4), "ORGANIC");
    EXPECT_EQ(table->fieldType(1), DBaseFieldType::Number);
    EXPECT_EQ(table->fieldType(2), DBaseFieldType::Float);
    EXPECT_EQ(table->fieldType(3), DBaseFieldType::Date);

    const AttributeColumns columns = allRows(*table);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0][0], AttributeValue(QStringLiteral("North 40")));
    EXPECT_EQ(columns[1][0], AttributeValue(12.5));
    EXPECT_EQ(columns[2][0], AttributeValue(-0.25));
    EXPECT_EQ(columns[3][0], AttributeValue(QDate(2023, 6, 15)));
    EXPECT_EQ(columns[4][0], AttributeValue(true));
    // Record 1 is the all-blank one, and every field must read as null there, whatever its type.
    for (std::size_t f = 0; f < columns.size(); ++f) {
        EXPECT_TRUE(isNull(columns[f][1])) << "blank field " << f;
    }
    // Trailing blanks go, leading ones are part of the text.
    EXPECT_EQ(columns[0][2], AttributeValue(QStringLiteral("  Creek")));
    EXPECT_EQ(columns[1][2], AttributeValue(3.0));
    // "1.5E+3" in the 'F' field is read in full as 1500; reading does not stop at the exponent.
    EXPECT_EQ(columns[2][2], AttributeValue(1500.0));
    EXPECT_EQ(columns[3][2], AttributeValue(QDate(1999, 12, 31)));
    // "n" reads as false, so the logical field accepts lower-case letters as well as "T".
    EXPECT_EQ(columns[4][2], AttributeValue(false));
}

TEST_F(DBaseTableTest, ValuesThatCannotBeOfTheirTypeAreNull)
{
    DBaseWriter writer;
    writer.addField("N", 'N', 6);
    writer.addField("D", 'D', 8);
    writer.addField("L", 'L', 1);
    writer.addField("MEMO", 'M', 10);
    writer.addRecord({ "******", "00000000", "?", "1" }); // a numeric overflow, the empty date
    writer.addRecord({ "1.2.3", "20230230", "x", "" }); // no number, February 30th
    writer.addRecord({ "inf", "2023061", " ", "" });
    writer.addRecord({ "-0", "       0", "Y", "" });
    const auto table = tableOf(writer.bytes());
    ASSERT_TRUE(table);
    // 'M' is not one of the types read, so the field is Other and reads as null even where it
    // holds "1".
    EXPECT_EQ(table->fieldType(3), DBaseFieldType::Other);
    const AttributeColumns columns = allRows(*table);
    // Records 0 to 2 hold only values that their types reject, so all twelve cells are null.
    for (int r = 0; r < 3; ++r) {
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_TRUE(isNull(columns[f][std::size_t(r)])) << "record " << r << " field " << f;
        }
    }
    // Record 3 holds the values that do read: "-0" gives zero, a date of blanks and a single 0
    // stays null, and "Y" reads as true.
    EXPECT_EQ(columns[0][3], AttributeValue(0.0));
    // signbit tells -0.0 from 0.0, which compare equal, so the equality check alone could not
    // catch a negative zero.
    EXPECT_FALSE(std::signbit(std::get<double>(columns[0][3]))) << "-0 reads as zero";
    EXPECT_TRUE(isNull(columns[1][3]));
    EXPECT_EQ(columns[2][3], AttributeValue(true));
}

// Deleted records stay, so record k still describes shape k + 1.
TEST_F(DBaseTableTest, DeletedRecordsAreKeptInTheirPlace)
{
    DBaseWriter writer;
    writer.addField("ID", 'N', 4);
    writer.addRecord({ "1" });
    // The second argument marks the record as deleted. It still reads, with its own value, in its
    // own place.
    writer.addRecord({ "2" }, true);
    writer.addRecord({ "3" });
    const auto table = tableOf(writer.bytes());
    ASSERT_TRUE(table);
    const AttributeColumns columns = allRows(*table);
    EXPECT_EQ(columns[0], (std::vector<AttributeValue> { 1.0, 2.0, 3.0 }));
}

TEST_F(DBaseTableTest, NumbersReadTheSameInEveryLocale)
{
    // Under this locale, C functions that follow LC_NUMERIC expect a decimal comma. The test
    // checks that "12.50" still reads as 12.5.
    const NumericLocale german("de_DE.UTF-8");
    if (!german.active()) {
        GTEST_SKIP() << "no German locale on this system";
    }
    const auto table = tableOf(everyType().bytes());
    ASSERT_TRUE(table);
    // Column 1 is AREA, so this is the "12.50" of the first record.
    EXPECT_EQ(allRows(*table)[1][0], AttributeValue(12.5));
}

TEST_F(DBaseTableTest, TextsReadAsUtf8OrWindows1252)
{
    DBaseWriter writer;
    writer.addField("NAME", 'C', 10);
    // The literal is split because a hex escape takes every hex digit that follows it, and "E"
    // would otherwise become part of the escape.
    writer.addField(QByteArray("CR\xC9"
                               "EK"),
        'C', 4);
    // The first record's NAME is in Windows-1252 and the second's is in UTF-8. columns[0][0] and
    // columns[0][1] must give the same text.
    writer.addRecord({ "Sa\xF4ne", "x" });
    writer.addRecord({ "Sa\xC3\xB4ne", "y" });
    const auto table = tableOf(writer.bytes());
    ASSERT_TRUE(table);
    // A field name is decoded the same way as a value, here from a single Windows-1252 byte.
    EXPECT_EQ(table->fieldName(1), QString::fromUtf8("CRÉEK"));
    const AttributeColumns columns = allRows(*table);
    EXPECT_EQ(columns[0][0], AttributeValue(QString::fromUtf8("Saône")));
    EXPECT_EQ(columns[0][1], AttributeValue(QString::fromUtf8("Saône")));
}

// Writers in UTF-8 cut names and values to their field's width in bytes,
// which can fall inside a character: it is dropped, and the rest still
// reads as UTF-8. A Windows-1252 text that fills its field keeps its last
// letter, though that byte could begin a UTF-8 character.
TEST_F(DBaseTableTest, AUtf8CharacterCutByTheFieldsWidthIsDropped)
{
    // Ten bytes whose last byte starts a character the name has no room to finish. Every row
    // expects the name without that character.
    const QByteArray cutName = "\xD0\x9D\xD0\xB0\xD0\xB7\xD0\xB2_\xD0"; // "Назв_поля" in 10 bytes
    // Each row builds a one-field table whose width is the value's length in bytes. The value
    // therefore fills its field, and its last bytes may be a cut character.
    const struct
    {
        // The code page text handed to fromBytes. An empty one means none is known, and the reader
        // decides from the bytes.
        QByteArray cpg;
        QByteArray value; // fills its field
        const char16_t* expected;
    } rows[] = {
        { "", "\xD0\xB0\xD0\xB1\xD0", u"аб" },
        { "", "Gr\xC3\xB6\xC3", u"Grö" },
        { "", "\xE2\x82\xAC 1\xE2\x82", u"€ 1" },
        { "", "\xF0\x9F\x8C\xBE \xF0\x9F\x8C", u"🌾 " },
        { "", "Caf\xE9", u"Café" },
        { "", "Caf\xC3", u"CafÃ" },
        { "UTF-8", "Caf\xC3", u"Caf" },
        { "1252", "Caf\xE9", u"Café" },
    };
    for (const auto& row : rows) {
        DBaseWriter writer;
        writer.addField(cutName, 'C', int(row.value.size()));
        writer.addRecord({ row.value });
        // Without a code page, "Caf\xC3" keeps its last byte as a Windows-1252 letter, while the
        // "UTF-8" code page drops that byte. A Windows-1252 byte that fills the field stays a
        // letter either way.
        const auto table = DBaseTable::fromBytes(writer.bytes(), QStringLiteral("fields.dbf"), nullptr, row.cpg);
        ASSERT_TRUE(table);
        // The expected name is the same in every row, including the row whose code page is 1252.
        EXPECT_EQ(table->fieldName(0), QString::fromUtf8("Назв_")) << row.cpg.constData();
        EXPECT_EQ(allRows(*table)[0][0], AttributeValue(QString::fromUtf16(row.expected)))
            << row.value.toHex().constData() << " " << row.cpg.constData();
    }
}

// Some writers give a text field that nothing filled no width at all.
TEST_F(DBaseTableTest, AFieldOfNoWidthIsKeptEmptyBesideTheOthers)
{
    DBaseWriter writer;
    writer.addField("STREET", 'C', 10);
    // A width of 0 takes no bytes in the record, so NUMBER follows straight after STREET.
    writer.addField("SUFFIX", 'C', 0);
    writer.addField("NUMBER", 'N', 4);
    writer.addRecord({ "Elbweg", "", "12" });
    writer.addRecord({ "Hafen", "", "3" });
    const auto table = tableOf(writer.bytes());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->fieldCount(), 3);
    EXPECT_EQ(table->fieldName(1), "SUFFIX");
    const AttributeColumns columns = allRows(*table);
    EXPECT_EQ(
        columns[0], (std::vector<AttributeValue> { QStringLiteral("Elbweg"), QStringLiteral("Hafen") }));
    // Each record reads std::monostate, the null value, in the field of no width, not an empty
    // string.
    EXPECT_EQ(columns[1], (std::vector<AttributeValue> { std::monostate {}, std::monostate {} }));
    EXPECT_EQ(columns[2], (std::vector<AttributeValue> { 12.0, 3.0 }));
}

TEST_F(DBaseTableTest, ZeroRecordsOpenAsAnEmptyTable)
{
    DBaseWriter writer;
    writer.addField("ID", 'N', 4);
    const auto table = tableOf(writer.bytes());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->recordCount(), 0);
    EXPECT_EQ(table->fieldCount(), 1);
    // An empty table still gives one column per field, each with no values, so callers can index
    // fields without first checking the record count.
    EXPECT_EQ(allRows(*table), AttributeColumns(1));
}

TEST_F(DBaseTableTest, GetRowsFetchesARangeAndRefusesOneBeyondTheTable)
{
    const auto table = tableOf(everyType().bytes());
    ASSERT_TRUE(table);
    AttributeColumns columns;
    QString error;
    // Start 2 with count 1 fetches only the last record. columns[1] is AREA, whose third value is
    // 3.
    ASSERT_TRUE(table->getRows(2, 1, columns, &error));
    EXPECT_EQ(columns[1], (std::vector<AttributeValue> { 3.0 }));

    // The call counts records from 0, but the message counts them from 1. Start 2 with count 2
    // asks for records 3 to 4 of a table of 3.
    EXPECT_FALSE(table->getRows(2, 2, columns, &error));
    EXPECT_EQ(error, "'parcels.dbf' has no records 3 to 4: it holds 3.");
    // A negative start is refused too. The columns filled by the earlier successful fetch are left
    // as they were.
    EXPECT_FALSE(table->getRows(-1, 1, columns, &error));
    EXPECT_EQ(columns[1], (std::vector<AttributeValue> { 3.0 })) << "a refused fetch leaves the result";
}

// FoxPro writes 263 bytes after the terminator; the header length covers them.
TEST_F(DBaseTableTest, HeaderLongerThanItsFieldsIsRead)
{
    DBaseWriter writer;
    writer.addField("ID", 'N', 4);
    writer.addRecord({ "7" });
    QByteArray bytes = writer.bytes();
    // The filler goes where the records began, and the header length grows by the same 263 bytes,
    // so the records are found again at their new offset.
    bytes.insert(writer.headerLength(), QByteArray(263, '\0'));
    putLittleEndian16(bytes, DBaseWriter::HeaderLengthOffset, quint16(writer.headerLength() + 263));
    const auto table = tableOf(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->fieldCount(), 1);
    EXPECT_EQ(allRows(*table)[0], (std::vector<AttributeValue> { 7.0 }));
}

// Damaged tables: each is refused with a message naming the table and the
// fault, never read past its end.
TEST_F(DBaseTableTest, DamagedTablesAreRefused)
{
    const QByteArray good = everyType().bytes();
    // The bytes are patched, and the writer supplies the record and header lengths the patches are
    // based on.
    const DBaseWriter writer = everyType();
    struct Case
    {
        const char* fault;
        QByteArray bytes;
        const char* message;
    };
    QByteArray longRecords = good;
    // One byte more per record than the fields take: 45 instead of 44.
    putLittleEndian16(longRecords, DBaseWriter::RecordLengthOffset, quint16(writer.recordLength() + 1));
    // The good table holds 133 bytes after its header. Two more make 135 = 3 × 45, so this copy
    // passes the size check and fails only on the field sum.
    QByteArray paddedRecords = longRecords + QByteArray(2, ' ');
    QByteArray shortRecords = good;
    putLittleEndian16(shortRecords, DBaseWriter::RecordLengthOffset, quint16(writer.recordLength() - 1));
    QByteArray tooManyRecords = good;
    putLittleEndian32(tooManyRecords, DBaseWriter::RecordCountOffset, 4);
    QByteArray absurdCount = good;
    // -1 stored in 32 bits comes back unsigned as 4294967295, as the expected message shows.
    putLittleEndian32(absurdCount, DBaseWriter::RecordCountOffset, -1);
    QByteArray longHeader = good;
    putLittleEndian16(longHeader, DBaseWriter::HeaderLengthOffset, 0xFFFF);
    // Just the 32-byte main header and the terminator, with lengths and count patched to match, so
    // the missing fields are the only fault.
    QByteArray noFields = good.left(32);
    noFields += '\x0D';
    putLittleEndian16(noFields, DBaseWriter::HeaderLengthOffset, 33);
    putLittleEndian16(noFields, DBaseWriter::RecordLengthOffset, 1);
    putLittleEndian32(noFields, DBaseWriter::RecordCountOffset, 0);
    // Three fields of width 0 make each record 1 byte, the deletion flag alone. The file is 129 +
    // 200 + 1 = 330 bytes, so the records fit, but 200 × 3 = 600 values do not.
    DBaseWriter noWidths;
    for (const char* name : { "A", "B", "C" }) {
        noWidths.addField(name, 'C', 0);
    }
    for (int r = 0; r < 200; ++r) {
        noWidths.addRecord({ "", "", "" });
    }
    QByteArray noLength = good;
    // Record length 0, with everything else as in the good table; the message names this fault
    // alone.
    putLittleEndian16(noLength, DBaseWriter::RecordLengthOffset, 0);

    // The good table is 326 bytes: the 193-byte header, 3 records of 44 bytes and one byte more.
    // Cutting 10 bytes leaves 123 bytes, room for only 2 records, and records of 45 in 133 bytes
    // also leave only 2.
    const std::vector<Case> cases {
        { "empty file", QByteArray(),
            "'parcels.dbf' is not a dBASE table: its header is cut short (0 of 32 bytes)." },
        { "truncated header", good.left(20),
            "'parcels.dbf' is not a dBASE table: its header is cut short (20 of 32 bytes)." },
        { "truncated field descriptors", good.left(100),
            "'parcels.dbf' is damaged: its header of 193 bytes is cut short at 100 bytes." },
        { "header length beyond the file", longHeader,
            "'parcels.dbf' is damaged: its header of 65535 bytes is cut short at 326 bytes." },
        { "records longer than the fields", longRecords,
            "'parcels.dbf' is damaged: its header counts 3 records of 45 bytes, but the file holds only 2." },
        { "records longer than the fields, file long enough", paddedRecords,
            "'parcels.dbf' is damaged: its records are 45 bytes long, but its fields and the deletion flag "
            "take 44 bytes." },
        // shapelib itself refuses fields that overrun the record.
        { "records shorter than the fields", shortRecords,
            "'parcels.dbf' is not a dBASE table or is damaged." },
        { "record count beyond the file", tooManyRecords,
            "'parcels.dbf' is damaged: its header counts 4 records of 44 bytes, but the file holds only 3." },
        { "absurd record count", absurdCount,
            "'parcels.dbf' is damaged: its header counts 4294967295 records of 44 bytes, but the file holds "
            "only 3." },
        { "truncated last record", good.left(good.size() - 10),
            "'parcels.dbf' is damaged: its header counts 3 records of 44 bytes, but the file holds only 2." },
        { "no fields", noFields, "'parcels.dbf' is damaged: its header describes no fields." },
        { "fields of no width claiming more values than bytes", noWidths.bytes(),
            "'parcels.dbf' is damaged: its header counts 200 records of 3 fields, more values than its 330 "
            "bytes can hold." },
        { "records without length", noLength,
            "'parcels.dbf' is damaged: its header gives its records no length." },
    };
    // Each case must return null and set exactly the expected message; a matching message alone
    // would not show that no table was made.
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(tableOf(c.bytes, &error)) << c.fault;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.fault;
    }
}

TEST_F(DBaseTableTest, OtherFilesAreRefused)
{
    // Repeated four times, so the text is well past the 32-byte header and is refused for its
    // contents, not its size.
    QByteArray text = "This is a text file with a dbf extension and nothing of a table in it.\r\n";
    text = text.repeated(4);
    QString error;
    EXPECT_FALSE(tableOf(text, &error));
    // Only the start is checked, so the test does not depend on which check the text fails first.
    EXPECT_TRUE(error.startsWith("'parcels.dbf' is ")) << error.toStdString();
}

using DBaseDatabaseTest = KorvelTest;

TEST_F(DBaseDatabaseTest, OpensATableOfTheFolderByItsFileName)
{
    // The file on disk is copy-1.dbf, but the table is opened under the display name parcels.dbf,
    // which is the name its messages use.
    everyType().write(workDir() + "copy-1.dbf");
    DBaseDatabase database;
    QString error;
    ASSERT_TRUE(database.open(workDir(), &error));
    const auto table = database.openTable("copy-1.dbf", &error, "parcels.dbf");
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->recordCount(), 3);
    database.close();
    EXPECT_FALSE(database.isOpen());
}

TEST_F(DBaseDatabaseTest, MissingFolderOrTableIsReportedByTheShownName)
{
    DBaseDatabase database;
    QString error;
    // A missing folder fails open with a bare message that names no table.
    EXPECT_FALSE(database.open(workDir() + "nowhere", &error));
    EXPECT_EQ(error, "Path not found");
    ASSERT_TRUE(database.open(workDir(), &error));
    // This test writes no copy-1.dbf, so the table is missing, and the message uses the shown name
    // rather than the file name.
    EXPECT_FALSE(database.openTable("copy-1.dbf", &error, "parcels.dbf"));
    EXPECT_EQ(error, "'parcels.dbf' cannot be read: File not found");
    // Two bytes is less than the 32-byte header. With no shown name given, the message uses the
    // file name.
    writeTestFile(workDir() + "short.dbf", "\x03\x7C");
    EXPECT_FALSE(database.openTable("short.dbf", &error));
    EXPECT_EQ(error, "'short.dbf' is not a dBASE table: its header is cut short (2 of 32 bytes).");
}
