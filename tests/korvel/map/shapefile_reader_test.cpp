/*
 * Tests for ReadShapefile. Each test builds main-file bytes with ShapefileWriter, writes them into
 * the work folder and reads them into a layer prepared as the opening procedure would prepare it.
 * It then checks the layer's vertices, parts, extent, colour, index flag, progress text and
 * refusal text. readBytes chains writeTestFile, freshLayer and ReadShapefile, and each call reuses
 * one file name, so each call replaces the previous file. The damaged-input tests also check that
 * a refused read leaves the layer with no shapes. Several tests reset the random source so they
 * can predict which palette entry a read will draw.
 */
#include "korvel/map/shapefile_reader.h"

#include "korvel/workspace/layer_records.h"
#include "korvel/workspace/map_state.h"
#include "platform/vb_random.h"
#include "tests/support/korvel_test.h"
#include "tests/support/recording_status_progress.h"
#include "tests/support/shapefile_writer.h"

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QtEndian>

#include <bit>
#include <limits>

namespace {

// Shape type codes as the shapefile format numbers them in the header and in each record: 1 point,
// 3 polyline, 5 polygon.
constexpr qint32 Point = 1;
constexpr qint32 Polyline = 3;
constexpr qint32 Polygon = 5;
// The main file's fixed header. Record offsets and the index's entry offsets are counted from the
// end of this header.
constexpr qsizetype HeaderBytes = 100;

class ShapefileReaderTest : public KorvelTest
{
protected:
    void SetUp() override
    {
        KorvelTest::SetUp();
        // Each palette entry becomes 1000 plus its index, so a colour of 1000 + n in a later check
        // names palette entry n.
        for (std::size_t i = 0; i < mapState().LayerPalette.size(); ++i) {
            mapState().LayerPalette[i] = 1000 + static_cast<std::int32_t>(i);
        }
    }

    // A record as the opening procedure hands it over.
    GISLayer freshLayer(const QString& name) const
    {
        GISLayer layer;
        layer.Path = workDir() + name;
        layer.FileName = name;
        layer.DisplayName = layer.Path;
        layer.Thickness = 1;
        // A single zero entry stands for "no colour yet". The failed-read test checks that Colours
        // is still exactly this after a refused read.
        layer.Colours = { 0 };
        return layer;
    }

    static GISReadOptions localFiles()
    {
        GISReadOptions options;
        // Every path is reported as local, so the reader opens the file where it lies instead of
        // taking the private copy the network test checks.
        options.isOnNetwork = [](const QString&) { return false; };
        return options;
    }

    // Reads bytes written as `name` into a fresh layer.
    GISReadResult readBytes(
        const QByteArray& bytes, GISLayer& layer, const QString& name = QStringLiteral("t.shp"))
    {
        // readBytes writes only the main file. Any index or side file must be written separately
        // by the test that needs it.
        writeTestFile(workDir() + name, bytes);
        layer = freshLayer(name);
        return ReadShapefile(layer, localFiles());
    }

    static ShapefileWriter twoPolylines()
    {
        // Record 1 has one part of 2 vertices. Record 2 has two parts of 3 and 2 vertices, 5
        // vertices in all, so X(2, 5) is the 13 that later checks look for.
        ShapefileWriter writer(Polyline);
        writer.addPoly({ { { 1, 2 }, { 3, 4 } } });
        writer.addPoly({ { { 5, 6 }, { 7, 8 }, { 9, 10 } }, { { 11, 12 }, { 13, 14 } } });
        return writer;
    }
};

// --- What a good file gives ---------------------------------------------

TEST_F(ShapefileReaderTest, PointFileGivesOneVertexPerFeatureAndNoBox)
{
    // The layer's zone is expected to come from the map state, since the file itself carries none.
    mapState().Zone = 33;
    ShapefileWriter writer(Point);
    writer.addPoint(500100.5, 4100200.25);
    writer.addPoint(-1.5, 2.5);
    writer.addPoint(7, 8);
    // The header box includes -10 and 600000. The expected extent (-1.5 to 500100.5 in X) shows
    // the reader ignores the header box.
    writer.setHeaderBox({ -10, -20, 600000, 5000000 }); // not the vertices' box
    // Each point record is an 8-byte record header plus a 4-byte type and two 8-byte doubles: 28
    // bytes. Three records after the 100-byte header make 184 bytes.
    ASSERT_EQ(writer.mainFile().size(), HeaderBytes + 28 * 3);

    GISLayer layer;
    const GISReadResult result = readBytes(writer.mainFile(), layer);

    ASSERT_TRUE(result.ok) << result.description.toStdString();
    EXPECT_EQ(layer.ShapeType, Point);
    ASSERT_EQ(layer.ShapeCount(), 3);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(layer.PointCounts(s), 1);
        // Point shapes get no per-shape box: it stays at zeros.
        EXPECT_EQ(layer.Shapes.box(s).XMax, 0.0);
        EXPECT_EQ(layer.Shapes.box(s).YMin, 0.0);
    }
    EXPECT_EQ(layer.Shapes.X(1, 1), 500100.5);
    EXPECT_EQ(layer.Shapes.Y(1, 1), 4100200.25);
    EXPECT_EQ(layer.Shapes.X(2, 1), -1.5);
    EXPECT_TRUE(layer.ShapeParts.empty());
    EXPECT_EQ(layer.Zone, 33);
    EXPECT_EQ(layer.XMin, -1.5);
    EXPECT_EQ(layer.YMin, 2.5);
    EXPECT_EQ(layer.XMax, 500100.5);
    EXPECT_EQ(layer.YMax, 4100200.25);
    // Without a side file the coordinate type is left as it was.
    EXPECT_EQ(layer.CoordType, unsetCoordType());
    EXPECT_EQ(layer.Path, workDir() + "t.shp");
    EXPECT_EQ(layer.Thickness, 1);
}

