#include "platform/picture_loader.h"

#include "platform/screen_metrics.h"
#include "tests/support/korvel_test.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <tiffio.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The test pictures' colours: their top half and their bottom half.
constexpr QRgb kTop = qRgb(10, 120, 200);
constexpr QRgb kBottom = qRgb(200, 50, 10);

QByteArray little(quint32 value, int bytes)
{
    value = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&value), bytes);
}

QByteArray encoded(QSize size, const char* format, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kTop);
    for (int y = size.height() / 2; y < size.height(); ++y) {
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), size.width(), kBottom);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return buffer.data();
}

// The same bitmap stored top row first, with a negative height, as some
// Windows capture and export tools write it.
QByteArray topDownBitmap(QSize size)
{
    const QByteArray bottomUp = encoded(size, "bmp");
    const qsizetype start = qFromLittleEndian<quint32>(bottomUp.constData() + 10);
    const qsizetype rowBytes = (bottomUp.size() - start) / size.height();
    QByteArray topDown = bottomUp.left(start);
    topDown.replace(22, 4, little(quint32(-size.height()), 4));
    for (int y = size.height() - 1; y >= 0; --y) {
        topDown += bottomUp.mid(start + y * rowBytes, rowBytes);
    }
    return topDown;
}

// A JPEG with an Exif segment holding a thumbnail, as cameras and phones
// write it: a little-endian TIFF whose second directory locates the
// thumbnail stored right after it.
QByteArray exifJpeg(const QByteArray& main, const QByteArray& thumbnail)
{
    QByteArray tiff = QByteArray("II*\0\x08\0\0\0\0\0\x0e\0\0\0\x02\0", 16);
    tiff += little(0x201, 2) + little(4, 2) + little(1, 4) + little(44, 4);
    tiff += little(0x202, 2) + little(4, 2) + little(1, 4) + little(quint32(thumbnail.size()), 4)
        + little(0, 4);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff + thumbnail;
    return main.left(2) + "\xff\xe1" + char((body.size() + 2) >> 8) + char(body.size() + 2) + body
        + main.mid(2);
}

QByteArray rgb(QRgb colour)
{
    return QByteArray() + char(qRed(colour)) + char(qGreen(colour)) + char(qBlue(colour));
}

// A GIF89a of `frames` images in colours 0 (top) and 1 (bottom). Every
// pixel is a literal code of 3 bits, two between clear codes, so the code
// width never grows.
QByteArray gif(QSize size, int frames)
{
    QByteArray bytes
        = "GIF89a" + little(size.width(), 2) + little(size.height(), 2) + QByteArray("\x80\0\0", 3);
    bytes += rgb(kTop) + rgb(kBottom);
    if (frames > 1) {
        bytes += QByteArray("!\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19);
    }
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8) {
            codes += char(bits);
        }
    };
    for (int i = 0; i < size.width() * size.height(); ++i) {
        if (i % 2 == 0) {
            put(4); // clear
        }
        put(i / size.width() < size.height() / 2 ? 0 : 1);
    }
    put(5); // end of information
    codes += char(bits);
    for (int frame = 0; frame < frames; ++frame) {
        bytes += QByteArray("!\xf9\x04\x04\x0a\0\0\0,\0\0\0\0", 13) + little(size.width(), 2)
            + little(size.height(), 2) + QByteArray("\0\x02", 2);
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            bytes += char(qMin<qsizetype>(255, codes.size() - at)) + codes.mid(at, 255);
        }
        bytes += '\0';
    }
    return bytes + ';';
}

// An uncompressed grey TIFF whose directory comes before its pixels, so
// that a cut keeps the directory and takes pixels. `fields` (tag and value)
// replace or add to its own; as many bytes as field 279 counts follow.
QByteArray directoryFirstTiff(QSize size, const std::map<quint32, quint32>& fields = {})
{
    std::map<quint32, quint32> directory
        = { { 256, size.width() }, { 257, size.height() }, { 258, 8 }, { 259, 1 }, { 262, 1 }, { 273, 0 },
              { 277, 1 }, { 278, size.height() }, { 279, quint32(size.width() * size.height()) } };
    for (const auto& [tag, value] : fields) {
        directory.insert_or_assign(tag, value);
    }
    directory[273] = quint32(8 + 2 + directory.size() * 12 + 4);
    QByteArray bytes = QByteArray("II*\0\x08\0\0\0", 8) + little(quint32(directory.size()), 2);
    for (const auto& [tag, value] : directory) {
        bytes += little(tag, 2) + little(4, 2) + little(1, 4) + little(value, 4);
    }
    return bytes + little(0, 4) + QByteArray(directory[279], '\x80');
}

