/*
 * Writes and reads the geo-reference file that sits beside a geo-referenced image.
 * geoReferenceFileBytes prints the header, the image name, the placement, the zone, the separator,
 * the control points and the manual corrections as one line each, and writeGeoReferenceFile stores
 * those bytes atomically. Reading passes parseGeoReference a callback that goes on past the head
 * with the same reader to take the points and corrections. The outcome is sorted into Missing,
 * Unreadable, Foreign, Damaged or Read, and the points and corrections are kept only when the
 * callback finished.
 */
#include "korvel/georef/geo_reference_file.h"

#include "korvel/map/image_loading.h"
#include "platform/file_helpers.h"
#include "platform/sequential_file.h"
#include "platform/vb_error.h"
#include "platform/vb_numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// This is the line that separates the head (items 1 to 5) from the control point count.
const QString kSeparator = QStringLiteral("---");

QString valueList(std::initializer_list<QString> fields)
{
    // Fields are joined with a bare comma and no blanks; empty fields are kept, so two unset
    // corrections still leave their commas.
    return QStringList(fields).join(u',');
}

QString variantField(const std::optional<double>& value)
{
    // An unset correction becomes an empty field, so a file without corrections ends in ",0,,0".
    return value ? CStr(*value) : QString();
}

// The reasons end as sentences: the window goes on with another after them.
QString sentence(const QString& text)
{
    return text.endsWith(u'.') ? text : text + u'.';
}

std::optional<double> readVariant(SequentialReader& reader)
{
    // An empty item reads back as unset rather than 0, which keeps an unset correction apart from
    // a zero shift; CDbl can raise, and that raise makes the file Damaged.
    const QString text = reader.readText();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return CDbl(text);
}

} // namespace

QString coordinateText(float metres)
{
    return CStr(metres);
}

float coordinateAsWritten(float metres)
{
    // Every finite float has a text that reads back; anything else stays.
    const std::optional<double> read = numericValue(coordinateText(metres));
    // Because the point list stores this value, a reopened file shows the same coordinates:
    // 4999000.5 is written as "4999000" and read back as 4999000.
    return read ? float(*read) : metres;
}

QByteArray geoReferenceFileBytes(const GeoReferenceContent& content)
{
    SequentialWriter writer;
    // This first line is what a reader checks to decide whether the file is ours.
    writer.printLine(QLatin1String(GeoReferenceHeader));
    // A line break in a name would end the line early and shift every item after it.
    QString name = content.ImageName;
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    writer.printLine(name);
    const ImagePlacement& place = content.Placement;
    // The placement and the ground size are written through int, as whole metres.
    writer.printLine(valueList({ CStr(int(place.OriginEasting)), CStr(int(place.OriginNorthing)) }));
    writer.printLine(valueList({ CStr(int(place.GroundWidth)), CStr(int(place.GroundHeight)) }));
    writer.printLine(CStr(content.Zone));
    writer.printLine(kSeparator);
    // The count line always matches the number of point lines printed after it.
    writer.printLine(CStr(int(content.Points.size())));
    for (const ControlPoint& point : content.Points) {
        // Each point is written northing first and row first, the same order the reader takes them
        // back in.
        writer.printLine(valueList({ coordinateText(point.Northing), coordinateText(point.Easting),
            CStr(int(point.PixelY)), CStr(int(point.PixelX)) }));
    }
    const ManualCorrections& corrections = content.Corrections;
    // Only the X shift and the X stretch can be unset; both Y values are always written as whole
    // numbers.
    writer.printLine(valueList({ variantField(corrections.ShiftX), CStr(int(corrections.ShiftY)),
        variantField(corrections.StretchX), CStr(int(corrections.StretchY)) }));
    return writer.bytes();
}

bool writeGeoReferenceFile(const QString& path, const GeoReferenceContent& content, QString* error)
{
    return writeFileAtomically(path, geoReferenceFileBytes(content), error);
}

GeoReferencePoints readGeoReferencePoints(const QString& path)
{
    GeoReferencePoints none;
    // A missing file gives Missing with no message and errorLine 0.
    if (!QFileInfo::exists(path)) {
        return none;
    }
    // Two images of one name in two folders are told apart by the folder.
    const QString name = QDir::toNativeSeparators(path);
    QString error;
    std::optional<SequentialReader> reader = SequentialReader::open(path, &error);
    // A file that exists but cannot be opened gets its own state, Unreadable, so it is not
    // mistaken for a foreign file.
    if (!reader) {
        none.state = GeoReferenceFileState::Unreadable;
        none.error
            = sentence(QStringLiteral("The geo-reference file \"%1\" cannot be read: %2").arg(name, error));
        return none;
    }
    return parseGeoReferencePoints(*reader, name);
}

GeoReferencePoints parseGeoReferencePoints(const QByteArray& bytes, const QString& fileName)
{
    SequentialReader reader(bytes);
    return parseGeoReferencePoints(reader, fileName);
}

GeoReferencePoints parseGeoReferencePoints(SequentialReader& file, const QString& fileName)
{
    GeoReferencePoints read;
    // parseGeoReference reads items 1 to 7 and then calls this with the same reader, so the points
    // begin right after the count line.
    const auto readPoints = [&read](SequentialReader& reader, const GeoReference& head) {
        // A geo-reference holds at most eight points: a larger count is a
        // damaged file, whose lines after it cannot be trusted either.
        if (head.ControlPointCount > MaxControlPoints) {
            throw VbError(6, QStringLiteral("KORVEL"),
                QStringLiteral("%1 control points are more than %2")
                    .arg(head.ControlPointCount)
                    .arg(MaxControlPoints));
        }
        for (int i = 0; i < head.ControlPointCount; ++i) {
            ControlPoint point;
            point.Northing = reader.readSingle();
            point.Easting = reader.readSingle();
            point.PixelY = reader.readInteger();
            point.PixelX = reader.readInteger();
            read.Points.push_back(point);
        }
        ManualCorrections corrections;
        corrections.ShiftX = readVariant(reader);
        corrections.ShiftY = reader.readLong();
        corrections.StretchX = readVariant(reader);
        corrections.StretchY = reader.readLong();
        read.Corrections = corrections;
        // These two are set only after the last item has been read, so a raise anywhere above
        // leaves the read incomplete.
        read.state = GeoReferenceFileState::Read;
        read.complete = true;
    };
    try {
        // A false return means the first line was not the header, which makes the file some other
        // program's rather than a damaged one of ours.
        if (!parseGeoReference(file, fileName, readPoints)) {
            read.state = GeoReferenceFileState::Foreign;
            read.error = QStringLiteral("%1 is not a KORVEL geo-reference file.").arg(fileName);
        }
    } catch (const DamagedGeoReference& fault) {
        // Only this fault carries a line number; a plain VbError below leaves errorLine at 0.
        read.state = GeoReferenceFileState::Damaged;
        read.error = sentence(fault.Description());
        read.errorLine = fault.line();
    } catch (const VbError& fault) {
        read.state = GeoReferenceFileState::Damaged;
        read.error = sentence(fault.Description());
    }
    if (!read.complete) {
        // Points before a fault belong to a file that cannot be trusted.
        read.Points.clear();
        read.Corrections = ManualCorrections();
    }
    return read;
}