// Fields and wells near 81 degrees west lie where their finite vertices
// are: a writer that counts a null first record as a point at 0, 0 in the
// header's box, and a damaged or hand-made vertex at an infinity, move
// neither layer off them.
TEST_F(ShapefileReaderTest, AnExtentIsTheBoxOfTheFiniteVerticesWhateverTheHeaderBox)
{
    // Each axis is judged on its own. For the wells, (-Infinity, 43.1) still gives Y 43.1 and
    // (-80.88, Infinity) still gives X -80.88, so the extent is -80.9 to -80.88 by 43.1 to 43.12:
    // 0.02 by 0.02. For the fields, X runs from -81 to -80.95 and Y from 43.15 to 43.2, so the
    // extent is 0.05 by 0.05. In both files the null first record and the header's 0 take no part.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    ShapefileWriter fields(Polygon);
    fields.addNull();
    fields.addPoly({ { { -81.0, 43.15 }, { -81.0, 43.17 }, { Infinity, 43.17 }, { -80.98, 43.15 } } });
    fields.addPoly({ { { -80.97, 43.18 }, { -80.95, 43.2 }, { -80.95, -Infinity } } });
    fields.setHeaderBox({ -81.0, 0, 0, 43.2 });
    ShapefileWriter wells(Point);
    wells.addNull();
    wells.addPoint(-Infinity, 43.1);
    wells.addPoint(-80.9, 43.12);
    wells.addPoint(-80.88, Infinity);
    wells.setHeaderBox({ -80.9, 0, 0, 43.12 });
    for (const auto& [file, extent] : { std::pair(fields.mainFile(), QRectF(-81.0, 43.15, 0.05, 0.05)),
             std::pair(wells.mainFile(), QRectF(-80.9, 43.1, 0.02, 0.02)) }) {
        GISLayer layer;
        ASSERT_TRUE(readBytes(file, layer).ok);
        EXPECT_EQ(QRectF(QPointF(layer.XMin, layer.YMin), QPointF(layer.XMax, layer.YMax)), extent);
    }
}

TEST_F(ShapefileReaderTest, PolygonWithHoleTakesItsRingsFromThePartIndex)
{
    // Each ring is closed by repeating its first vertex, so the shape holds 5 + 5 = 10 vertices.
    const TestPart outer { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 }, { 0, 0 } };
    const TestPart hole { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 }, { 10, 10 } };
    ShapefileWriter writer(Polygon);
    writer.addPoly({ outer, hole });

    GISLayer layer;
    ASSERT_TRUE(readBytes(writer.mainFile(), layer).ok);

    ASSERT_EQ(layer.ShapeCount(), 1);
    EXPECT_EQ(layer.ShapeType, Polygon);
    EXPECT_EQ(layer.PointCounts(1), 10);
    // Slot 0 of ShapeParts is unused and shapes start at 1, so one polygon gives size 2.
    ASSERT_EQ(layer.ShapeParts.size(), 2u);
    EXPECT_EQ(layer.ShapeParts[1].PartCount, 2);
    // Part starts are 1-based behind a leading 0, with a closing entry one past the last vertex.
    // The outer ring starts at vertex 1, the hole at 6, and 11 = 10 + 1 closes the list. So X(1,
    // 6) is the hole's first vertex and Y(1, 8) its third.
    EXPECT_EQ(layer.ShapeParts[1].PartStart, (std::vector<std::int32_t> { 0, 1, 6, 11 }));
    EXPECT_EQ(layer.Shapes.X(1, 6), 10.0);
    EXPECT_EQ(layer.Shapes.Y(1, 8), 20.0);
    const ShapeBox& box = layer.Shapes.box(1);
    EXPECT_EQ(box.XMin, 0.0);
    EXPECT_EQ(box.YMin, 0.0);
    EXPECT_EQ(box.XMax, 100.0);
    EXPECT_EQ(box.YMax, 100.0);
}