// A TIFF as GDAL, ImageMagick and Windows tools write them: LZW-compressed
// RGB, in tiles of `tile` pixels or in strips of `rowsPerStrip` rows, with
// a band (of value 60) of the kind `extra` after the colours when it is not
// -1; grey (the green of the colours), with no first strip or tile, or
// JPEG-compressed where asked. A varied picture has another colour and
// alpha (0 and 255 among them) in every pixel of a row and of a column.
struct TiffLayout
{
    int tile = 0;
    int rowsPerStrip = 0;
    int extra = -1;
    bool grey = false;
    bool sparse = false;
    bool jpeg = false;
    bool varied = false;
    QRgb top = kTop;
    QRgb bottom = kBottom;
};

class PictureLoaderTest : public KorvelTest
{
protected:
    QString write(const QString& name, QSize size, const char* format) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 200));
        const QString path = workDir() + name;
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(workDir() + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    }

    QByteArray tiff(QSize size, TiffLayout layout) const
    {
        const QString path = workDir() + "written.tif";
        TIFF* out = TIFFOpen(QFile::encodeName(path).constData(), "w");
        const int colours = layout.grey ? 1 : 3;
        const int bands = layout.extra < 0 ? colours : colours + 1;
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, size.width());
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, size.height());
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, bands);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, layout.grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(out, TIFFTAG_COMPRESSION, layout.jpeg ? COMPRESSION_JPEG : COMPRESSION_LZW);
        const uint16_t extra = uint16_t(layout.extra);
        if (layout.extra >= 0) {
            TIFFSetField(out, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        const int width
            = layout.tile ? (size.width() + layout.tile - 1) / layout.tile * layout.tile : size.width();
        std::vector<uint8_t> pixels(size_t(width) * size.height() * bands);
        // An associated alpha holds colours already multiplied by it.
        uint8_t alpha = 60;
        const auto sample = [&](int value) {
            return uint8_t(layout.extra == EXTRASAMPLE_ASSOCALPHA ? (value * alpha + 127) / 255 : value);
        };
        for (size_t i = 0; i < pixels.size(); i += bands) {
            const int x = int(i / bands % width);
            const int y = int(i / bands / width);
            QRgb colour = y < size.height() / 2 ? layout.top : layout.bottom;
            if (layout.varied) {
                colour = qRgb(x * 7 + y, x + y * 5, x * 3 + y * 11);
                alpha = uint8_t((x * 13 + y * 3) % 256);
            }
            const uint8_t rgb[]
                = { sample(qRed(colour)), sample(qGreen(colour)), sample(qBlue(colour)), alpha };
            const uint8_t grey[] = { sample(qGreen(colour)), alpha };
            std::copy_n(layout.grey ? grey : rgb, bands, &pixels[i]);
        }
        if (layout.tile) {
            TIFFSetField(out, TIFFTAG_TILEWIDTH, layout.tile);
            TIFFSetField(out, TIFFTAG_TILELENGTH, layout.tile);
            std::vector<uint8_t> tile(size_t(layout.tile) * layout.tile * bands);
            for (int top = 0; top < size.height(); top += layout.tile) {
                for (int left = top == 0 && layout.sparse ? layout.tile : 0; left < width;
                     left += layout.tile) {
                    for (int y = 0; y < layout.tile; ++y) {
                        const size_t from = (size_t(qMin(top + y, size.height() - 1)) * width + left) * bands;
                        std::copy_n(
                            &pixels[from], layout.tile * bands, &tile[size_t(y) * layout.tile * bands]);
                    }
                    TIFFWriteTile(out, tile.data(), left, top, 0, 0);
                }
            }
        } else {
            TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
            for (int y = layout.sparse ? layout.rowsPerStrip : 0; y < size.height(); ++y) {
                TIFFWriteScanline(out, &pixels[size_t(y) * width * bands], y, 0);
            }
        }
        TIFFClose(out);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A tiled JPEG TIFF whose second tile's data ends half way, at an end
    // of image.
    QByteArray damagedJpegTiff(QSize size) const
    {
        QByteArray bytes = tiff(size, { .tile = 64, .jpeg = true });
        TIFF* in = TIFFOpen(QFile::encodeName(workDir() + "written.tif").constData(), "r");
        const auto half = qsizetype(TIFFGetStrileOffset(in, 1) + TIFFGetStrileByteCount(in, 1) / 2);
        TIFFClose(in);
        return bytes.replace(half, 2, "\xff\xd9");
    }

    // A pixel as the picture holds it: in an opaque picture with its alpha
    // byte, which Qt takes as full; in a premultiplied one divided by its
    // alpha, and a colour above its alpha (drawn too light) as no colour
    // written.
    static QRgb heldColour(const QImage& image, int x, int y)
    {
        const QRgb held = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
        switch (image.format()) {
        case QImage::Format_RGB32:
            return held;
        case QImage::Format_ARGB32_Premultiplied:
            return std::max({ qRed(held), qGreen(held), qBlue(held) }) > qAlpha(held) ? qRgba(255, 0, 255, 1)
                                                                                      : qUnpremultiply(held);
        default:
            return image.pixel(x, y);
        }
    }

    // Every pixel of the picture's top and bottom rows (to the right edge,
    // through every thread's share of the columns) is the colour written,
    // within the losses of JPEG and of premultiplying.
    static bool near(QRgb a, QRgb b)
    {
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
            + qAbs(qAlpha(a) - qAlpha(b))
            < 24;
    }

    static void expectColours(const QImage& image, QRgb top, QRgb bottom, const char* name)
    {
        for (const auto& [y, colour] : { std::pair(0, top), std::pair(image.height() - 1, bottom) }) {
            int wrong = 0;
            int first = -1;
            for (int x = 0; x < image.width(); ++x) {
                if (!near(heldColour(image, x, y), colour)) {
                    first = first < 0 ? x : first;
                    ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << name << ": row " << y << ", first at " << first << " of " << image.width();
        }
    }
};

// A GIF of one white pixel, written from the GIF89a layout (Qt reads GIF but
// does not write it): header, screen of 1 x 1 with a 2-colour table, image
// descriptor and the LZW data of one pixel.
const char kOnePixelGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                            ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                            "D\x01\x00;";

TEST_F(PictureLoaderTest, ReadsTheFormatsTheImageDialogOffers)
{
    QFile gif(workDir() + "dot.gif");
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(kOnePixelGif, sizeof kOnePixelGif - 1);
    gif.close();
    const LoadedPicture dot = LoadPicture(gif.fileName());
    ASSERT_TRUE(dot.ok()) << dot.error.toStdString();
    EXPECT_EQ(dot.size, QSize(1, 1));

    for (const char* format : { "bmp", "jpg", "tif" }) {
        const LoadedPicture picture
            = LoadPicture(write(QStringLiteral("map.") + format, QSize(100, 50), format));
        ASSERT_TRUE(picture.ok()) << format << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.size, QSize(100, 50));
        EXPECT_EQ(picture.image.size(), QSize(100, 50));
    }
}

TEST_F(PictureLoaderTest, SizeInHundredthsOfAMillimetreFollowsTheScreen)
{
    const LoadedPicture picture = LoadPicture(write(QStringLiteral("map.bmp"), QSize(100, 50), "bmp"));
    EXPECT_EQ(picture.WidthHimetric, 2646) << "100 pixels at 96 dots per inch";
    EXPECT_EQ(picture.HeightHimetric, 1323);
    EXPECT_EQ(himetricFromPixels(100, 12.0f), 2117) << "at 120 dots per inch";
}

TEST_F(PictureLoaderTest, PicturesWiderThanSixteenBitsLoad)
{
    const LoadedPicture picture = LoadPicture(write(QStringLiteral("strip.bmp"), QSize(40000, 2), "bmp"));
    ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
    EXPECT_EQ(picture.size.width(), 40000);
    EXPECT_EQ(picture.WidthHimetric, 1058333);
}

TEST_F(PictureLoaderTest, MissingAndDamagedFilesAreRefusedByName)
{
    const LoadedPicture missing = LoadPicture(workDir() + "gone.bmp");
    EXPECT_EQ(missing.errorNumber, 53);
    EXPECT_TRUE(missing.image.isNull());

    QFile text(workDir() + "notes.bmp");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not pixels");
    text.close();
    const LoadedPicture invalid = LoadPicture(text.fileName());
    EXPECT_EQ(invalid.errorNumber, 481);
    EXPECT_TRUE(invalid.error.contains("notes.bmp")) << invalid.error.toStdString();

    // A bitmap whose header holds nothing but its signature.
    QFile damaged(workDir() + "damaged.bmp");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("BM") + QByteArray(60, '\0'));
    damaged.close();
    EXPECT_EQ(LoadPicture(damaged.fileName()).errorNumber, 481);

    // A bitmap cut short: the decoder alone would show the rows it has. Cut
    // by three bytes and by half, it is refused; whole, it loads.
    const QString whole = write(QStringLiteral("cut.bmp"), QSize(30, 20), "bmp");
    ASSERT_TRUE(LoadPicture(whole).ok());
    QFile cut(whole);
    const qint64 size = cut.size();
    for (const qint64 length : { size - 3, size / 2 }) {
        ASSERT_TRUE(cut.resize(length));
        const LoadedPicture refused = LoadPicture(whole);
        EXPECT_EQ(refused.errorNumber, 481) << length;
        EXPECT_TRUE(refused.error.contains("cut.bmp")) << refused.error.toStdString();
    }
}

TEST_F(PictureLoaderTest, PicturesAsOtherProgramsWriteThemLoadWhole)
{
    const QSize size(300, 200);
    const QByteArray jpeg = encoded(size, "jpg");
    const struct
    {
        const char* name;
        QByteArray bytes;
        int alpha;
        bool grey = false;
    } rows[] = {
        { "tiled.tif", tiff(size, { 64, 0, -1 }), 255 },
        { "strips.tif", tiff(size, { 0, 8, -1 }), 255 },
        { "one strip.tif", tiff(size, { 0, 200, -1 }), 255 },
        { "near-infrared.tif", tiff(size, { 64, 0, EXTRASAMPLE_UNSPECIFIED }), 255 },
        { "alpha.tif", tiff(size, { 0, 8, EXTRASAMPLE_UNASSALPHA }), 60 },
        { "grey alpha.tif", tiff(size, { 0, 8, EXTRASAMPLE_UNASSALPHA, true }), 60, true },
        { "grey premultiplied.tif", tiff(size, { 64, 0, EXTRASAMPLE_ASSOCALPHA, true }), 60, true },
        { "top down.bmp", topDownBitmap(size), 255 },
        { "trailing bytes.jpg", jpeg + "written after the end", 255 },
        { "progressive.jpg", encoded(size, "jpg", true), 255 },
        { "exif.jpg", exifJpeg(jpeg, encoded(QSize(16, 12), "jpg")), 255 },
        { "animated.gif", gif(size, 3), 255 },
    };
    for (const auto& row : rows) {
        const LoadedPicture picture = LoadPicture(write(row.name, row.bytes));
        ASSERT_TRUE(picture.ok()) << row.name << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.image.size(), size) << row.name;
        const auto written = [&](QRgb colour) {
            const int green = qGreen(colour);
            return row.grey ? qRgba(green, green, green, row.alpha)
                            : (colour & 0xffffff) | QRgb(row.alpha) << 24;
        };
        expectColours(picture.image, written(kTop), written(kBottom), row.name);
    }
}

