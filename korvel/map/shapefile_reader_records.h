#pragma once
// Decoding the main file of an ESRI shapefile (extension "shp") from its
// bytes: the 100-byte header and the records of point (1), polyline (3) and
// polygon (5) files, after the published format (ESRI Shapefile Technical
// Description, July 1998). Integers are little-endian except the file code,
// the file length and the record headers, which are big-endian; lengths count
// 16-bit words.
//
// Every record is read by its own content length and shape type; a null
// record (type 0) is a feature without vertices. The records run to the
// real end of the file, whatever length the header gives (that length only
// picks the layer's colour range), or to a tail of zero bytes after them,
// space that some writers reserve. Nothing in the file is trusted: each
// record must lie inside the file, a record cut short by its end is
// refused, so are other bytes after the last record that are no record, and
// the counts of parts and points must lie inside the record's content
// before anything is allocated for them. A file holding fewer records than
// its index (".shx") lists is cut short, and refused too, however it ends.
#include "korvel/map/gis_layer_reader.h"
#include "korvel/workspace/layer_records.h"

#include <QByteArrayView>
#include <optional>

struct ShapefileHeader
{
    qint32 FileCode = 0; // 9994 in every shapefile
    qint64 FileBytes = 0; // the file length the header gives (twice its 16-bit words); not trusted
    qint32 ShapeType = 0;
    MapExtent Box; // the bounding box of all features
};

inline constexpr qint64 ShapefileHeaderBytes = 100;
inline constexpr qint32 ShapefileFileCode = 9994;

// Nothing when the bytes are too few for a header.
std::optional<ShapefileHeader> readShapefileHeader(QByteArrayView bytes);

// Decodes a whole main file into `layer`: ShapeType, Shapes with their boxes,
// ShapeParts (polylines and polygons only) and the box of the vertices as
// the extent, none (setNoExtent) for a file without a vertex. For a sound
// file that is the header's box; a writer that counts a feature without
// coordinates (a null first record) as a point at 0, 0 in the header's box
// would otherwise stretch every view to 0 degrees, 0 degrees. An
// unsupported shape type is refused with the program's text; a damaged
// file fails with a description naming `fileName`, the record and
// the bad value. Shows "Analyzing GIS File" / "Loading GIS File" and the
// progress through statusProgress() (at most once per percent of the records).
// `indexedRecords`: the number of records the index lists, when the file
// has one. On failure `layer` may hold a part of the file: callers decode
// into a record of their own.
GISReadResult decodeShapefile(QByteArrayView bytes, const QString& fileName, GISLayer& layer,
    std::optional<qint64> indexedRecords = std::nullopt);

// The number of records an index file lists, from its first bytes (at
// least its 100-byte header) and its size: its 8-byte entries after the
// header, as far as both the length its header gives and its real size
// reach. Nothing when the bytes are no shapefile index.
std::optional<qint64> indexedRecordCount(QByteArrayView indexHead, qint64 indexBytes);

// The refusal of a file whose shape type is not 1, 3 or 5.
QString unsupportedShapeTypeRefusal(qint32 shapeType);