// Parts guessed from a vertex repeating the part's first one would run the
// open pieces of a polyline together and leave PartStart(2) at 0.
TEST_F(ShapefileReaderTest, OpenMultiPartPolylineKeepsEveryPartStart)
{
    // Parts of 3, 4 and 2 vertices start at 1, 4 and 8, and 10 closes the list. The 9-vertex
    // record would be misread if parts were found by looking for a repeated first vertex.
    ShapefileWriter writer(Polyline);
    writer.addPoly({ { { 0, 0 }, { 1, 1 }, { 2, 0 } }, { { 5, 5 }, { 6, 6 }, { 7, 5 }, { 8, 6 } },
        { { 9, 9 }, { 9, 10 } } });
    writer.addPoly({ { { 3, 3 }, { 4, 4 } } });

    GISLayer layer;
    ASSERT_TRUE(readBytes(writer.mainFile(), layer).ok);

    EXPECT_EQ(layer.ShapeParts[1].PartCount, 3);
    EXPECT_EQ(layer.ShapeParts[1].PartStart, (std::vector<std::int32_t> { 0, 1, 4, 8, 10 }));
    EXPECT_EQ(layer.ShapeParts[2].PartCount, 1);
    // A one-part shape keeps PartCount 1 but no start list.
    EXPECT_TRUE(layer.ShapeParts[2].PartStart.empty());
    EXPECT_EQ(layer.Shapes.X(2, 2), 4.0);
}

// A null record still takes a feature slot with no vertices, so later records keep their own
// numbers: the second polyline stays shape 4.
TEST_F(ShapefileReaderTest, NullShapesAreFeaturesWithoutVerticesAndShiftNothing)
{
    ShapefileWriter polys(Polyline);
    polys.addNull();
    polys.addPoly({ { { 1, 2 }, { 3, 4 } } });
    polys.addNull();
    polys.addPoly({ { { 5, 6 }, { 7, 8 }, { 9, 10 } } });
    GISLayer layer;
    ASSERT_TRUE(readBytes(polys.mainFile(), layer).ok);
    ASSERT_EQ(layer.ShapeCount(), 4);
    EXPECT_EQ(layer.PointCounts(1), 0);
    EXPECT_EQ(layer.ShapeParts[1].PartCount, 0);
    EXPECT_EQ(layer.PointCounts(3), 0);
    EXPECT_EQ(layer.PointCounts(4), 3);
    EXPECT_EQ(layer.Shapes.X(4, 3), 9.0);
    EXPECT_EQ(layer.Shapes.Y(2, 1), 2.0);

    ShapefileWriter points(Point);
    points.addPoint(1, 2);
    points.addNull();
    points.addPoint(3, 4);
    ASSERT_TRUE(readBytes(points.mainFile(), layer).ok);
    ASSERT_EQ(layer.ShapeCount(), 3);
    EXPECT_EQ(layer.PointCounts(2), 0);
    EXPECT_EQ(layer.Shapes.X(3, 1), 3.0);
    EXPECT_EQ(layer.Shapes.Y(3, 1), 4.0);
}

// Stepping through point files in fixed 28-byte records would misread them.
TEST_F(ShapefileReaderTest, PointRecordsAreReadByTheirOwnContentLength)
{
    // The content is 28 bytes instead of 20. The reader must step by the record's stated content
    // length for record 2 to be found.
    ShapefileWriter writer(Point);
    // A point with a measure after it, as some writers leave in type 1 files.
    writer.addContent(
        littleEndian32(Point) + littleEndianDouble(1) + littleEndianDouble(2) + littleEndianDouble(99));
    writer.addPoint(3, 4);
    GISLayer layer;
    ASSERT_TRUE(readBytes(writer.mainFile(), layer).ok);
    ASSERT_EQ(layer.ShapeCount(), 2);
    EXPECT_EQ(layer.Shapes.X(2, 1), 3.0);
    EXPECT_EQ(layer.Shapes.Y(2, 1), 4.0);
}