TEST_F(PictureLoaderTest, ACutOffPictureIsRefusedByName)
{
    const QSize size(300, 200);
    const QByteArray jpeg = encoded(size, "jpg");
    const QByteArray progressive = encoded(size, "jpg", true);
    const QByteArray thumbnail = encoded(QSize(16, 12), "jpg");
    const QByteArray exif = exifJpeg(jpeg, thumbnail);
    const QByteArray animation = gif(size, 3);
    const QByteArray tiled = tiff(size, { 64, 0, -1 });
    const char* const cut = "the file ends before the end of its picture";
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        { "cut.jpg", jpeg.left(jpeg.size() * 88 / 100), cut },
        { "progressive.jpg", progressive.left(progressive.size() * 88 / 100), cut },
        { "thumbnail.jpg", exif.left(exif.indexOf(thumbnail) + thumbnail.size()), cut },
        { "half.gif", gif(size, 1).left(gif(size, 1).size() / 2), cut },
        { "third frame.gif", animation.left(animation.size() - 100), cut },
        { "tiled.tif", tiled.left(tiled.size() * 88 / 100), cut },
        { "pixels cut.tif", directoryFirstTiff(size).left(directoryFirstTiff(size).size() / 2), cut },
        { "damaged tile.tif", damagedJpegTiff(size), "part of its picture is damaged" },
    };
    for (const auto& row : rows) {
        const LoadedPicture picture = LoadPicture(write(row.name, row.bytes));
        EXPECT_EQ(picture.errorNumber, 481) << row.name;
        EXPECT_TRUE(picture.image.isNull()) << row.name;
        EXPECT_EQ(picture.error, QStringLiteral("Invalid picture: \"%1\" (%2)").arg(row.name, row.reason));
    }
    EXPECT_TRUE(LoadPicture(write("whole.tif", directoryFirstTiff(size))).ok());
    EXPECT_TRUE(LoadPicture(write("whole jpeg.tif", tiff(size, { .tile = 64, .jpeg = true }))).ok());
}

