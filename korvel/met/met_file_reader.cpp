/*
 * Reads a met data file item by item into MetRecords, with one decoder per format and a shared
 * readRecords loop. That loop drops a cut-off last line and reads records until only blanks
 * remain. It then gives each record its elapsed time against the first record's clock time. Any
 * reader error refuses the whole file with the record number and leaves an empty MetFile.
 */
#include "korvel/met/met_file_reader.h"

#include "korvel/met/met_time.h"
#include "platform/file_helpers.h"
#include "platform/sequential_file.h"
#include "platform/vb_error.h"
#include "platform/vb_numbers.h"

#include <QFile>

#include <functional>

namespace {

// The last two characters of a number's decimal text, blank-padded on the
// right to two when shorter, as a fixed-length text of 2 keeps it.
QString lastTwoDigits(qint32 value)
{
    // Year 1999 gives "99", and 5 gives "5 ".
    return QString::number(value).right(2).leftJustified(2, u' ');
}

void readKitoonRecord(SequentialReader& reader, MetRecord& record)
{
    const qint32 date = reader.readLong();
    // The MMDDYY date is split by division: 71599 gives Month Int(7.1599) = 7, Day Int(715.99 -
    // 700) = 15 and Year "99".
    record.Month = CByte(Int(date / 10000.0));
    record.Day = CInt(Int(date / 100.0 - double(record.Month) * 100.0));
    record.Year = lastTwoDigits(date);
    record.Hour = reader.readByte();
    record.Minute = reader.readByte();
    record.Second = reader.readByte();
    record.WindDirection = reader.readInteger();
    record.WindSpeed = reader.readSingle();
    record.AirTemp = reader.readSingle();
    record.GroundTemp = reader.readSingle();
}

void readTowerRecord(SequentialReader& reader, MetRecord& record)
{
    reader.readByte(); // the station
    record.Year = lastTwoDigits(reader.readInteger());
    record.Day = reader.readInteger();
    const qint16 hhmm = reader.readInteger();
    // HHMM 1430 gives Hour 14 and Minute 30. The format has no second or month, so both are set to
    // 0.
    record.Hour = CByte(Int(hhmm / 100.0));
    record.Minute = CByte(hhmm % 100);
    record.Second = 0;
    record.Month = 0;
    record.WindSpeed = reader.readSingle();
    reader.readSingle();
    record.WindDirection = CInt(double(reader.readSingle()));
    reader.readSingle();
    record.AirTemp = reader.readSingle();
    // The tower has no ground temperature, so the form shows its two-colour legend for Kitoon
    // sources only.
    record.GroundTemp = 0.0f;
}

MetFileRead readRecords(SequentialReader& reader, const QString& source,
    const std::function<void(SequentialReader&, MetRecord&)>& readRecord)
{
    MetFileRead result;
    int number = 0;
    try {
        // A last line without its line end was cut off: its record may have
        // lost digits, so only the whole lines before it are read.
        reader.leaveOutCutOffLine();
        // At least one record is always read before the end is tested.
        do {
            MetRecord record;
            ++number;
            readRecord(reader, record);
            result.file.Records.push_back(record);
        } while (!reader.onlyBlanksRemain());
        const MetRecord& first = result.file.Records[1];
        result.startSeconds = clockSeconds(first);
        for (number = 1; number < int(result.file.Records.size()); ++number) {
            MetRecord& record = result.file.Records[size_t(number)];
            record.ElapsedTime
                = metElapsedTime(record, metDayOffset(first, record, source), result.startSeconds);
        }
        result.leftOutLine = reader.cutOffLineNumber();
    } catch (const VbError& error) {
        // number is the record being read, or the one whose elapsed time was being computed.
        result.error = QStringLiteral("Record %1: %2").arg(number).arg(error.Description());
        result.file = MetFile();
        return result;
    }
    result.file.Source = source;
    result.ok = true;
    return result;
}

} // namespace

MetFileRead readKitoonFile(QIODevice& bytes)
{
    SequentialReader reader(bytes);
    return readRecords(reader, MetSourceKitoon, readKitoonRecord);
}

MetFileRead readTowerFile(QIODevice& bytes)
{
    SequentialReader reader(bytes);
    return readRecords(reader, MetSourceTower, readTowerRecord);
}

MetFileRead readKitoonFile(const QByteArray& bytes)
{
    SequentialReader reader(bytes);
    return readRecords(reader, MetSourceKitoon, readKitoonRecord);
}

MetFileRead readTowerFile(const QByteArray& bytes)
{
    SequentialReader reader(bytes);
    return readRecords(reader, MetSourceTower, readTowerRecord);
}

MetFileRead readMetDataFile(const QString& path, const QString& source)
{
    QFile file(path);
    MetFileRead read;
    if (!openFileForReading(file, &read.error)) {
        return read;
    }
    // Any source other than MetSourceKitoon is read as a tower file.
    return source == MetSourceKitoon ? readKitoonFile(file) : readTowerFile(file);
}