// The file length is a big-endian count of 16-bit words; summed in single
// precision, an odd count above 2^24 words (a file over 32 MiB) would come
// out one word off. A file that large reads whole, to its last vertex.
TEST_F(ShapefileReaderTest, LengthsOverThirtyTwoMebibytesAreReadExactly)
{
    // 2^21 points. The content is 48 + 16 * 2^21 + 2 bytes, so the file is 2^25 + 158 bytes, which
    // is 2^24 + 79 words. A single-precision float, with its 24-bit mantissa, cannot hold that odd
    // count exactly.
    constexpr qint32 Points = 2097152;
    QByteArray content(44 + 4 + 16 * qsizetype(Points) + 2, '\0'); // two spare bytes: an odd word count
    // The offsets follow the polyline content layout: type at 0, box from 4 (XMax at 20, YMax at
    // 28), part count at 36, point count at 40, the one part start at 44 (left 0), and points from
    // 48.
    putLittleEndian32(content, 0, Polyline);
    putLittleEndianDouble(content, 20, double(Points));
    putLittleEndianDouble(content, 28, 1.0);
    putLittleEndian32(content, 36, 1);
    putLittleEndian32(content, 40, Points);
    for (qint32 j = 0; j < Points; ++j) {
        putLittleEndianDouble(content, 48 + 16 * qsizetype(j), double(j));
        putLittleEndianDouble(content, 56 + 16 * qsizetype(j), 1.0);
    }
    ShapefileWriter writer(Polyline);
    writer.addContent(content);
    const QByteArray bytes = writer.mainFile();
    const qint32 words = qFromBigEndian<qint32>(bytes.constData() + 24);
    ASSERT_GT(words, 1 << 24);
    ASSERT_EQ(words % 2, 1);

    GISLayer layer;
    const GISReadResult result = readBytes(bytes, layer);
    ASSERT_TRUE(result.ok) << result.description.toStdString();
    ASSERT_EQ(layer.PointCounts(1), Points);
    // Point j has X equal to j, so the last 1-based vertex holds Points - 1.
    EXPECT_EQ(layer.Shapes.X(1, Points), double(Points - 1));
}

// --- Side file, index, colour, progress ------------------------------------

TEST_F(ShapefileReaderTest, SideFileGivesExtentAndCoordinateType)
{
    // The side file's bounds (-96.5 to -94.5) differ from the vertices' box (-96 to -95), so the
    // expected extent proves the side file takes precedence. Its "Decimal degrees" units give the
    // "GEO" type.
    ShapefileWriter writer(Polygon);
    writer.addPoly({ { { -96, 44 }, { -95, 45 }, { -96, 45 }, { -96, 44 } } });
    writer.write(workDir() + "g.shp");
    writeTestFile(workDir() + "g.met",
        "Spatial_Domain:\r\n  Bounding_Coordinates:\r\n    West_Bounding_Coordinate: -96.5\r\n"
        "    East_Bounding_Coordinate: -94.5\r\n    North_Bounding_Coordinate: 45.5\r\n"
        "    South_Bounding_Coordinate: 43.5\r\n  Geographic_Coordinate_Units: Decimal degrees\r\n");

    GISLayer layer = freshLayer("g.shp");
    ASSERT_TRUE(ReadShapefile(layer, localFiles()).ok);
    EXPECT_EQ(layer.CoordType, "GEO");
    EXPECT_EQ(layer.XMin, -96.5);
    EXPECT_EQ(layer.XMax, -94.5);
    EXPECT_EQ(layer.YMax, 45.5);
    EXPECT_EQ(layer.YMin, 43.5);
}

TEST_F(ShapefileReaderTest, BadSideFileRefusesTheLayerNamingTheSideFile)
{
    twoPolylines().write(workDir() + "r.shp");
    // A West value that is not a number fails the whole layer, even though the main file is sound.
    // The error names the side file, not the .shp.
    writeTestFile(workDir() + "r.met", "Bounding_Coordinates:\nWest: abc\nEast: 1\nNorth: 2\nSouth: 3\n");
    GISLayer layer = freshLayer("r.shp");
    const GISReadResult result = ReadShapefile(layer, localFiles());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.description.contains("'r.met'")) << result.description.toStdString();
    EXPECT_EQ(layer.ShapeCount(), 0);
}

TEST_F(ShapefileReaderTest, IndexPresentFollowsTheIndexFileForEveryShapeType)
{
    ShapefileWriter points(Point);
    points.addPoint(1, 2);
    // The second argument chooses whether the index is written alongside, as the IndexPresent
    // expectations show. Rewriting p.shp in the next step adds an index to the same name.
    points.write(workDir() + "p.shp", false);
    GISLayer layer = freshLayer("p.shp");
    ASSERT_TRUE(ReadShapefile(layer, localFiles()).ok);
    EXPECT_FALSE(layer.IndexPresent);

    points.write(workDir() + "p.shp", true);
    layer = freshLayer("p.shp");
    ASSERT_TRUE(ReadShapefile(layer, localFiles()).ok);
    EXPECT_TRUE(layer.IndexPresent);

    // Files copied from Windows come with their extensions in capitals.
    twoPolylines().write(workDir() + "l.shp", false);
    // Only the index's extension is in capitals. It must still be found next to l.shp.
    writeTestFile(workDir() + "l.SHX", twoPolylines().indexFile());
    layer = freshLayer("l.shp");
    ASSERT_TRUE(ReadShapefile(layer, localFiles()).ok);
    EXPECT_TRUE(layer.IndexPresent);
}