TEST_F(PictureLoaderTest, ALargePictureIsReadAtAReducedSizeOrRefusedWithTheLimit)
{
    // With a budget of the pixels of a picture `reduction` times narrower
    // and lower, that picture; a wide picture's columns are summed on as
    // many threads as there are cores, eight at most, when a band of its
    // rows holds 8 x 64 K pixels or more. White summed over 15 x 15 pixels
    // stays white.
    const QSize size(300, 200);
    const QRgb white = qRgb(255, 255, 255);
    const struct
    {
        QSize size;
        TiffLayout layout;
        int reduction = 2;
    } rows[] = { { size, { 16, 0, -1 } }, { size, { 0, 8, -1 } }, { size, { 0, 200, -1 } },
        { QSize(8192, 160), { 16, 0, -1 } }, { QSize(8192, 576), { 64, 0, -1 } },
        { QSize(3000, 1950), { .rowsPerStrip = 16, .top = white, .bottom = white }, 15 } };
    for (const auto& row : rows) {
        const QSize reduced(row.size.width() / row.reduction, row.size.height() / row.reduction);
        const qint64 budget = qint64(reduced.width()) * reduced.height() * 4 + 4;
        const LoadedPicture picture = LoadPicture(write("large.tif", tiff(row.size, row.layout)), budget);
        ASSERT_TRUE(picture.ok()) << row.layout.tile << ": " << picture.error.toStdString();
        EXPECT_EQ(picture.size, row.size);
        EXPECT_EQ(picture.WidthHimetric, himetricFromPixels(row.size.width(), TwipsPerPixelX()));
        EXPECT_EQ(picture.image.size(), reduced);
        expectColours(picture.image, row.layout.top, row.layout.bottom, "reduced");
    }
    // One tile holds the whole picture: it cannot be read a part at a time.
    // The decoders of GIF, BMP and floating-point TIFF read the whole
    // picture, the last 16 bytes a pixel; a picture they cannot read at all
    // is of a kind KORVEL does not draw.
    QByteArray hugeGif = gif(QSize(100, 100), 1);
    hugeGif.replace(6, 4, little(40000, 2) + little(40000, 2));
    QByteArray hugeBitmap = encoded(QSize(16, 16), "bmp");
    hugeBitmap.replace(18, 8, little(20000, 4) + little(20000, 4));
    hugeBitmap.replace(30, 4, little(1, 4)); // run-length coded: the rows' length is not known
    const std::map<quint32, quint32> floats
        = { { 258, 32 }, { 279, 100 * 100 * 4 }, { 339, SAMPLEFORMAT_IEEEFP } };
    std::map<quint32, quint32> colourFloats = floats;
    colourFloats.insert(
        { { 259, COMPRESSION_ADOBE_DEFLATE }, { 262, PHOTOMETRIC_RGB }, { 277, 3 }, { 279, 16 } });
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
        qint64 budget = MaxDecodedBytes;
    } refusals[] = {
        { "one tile.tif", tiff(size, { 304, 0, -1 }),
            "300 x 200 pixels: its strips or tiles are too large to be read one by one, and a picture read "
            "whole may have at most 122 x 122 pixels",
            300 * 200 },
        { "huge.gif", hugeGif,
            "40000 x 40000 pixels: a GIF picture cannot be read at a reduced size, and a picture read whole "
            "may have at most 16384 x 16384 pixels" },
        { "huge.bmp", hugeBitmap,
            "20000 x 20000 pixels: a BMP picture cannot be read at a reduced size, and a picture read whole "
            "may have at most 16384 x 16384 pixels" },
        { "float.tif", directoryFirstTiff(QSize(12000, 12000), colourFloats),
            "12000 x 12000 pixels: a TIFF picture of 32-bit floating-point samples in 3 bands cannot be read "
            "at a reduced size, and a picture read whole may have at most 8192 x 8192 pixels" },
        { "one band.tif", directoryFirstTiff(QSize(100, 100), floats),
            "KORVEL does not draw TIFF pictures of 32-bit floating-point samples in 1 band" },
    };
    for (const auto& row : refusals) {
        EXPECT_EQ(LoadPicture(write(row.name, row.bytes), row.budget).error,
            QStringLiteral("Invalid picture: \"%1\" (%2)").arg(row.name, row.reason));
    }
}

TEST_F(PictureLoaderTest, AnEmptyBlockOfASparseTiffIsDrawnAsNoData)
{
    // GDAL leaves the blocks of a mosaic that hold no data without bytes,
    // here the first tile or strip: black, or transparent where the picture
    // has alpha, beside the colours written.
    const QSize size(300, 200);
    const struct
    {
        const char* name;
        TiffLayout layout;
        int emptyColumns;
        QRgb noData;
    } rows[] = {
        { "sparse tiles.tif", { .tile = 64, .sparse = true }, 64, qRgb(0, 0, 0) },
        { "sparse strips.tif", { .rowsPerStrip = 8, .sparse = true }, 300, qRgb(0, 0, 0) },
        { "sparse alpha.tif", { .tile = 64, .extra = EXTRASAMPLE_UNASSALPHA, .sparse = true }, 64, 0 },
    };
    for (const auto& row : rows) {
        const LoadedPicture picture = LoadPicture(write(row.name, tiff(size, row.layout)));
        ASSERT_TRUE(picture.ok()) << row.name << ": " << picture.error.toStdString();
        const QRgb written = row.layout.extra < 0 ? kTop : (kTop & 0xffffff) | 60u << 24;
        for (int x = 0; x < size.width(); ++x) {
            const QRgb held = heldColour(picture.image, x, 0);
            ASSERT_TRUE(x < row.emptyColumns ? held == row.noData : near(held, written))
                << row.name << " at " << x;
        }
    }
}