TEST_F(ShapefileReaderTest, ColourIsDrawnDarkForLargeFilesLightForSmallOnesOrTakenFromTheSession)
{
    resetRandom();
    // Each read draws one random number. The small first read takes the first draw for its light
    // entry (int(r * 5) + 9), and the large second read, with no reset between them, takes the
    // second draw for its dark entry (int(r * 7) + 1).
    const int light = int(double(Rnd()) * 5.0) + 9;
    const int dark = int(double(Rnd()) * 7.0) + 1;
    resetRandom();

    GISLayer layer;
    ASSERT_TRUE(readBytes(twoPolylines().mainFile(), layer).ok);
    EXPECT_EQ(layer.Colours[0], 1000 + light);

    // Over 100,000 words: a polyline of 12,500 vertices.
    TestPart long_(12500, { 1, 1 });
    ShapefileWriter big(Polyline);
    big.addPoly({ long_ });
    ASSERT_GT(big.mainFile().size(), 200000);
    ASSERT_TRUE(readBytes(big.mainFile(), layer).ok);
    EXPECT_EQ(layer.Colours[0], 1000 + dark);

    writeTestFile(workDir() + "s.shp", twoPolylines().mainFile());
    layer = freshLayer("s.shp");
    GISReadOptions session = localFiles();
    // A session colour is stored as given, not looked up in the palette.
    session.sessionColour = 0x00123456;
    ASSERT_TRUE(ReadShapefile(layer, session).ok);
    EXPECT_EQ(layer.Colours[0], 0x00123456);
}

TEST_F(ShapefileReaderTest, ShowsAnalyzingThenLoadingAndClearsTheStatusAtTheEnd)
{
    // The recorder captures what the reader shows while it exists. The expected maximum of 2 is
    // the number of records.
    RecordingStatusProgress progress;
    GISLayer layer;
    ASSERT_TRUE(readBytes(twoPolylines().mainFile(), layer).ok);
    EXPECT_EQ(progress.texts,
        (QStringList {
            QStringLiteral("Analyzing GIS File"), QStringLiteral("Loading GIS File"), QString() }));
    EXPECT_EQ(progress.maximum, 2);
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 2) << "the bar ends full";
    EXPECT_FALSE(progress.visible);

    progress.texts.clear();
    // Cutting one byte off makes the read fail. The status must still be cleared and the bar
    // hidden on that path.
    ASSERT_FALSE(readBytes(twoPolylines().mainFile().chopped(1), layer).ok);
    EXPECT_FALSE(progress.visible);
    EXPECT_TRUE(progress.statusText.isEmpty());
}

// A fixed "temp.shp" in the program folder as the copy of a network file
// would delete whatever stood there under that name afterwards.
TEST_F(ShapefileReaderTest, NetworkFileIsReadFromAPrivateCopyThatAloneIsDeleted)
{
    // Pointing TMPDIR at a folder inside the work folder lets the test check afterwards that the
    // private copy is gone. Two decoy temp.shp files must survive the read.
    const QString temporaryFolder = workDir() + "tmp";
    ASSERT_TRUE(QDir().mkpath(temporaryFolder));
    const QByteArray oldTemporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaryFolder.toUtf8());
    writeTestFile(programDir() + "temp.shp", "the user's own file");
    writeTestFile(workDir() + "temp.shp", "another of the user's files");
    twoPolylines().write(workDir() + "net.shp");

    GISLayer layer = freshLayer("net.shp");
    QStringList asked;
    GISReadOptions options;
    options.isOnNetwork = [&asked](const QString& path) {
        asked << path;
        return true;
    };
    const GISReadResult result = ReadShapefile(layer, options);
    // The environment is restored before any ASSERT, which would return early and leave TMPDIR
    // changed for later tests.
    qputenv("TMPDIR", oldTemporaryFolder);

    ASSERT_TRUE(result.ok) << result.description.toStdString();
    // The reader asks about the network once, with the user's own path.
    EXPECT_EQ(asked, QStringList { workDir() + "net.shp" });
    EXPECT_EQ(layer.ShapeCount(), 2);
    EXPECT_TRUE(layer.IndexPresent); // looked for beside the user's file, not the copy
    EXPECT_TRUE(QDir(temporaryFolder).isEmpty());
    QFile own(programDir() + "temp.shp");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "the user's own file");
    EXPECT_TRUE(QFile::exists(workDir() + "temp.shp"));
}

// --- Damaged input -----------------------------------------------------

TEST_F(ShapefileReaderTest, UnsupportedShapeTypesAreRefusedWithTheProgramsText)
{
    // Each writer has a header and no records. The unsupported type must be refused from the
    // header alone, through refusal rather than description.
    for (const qint32 type : { 8, 11, 13, 31, 257 }) {
        ShapefileWriter writer(type);
        GISLayer layer;
        const GISReadResult result = readBytes(writer.mainFile(), layer);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.refusal,
            "SHP file format not\rcurrently supported\r\rShapeType = " + QString::number(type));
        EXPECT_TRUE(result.description.isEmpty());
    }
}

TEST_F(ShapefileReaderTest, MissingOrForeignFilesFailNamingTheFile)
{
    GISLayer layer = freshLayer("gone.shp");
    GISReadResult result = ReadShapefile(layer, localFiles());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.description, "'gone.shp' cannot be read: File not found");

    // A folder named like a shapefile reaches a different error from a missing file.
    ASSERT_TRUE(QDir().mkpath(workDir() + "folder.shp"));
    layer = freshLayer("folder.shp");
    result = ReadShapefile(layer, localFiles());
    EXPECT_EQ(result.description, "'folder.shp' cannot be read: Path/File access error");

    result = readBytes("This is a text file saved with the wrong extension, long enough to hold a header.\n"
                       "It goes on for a second line to pass one hundred bytes.\n",
        layer);
    EXPECT_EQ(result.description, "'t.shp' is not in SHP format.");

    // 60 bytes is shorter than the 100-byte header, and it gets the same message as a text file.
    result = readBytes(twoPolylines().mainFile().first(60), layer);
    EXPECT_EQ(result.description, "'t.shp' is not in SHP format.");
}

// Every cut of the last record, with the header's length left as written (a
// copy broken off) and with the length fitted to the cut (a writer that
// stopped between records and header), is refused: never a feature at (0, 0).
// A cut inside the leading zero bytes of its record number leaves only zero
// bytes after the first record, which end the records.
TEST_F(ShapefileReaderTest, EveryTruncationOfTheLastRecordIsRefused)
{
    const ShapefileWriter writer = twoPolylines();
    const QByteArray whole = writer.mainFile();
    // Cuts start after record 2's 4-byte record number. Cuts inside that number's leading zero
    // bytes end the records instead, as the comment above says.
    for (qsizetype cut = writer.recordOffset(2) + 4; cut < whole.size(); ++cut) {
        for (const bool fitted : { false, true }) {
            QByteArray bytes = whole.first(cut);
            if (fitted) {
                // The fitted variant makes the header's word count agree with the cut length, so a
                // header that matches the file's size does not hide the damage.
                putBigEndian32(bytes, 24, static_cast<qint32>(cut / 2));
            }
            GISLayer layer;
            const GISReadResult result = readBytes(bytes, layer);
            EXPECT_FALSE(result.ok) << "cut at " << cut << (fitted ? " with fitted length" : "");
            EXPECT_TRUE(result.description.startsWith("'t.shp' is truncated"))
                << result.description.toStdString();
            EXPECT_EQ(layer.ShapeCount(), 0);
        }
    }
}

// The records run to the file's real end: the header's length, which
// writers leave at 0, stale or wrong, neither refuses a sound file nor hides
// a record appended after it, and a record cut short after it is refused.
TEST_F(ShapefileReaderTest, RecordsAreReadToTheFilesRealEndWhateverItsHeaderSays)
{
    const ShapefileWriter writer = twoPolylines();
    const QByteArray whole = writer.mainFile();
    // The length in words up to the start of record 2, that is, a header that counts only the
    // first record.
    const qint32 firstRecordOnly = static_cast<qint32>(writer.recordOffset(2) / 2);
    struct Case
    {
        const char* name;
        qint32 lengthWords;
        qsizetype cut; // bytes of the file kept
        int features; // 0: refused as truncated
    };
    const Case cases[] = {
        { "length 0", 0, whole.size(), 2 },
        { "length below the header", 10, whole.size(), 2 },
        { "length of the first record only: the record after it counts", firstRecordOnly, whole.size(), 2 },
        { "length beyond the file", std::numeric_limits<qint32>::max(), whole.size(), 2 },
        { "negative length", -1, whole.size(), 2 },
        { "length of the first record, the second cut short", firstRecordOnly, whole.size() - 5, 0 },
        { "length of the first record, the start of a record after it", firstRecordOnly,
            writer.recordOffset(2) + 4, 0 },
        { "length 0, nothing but the header", 0, HeaderBytes, -1 },
    };
    for (const Case& c : cases) {
        QByteArray bytes = whole.first(c.cut);
        putBigEndian32(bytes, 24, c.lengthWords);
        GISLayer layer;
        const GISReadResult result = readBytes(bytes, layer);
        if (c.features == 0) {
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_TRUE(result.description.startsWith("'t.shp' is truncated: record 2"))
                << c.name << ": " << result.description.toStdString();
            continue;
        }
        ASSERT_TRUE(result.ok) << c.name << ": " << result.description.toStdString();
        EXPECT_EQ(layer.ShapeCount(), std::max(c.features, 0)) << c.name;
        if (c.features == 2) {
            EXPECT_EQ(layer.Shapes.X(2, 5), 13.0) << c.name;
        }
    }
}