// Nearly every width leaves the last column of tiles partly used: a
// picture in tiles holds every pixel it holds in strips, for grey with a
// second band as for colours.
TEST_F(PictureLoaderTest, APartialTileReadsAsTheSamePictureInStrips)
{
    const QSize size(301, 203);
    const struct
    {
        const char* name;
        int extra;
        bool grey;
    } rows[] = {
        { "grey alpha", EXTRASAMPLE_UNASSALPHA, true },
        { "grey premultiplied", EXTRASAMPLE_ASSOCALPHA, true },
        { "grey near-infrared", EXTRASAMPLE_UNSPECIFIED, true },
        { "colour alpha", EXTRASAMPLE_UNASSALPHA, false },
    };
    for (const auto& row : rows) {
        const TiffLayout tiled { .tile = 64, .extra = row.extra, .grey = row.grey, .varied = true };
        TiffLayout stripped = tiled;
        stripped.tile = 0;
        stripped.rowsPerStrip = 8;
        const LoadedPicture tiles = LoadPicture(write("tiles.tif", tiff(size, tiled)));
        const LoadedPicture strips = LoadPicture(write("strips.tif", tiff(size, stripped)));
        ASSERT_TRUE(tiles.ok() && strips.ok()) << row.name;
        // The same format and every pixel the same.
        EXPECT_TRUE(tiles.image == strips.image) << row.name;
    }
}

} // namespace