// Some writers reserve space after the records and leave it zero: it ends
// the records. Other bytes there are no record, and the file is refused
// saying so: it is not cut short.
TEST_F(ShapefileReaderTest, ZeroBytesAfterTheRecordsEndThemAndOtherBytesAreRefused)
{
    ShapefileWriter writer(Polygon);
    writer.addPoly({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 0, 0 } } });
    const QByteArray records = writer.mainFile();
    const struct
    {
        const char* name;
        QByteArray tail;
        const char* refusal; // "" when read
    } cases[] = {
        { "324 zero bytes", QByteArray(324, '\0'), "" },
        { "one zero byte", QByteArray(1, '\0'), "" },
        { "240 bytes of text", QByteArray(240, 'x'),
            "'t.shp' is damaged: it holds 240 bytes after its last record that are not a record." },
        { "zero bytes, then others", QByteArray(100, '\0') + "end",
            "'t.shp' is damaged: it holds 103 bytes after its last record that are not a record." },
        { "fewer bytes than a record header", QByteArray("\x1A\x1A"),
            "'t.shp' is damaged: it holds 2 bytes after its last record that are not a record." },
    };
    for (const auto& c : cases) {
        QByteArray bytes = records + c.tail;
        // The header's length is fitted to each tail, and an index listing the one record is
        // written, so only the tail itself can cause a refusal.
        putBigEndian32(bytes, 24, static_cast<qint32>(bytes.size() / 2));
        writeTestFile(workDir() + "t.shx", writer.indexFile());
        GISLayer layer;
        const GISReadResult result = readBytes(bytes, layer);
        EXPECT_EQ(result.description, c.refusal) << c.name;
        EXPECT_EQ(layer.ShapeCount(), result.ok ? 1 : 0) << c.name;
        EXPECT_EQ(result.ok, *c.refusal == 0) << c.name;
    }
}

// Zero bytes after the records, or a record header cut inside its
// number's zero bytes, end the records only where the index lists none
// beyond them; else the file is cut short, and refused as such.
TEST_F(ShapefileReaderTest, AFileHoldingFewerRecordsThanItsIndexListsIsRefused)
{
    ShapefileWriter writer(Point);
    for (int i = 1; i <= 5; ++i) {
        writer.addPoint(i, i);
    }
    // Keeps records 1 to 3 of 5. The 56 reserved zero bytes are the size of two point records. The
    // 2 added zero bytes are the first two of record 4's big-endian record number.
    const QByteArray threeRecords = writer.mainFile().first(writer.recordOffset(4));
    const QByteArray reserved = threeRecords + QByteArray(56, '\0');
    const QByteArray cutInHeader = threeRecords + QByteArray(2, '\0');
    // The index's first `entries` entries; its header's length fitted to
    // them, or left at all five (an index broken off lists what it holds).
    const auto index = [&writer](int entries, bool fitted) {
        // Index entries are 8 bytes each, after the 100-byte header.
        QByteArray bytes = writer.indexFile().first(HeaderBytes + 8 * entries);
        if (fitted) {
            putBigEndian32(bytes, 24, qint32(bytes.size() / 2));
        }
        return bytes;
    };
    const struct
    {
        const char* name;
        QByteArray main;
        QByteArray index; // empty: none
        // A non-zero value is the count the expected refusal quotes.
        int listed; // 0: read, the records held
    } cases[] = {
        { "cut 2 bytes into record 4's header, 4 listed", cutInHeader, index(4, true), 4 },
        { "3 records and reserved zero bytes, 5 listed", reserved, index(5, true), 5 },
        { "3 records ending between records, 4 listed", threeRecords, index(4, true), 4 },
        { "3 records and reserved zero bytes, 3 listed", reserved, index(3, true), 0 },
        { "3 records and reserved zero bytes, an index broken off after 3", reserved, index(3, false), 0 },
        { "cut 2 bytes into record 4's header, no index", cutInHeader, {}, 0 },
    };
    for (const auto& c : cases) {
        // Removes the previous case's index, so a case without one really has none.
        QFile::remove(workDir() + "t.shx");
        if (!c.index.isEmpty()) {
            writeTestFile(workDir() + "t.shx", c.index);
        }
        GISLayer layer;
        const GISReadResult result = readBytes(c.main, layer);
        const QString refusal = c.listed == 0 ? QString()
                                              : QStringLiteral("'t.shp' is truncated: its index lists %1 "
                                                               "records, but the file holds only 3.")
                                                    .arg(c.listed);
        EXPECT_EQ(result.description, refusal) << c.name;
        EXPECT_EQ(layer.ShapeCount(), result.ok ? 3 : 0) << c.name;
    }
}

// The header's length alone decides the colour range, as it always has: a
// small file whose header claims over 100,000 words is drawn dark.
TEST_F(ShapefileReaderTest, TheHeadersLengthStillPicksTheColourRange)
{
    resetRandom();
    const int light = int(double(Rnd()) * 5.0) + 9;
    // Unlike the earlier colour test, both entries come from the first draw, because each case
    // resets the random source just before its read.
    resetRandom();
    const int dark = int(double(Rnd()) * 7.0) + 1;
    struct Case
    {
        const char* name;
        qint32 lengthWords;
        int entry;
    };
    const Case cases[] = {
        { "claims 100,001 words", 100001, dark },
        { "claims exactly 100,000 words", 100000, light },
        { "claims 0 words", 0, light },
    };
    for (const Case& c : cases) {
        QByteArray bytes = twoPolylines().mainFile();
        putBigEndian32(bytes, 24, c.lengthWords);
        resetRandom();
        GISLayer layer;
        ASSERT_TRUE(readBytes(bytes, layer).ok) << c.name;
        EXPECT_EQ(layer.Colours[0], 1000 + c.entry) << c.name;
    }
}

TEST_F(ShapefileReaderTest, CountsThatDoNotFitTheRecordAreRefused)
{
    const ShapefileWriter writer = twoPolylines();
    // Record 2's content starts 8 bytes after its record header. Within it, the part count is at
    // +36, the point count at +40, and its two part starts at +44 and +48. The content length, in
    // big-endian words, sits at second - 4.
    const qsizetype second = writer.recordOffset(2) + 8; // content of record 2
    struct Damage
    {
        const char* name;
        qsizetype offset;
        qint32 value;
        bool bigEndian;
    };
    const Damage damages[] = {
        { "points beyond the record", second + 40, 6, false },
        { "absurd point count", second + 40, std::numeric_limits<qint32>::max(), false },
        { "negative point count", second + 40, -5, false },
        { "absurd part count", second + 36, std::numeric_limits<qint32>::max(), false },
        { "negative part count", second + 36, -1, false },
        { "part starting outside the points", second + 48, 5, false },
        { "parts out of order", second + 48, 0, false },
        { "first part not at the first point", second + 44, 1, false },
        { "record of another shape type", second, Polygon, false },
        { "negative content length", second - 4, -40, true },
        { "content length beyond the file", second - 4, std::numeric_limits<qint32>::max(), true },
        { "content too short for a polyline", second - 4, 10, true },
    };
    for (const Damage& damage : damages) {
        QByteArray bytes = writer.mainFile();
        if (damage.bigEndian) {
            putBigEndian32(bytes, damage.offset, damage.value);
        } else {
            putLittleEndian32(bytes, damage.offset, damage.value);
        }
        GISLayer layer;
        const GISReadResult result = readBytes(bytes, layer);
        EXPECT_FALSE(result.ok) << damage.name;
        EXPECT_TRUE(result.description.startsWith("'t.shp' is ")) << damage.name;
        // These damages are errors in the file, reported through description. refusal is kept for
        // unsupported shape types.
        EXPECT_TRUE(result.refusal.isEmpty()) << damage.name;
    }
}

TEST_F(ShapefileReaderTest, FailedReadLeavesTheRecordAndTheRandomNumbersAsTheyWere)
{
    ShapefileWriter writer(Point);
    writer.addPoint(1, 2);
    QByteArray bytes = writer.mainFile();
    // Cutting 4 bytes leaves the point record truncated. The side file and index beside it would
    // set CoordType and IndexPresent if a partial read leaked into the layer.
    bytes.chop(4);
    writeTestFile(workDir() + "bad.shp", bytes);
    writeTestFile(workDir() + "bad.met", "Geographic_Coordinate_Units: Decimal degrees\n");
    writeTestFile(workDir() + "bad.shx", writer.indexFile());

    GISLayer layer = freshLayer("bad.shp");
    layer.Zone = 0;
    resetRandom();
    const float next = Rnd();
    resetRandom();
    EXPECT_FALSE(ReadShapefile(layer, localFiles()).ok);

    // A refused read must not consume a random draw, so the next draw is the one taken before it.
    EXPECT_EQ(Rnd(), next);
    EXPECT_EQ(layer.ShapeCount(), 0);
    EXPECT_EQ(layer.ShapeType, 0);
    EXPECT_EQ(layer.CoordType, unsetCoordType());
    // Zone stays 0, so the map state's zone is not copied in when the read fails.
    EXPECT_EQ(layer.Zone, 0);
    EXPECT_FALSE(layer.IndexPresent);
    EXPECT_EQ(layer.Colours, (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ(layer.DisplayName, workDir() + "bad.shp");
}

} // namespace
