#include "platform/tiff_picture.h"

#include "platform/picture_reducer.h"

#include <QtEndian>
#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The file as libtiff's client file, read through a device and not mapped:
// libtiff reads each strip or tile as it needs it, so the file's pages do
// not add to the memory the load holds.
QIODevice& deviceOf(thandle_t handle)
{
    return *static_cast<QIODevice*>(handle);
}

tmsize_t readBytes(thandle_t handle, void* buffer, tmsize_t size)
{
    return tmsize_t(deviceOf(handle).read(static_cast<char*>(buffer), qint64(size)));
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    QIODevice& device = deviceOf(handle);
    const qint64 base = whence == SEEK_CUR ? device.pos() : whence == SEEK_END ? device.size() : 0;
    const qint64 position = base + qint64(offset); // SEEK_CUR may go back
    if (position < 0 || position > device.size() || !device.seek(position)) {
        return toff_t(-1);
    }
    return toff_t(position);
}

int closeNothing(thandle_t)
{
    return 0;
}

toff_t byteCount(thandle_t handle)
{
    return toff_t(deviceOf(handle).size());
}

int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t)
{
}

// What libtiff's warnings tell of the pixels. Nothing it reports goes to
// the terminal: its errors make the reading fail, and its warnings at the
// opening (the GeoTIFF keys libtiff does not know, among others) do not
// concern the picture.
struct TiffReport
{
    bool decoding = false; // the pixels are being decoded
    bool damaged = false; // a decoder went on past damaged data
};

int keepQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// libtiff's JPEG and fax decoders go on past damaged data, drawing grey or
// white where it fails, and say so only with a warning: libjpeg's own
// reports (a tile's data ending early, a bad code), a JPEG stream of fewer
// pixels than its tile, a fax line or page cut short. The other decoders
// stop with an error; their warnings (an LZW strip without its end code,
// an old-style stream) concern data read whole.
int noteDamage(TIFF*, void* report, const char* module, const char* format, va_list)
{
    const std::string_view from(module ? module : "");
    const std::string_view text(format ? format : "");
    auto& noted = *static_cast<TiffReport*>(report);
    if (noted.decoding
        && (from == "JPEGLib" || from.starts_with("Fax3Decode") || from == "Fax4Decode"
            || text.starts_with("Improper JPEG strip/tile size"))) {
        noted.damaged = true;
    }
    return 1;
}

using TiffFile = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

TiffFile openTiff(QIODevice& file, TiffReport& report, qint64 maxDecodedBytes)
{
    std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(
        TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), noteDamage, &report);
    // A size in the file never makes libtiff take more memory at once than
    // a strip or tile of a picture within twice the budget needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(
        options.get(), tmsize_t(std::max<qint64>(2 * maxDecodedBytes, 64 << 20)));
    return TiffFile(TIFFClientOpenExt("picture", "r", &file, readBytes, refuseWrite, seekTo, closeNothing,
                        byteCount, mapNothing, unmapNothing, options.get()),
        TIFFClose);
}

// libtiff takes a band after the colours for alpha even where the file does
// not mark it so: "unspecified", or with no mark at all. GDAL marks a 4-band
// orthophoto's near-infrared "unspecified"; drawn as alpha it would fade the
// picture wherever the crop reflects little of it. Only a band marked as
// alpha is drawn as alpha.
bool alphaIsMarked(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    return TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count > 0
        && (kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA);
}

struct RgbaImage
{
    TIFFRGBAImage image {};
    bool begun = false;
    ~RgbaImage()
    {
        if (begun) {
            TIFFRGBAImageEnd(&image);
        }
    }
};

constexpr qint64 kBytesWorthAThread = 256 * 1024;

// Decodes `rows` rows from `top` on into `band`, in colours.
using BandDecoder = std::function<bool(uint32_t top, uint32_t rows, quint32* band)>;

// The strips or tiles a picture is stored in; a strip is as wide as the
// picture.
struct Blocks
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t planes = 1; // one for each sample where they are stored apart
};

// libtiff refuses to read a strip or tile of no bytes, and GDAL leaves every
// block of a large mosaic that holds no data so: it is drawn as no data.
// A block whose plane of any sample is empty is taken as empty.
bool isEmptyBlock(TIFF* tiff, uint32_t x, uint32_t y, uint16_t planes)
{
    for (uint16_t plane = 0; plane < planes; ++plane) {
        const uint32_t index
            = TIFFIsTiled(tiff) ? TIFFComputeTile(tiff, x, y, 0, plane) : TIFFComputeStrip(tiff, y, plane);
        if (TIFFGetStrileByteCount(tiff, index) == 0) {
            return true;
        }
    }
    return false;
}

// The samples of one strip row, or of one tile, as the file stores them.
tmsize_t unitBytes(TIFF* tiff)
{
    return tmsize_t(TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFScanlineSize64(tiff));
}

// Whole pixels are read as the file stores them, a strip's rows one at a
// time however tall its strips, a tile whole, and libtiff's colour
// conversion turns each row of them into colours. Its own walk over tiles
// steps over the unused columns of a partial tile by pixels where a grey
// picture with a second band (alpha) has two samples a pixel, and so
// misreads the tiles at the right edge; a row at a time there is nothing to
// step over.
BandDecoder sampleDecoder(TIFF* tiff, TIFFRGBAImage& image, Blocks blocks, quint32 noData)
{
    const bool tiled = TIFFIsTiled(tiff);
    const uint32_t unitRows = tiled ? blocks.height : 1;
    const auto rowBytes = size_t(tiled ? TIFFTileRowSize64(tiff) : TIFFScanlineSize64(tiff));
    auto samples = std::make_shared<std::vector<unsigned char>>(unitBytes(tiff));
    return [tiff, &image, blocks, noData, tiled, unitRows, rowBytes, samples](
               uint32_t top, uint32_t rows, quint32* band) {
        const uint32_t width = image.width;
        for (uint32_t y = top; y < top + rows; y += unitRows) {
            const uint32_t unitRowsInBand = std::min(unitRows, top + rows - y);
            for (uint32_t x = 0; x < width; x += blocks.width) {
                const uint32_t columns = std::min(blocks.width, width - x);
                quint32* first = band + size_t(y - top) * width + x;
                if (isEmptyBlock(tiff, x, y, 1)) {
                    for (uint32_t r = 0; r < unitRowsInBand; ++r) {
                        std::fill_n(first + size_t(r) * width, columns, noData);
                    }
                    continue;
                }
                const tmsize_t read = samples->empty() ? -1
                    : tiled                           ? TIFFReadTile(tiff, samples->data(), x, y, 0, 0)
                                                      : TIFFReadScanline(tiff, samples->data(), y, 0);
                if (read < 0) {
                    return false;
                }
                for (uint32_t r = 0; r < unitRowsInBand; ++r) {
                    image.put.contig(&image, first + size_t(r) * width, x, y + r, columns, 1, 0, 0,
                        samples->data() + r * rowBytes);
                }
            }
        }
        return true;
    };
}

// Separate colour planes and subsampled YCbCr are converted a band (whole
// rows of tiles or strips) at a time; a band with an empty block in it,
// block by block around the empty ones.
BandDecoder bandDecoder(TIFF* tiff, TIFFRGBAImage& image, Blocks blocks, quint32 noData)
{
    auto decoded = std::make_shared<std::vector<quint32>>();
    return [tiff, &image, blocks, noData, decoded](uint32_t top, uint32_t rows, quint32* band) {
        const uint32_t width = image.width;
        // Visits the band's blocks, each with its width and rows in the band,
        // until one visit fails.
        const auto eachBlock = [&](const auto& visit) {
            for (uint32_t y = top; y < top + rows; y += blocks.height) {
                for (uint32_t x = 0; x < width; x += blocks.width) {
                    if (!visit(x, y, std::min(blocks.width, width - x),
                            std::min(blocks.height, top + rows - y))) {
                        return false;
                    }
                }
            }
            return true;
        };
        if (eachBlock([&](uint32_t x, uint32_t y, uint32_t, uint32_t) {
                return !isEmptyBlock(tiff, x, y, blocks.planes);
            })) {
            image.row_offset = int(top);
            image.col_offset = 0;
            return TIFFRGBAImageGet(&image, band, width, rows) != 0;
        }
        return eachBlock([&](uint32_t x, uint32_t y, uint32_t columns, uint32_t blockRows) {
            const bool empty = isEmptyBlock(tiff, x, y, blocks.planes);
            if (!empty) {
                decoded->resize(size_t(columns) * blockRows);
                image.row_offset = int(y);
                image.col_offset = int(x);
                if (!TIFFRGBAImageGet(&image, decoded->data(), columns, blockRows)) {
                    return false;
                }
            }
            for (uint32_t r = 0; r < blockRows; ++r) {
                quint32* row = band + size_t(y - top + r) * width + x;
                if (empty) {
                    std::fill_n(row, columns, noData);
                } else {
                    std::copy_n(decoded->data() + size_t(r) * columns, columns, row);
                }
            }
            return true;
        });
    };
}

// libtiff multiplies red, green and blue by an unassociated alpha, as Qt's
// premultiplied pixels need, but hands grey on as stored (GDAL and
// ImageMagick write grey with its alpha so).
BandDecoder premultiplied(BandDecoder decode, uint32_t width)
{
    return [decode = std::move(decode), width](uint32_t top, uint32_t rows, quint32* band) {
        if (!decode(top, rows, band)) {
            return false;
        }
        // qPremultiply takes the three bytes below alpha alike, in
        // libtiff's order as in Qt's.
        std::transform(
            band, band + size_t(width) * rows, band, [](quint32 pixel) { return qPremultiply(pixel); });
        return true;
    };
}

// Decodes the bands one after another into two buffers, so that the reducer
// sums one while libtiff decodes the next on another thread (each in turn:
// libtiff's file is never used by two threads at once). Bands too small to
// be worth a thread are decoded between the sums.
bool reduceBands(
    const BandDecoder& decode, uint32_t width, uint32_t height, uint32_t bandRows, PictureReducer& reducer)
{
    std::vector<quint32> bands[2]
        = { std::vector<quint32>(size_t(width) * bandRows), std::vector<quint32>(size_t(width) * bandRows) };
    const auto rowsFrom = [&](uint32_t top) { return std::min(bandRows, height - top); };
    const bool overlap = qint64(width) * bandRows * 4 >= kBytesWorthAThread;
    if (!decode(0, rowsFrom(0), bands[0].data())) {
        return false;
    }
    for (uint32_t top = 0, current = 0; top < height; top += bandRows, current ^= 1) {
        const uint32_t next = top + bandRows;
        bool decoded = true;
        const auto decodeNext
            = [&] { decoded = next >= height || decode(next, rowsFrom(next), bands[current ^ 1].data()); };
        std::thread decoder;
        try {
            if (next < height && overlap) {
                decoder = std::thread(decodeNext);
            }
        } catch (const std::system_error&) {
            // no thread to be had: one after the other
        }
        if (!decoder.joinable()) {
            decodeNext();
        }
        reducer.addRows(bands[current].data(), int(rowsFrom(top)), width);
        if (decoder.joinable()) {
            decoder.join();
        }
        if (!decoded) {
            return false;
        }
    }
    return true;
}

// The strips or tiles the picture is stored in, `height` rows high.
Blocks blocksOf(TIFF* tiff, const TIFFRGBAImage& image, uint32_t height)
{
    Blocks blocks { image.width, height, uint16_t(image.isContig ? 1 : image.samplesperpixel) };
    uint32_t rows = 0;
    if (TIFFIsTiled(tiff)) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &blocks.width);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &rows);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
    }
    blocks.width = std::max<uint32_t>(blocks.width, 1);
    blocks.height = rows > 0 ? std::min(rows, height) : height;
    return blocks;
}

// A strip or tile reaches past the end of the file: the file was cut short.
bool blockIsCutOff(TIFF* tiff, quint64 fileSize)
{
    const uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t index = 0; index < count; ++index) {
        const quint64 bytes = TIFFGetStrileByteCount(tiff, index);
        const quint64 offset = TIFFGetStrileOffset(tiff, index);
        if (bytes > 0 && (offset > fileSize || bytes > fileSize - offset)) {
            return true;
        }
    }
    return false;
}

// A number of `width` bytes in the file's byte order.
quint64 numberAt(const char* bytes, qsizetype width, bool little)
{
    switch (width) {
    case 2:
        return little ? qFromLittleEndian<quint16>(bytes) : qFromBigEndian<quint16>(bytes);
    case 4:
        return little ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
    default:
        return little ? qFromLittleEndian<quint64>(bytes) : qFromBigEndian<quint64>(bytes);
    }
}

// libtiff writes a file's directory after its pixels, so a file cut short
// loses it first: the directory, its count of entries first, does not fit
// between where the header places it and the end.
bool directoryIsCutOff(QIODevice& file)
{
    const quint64 size = quint64(file.size());
    if (!file.seek(0)) {
        return false;
    }
    const QByteArray head = file.read(16);
    const bool big = head.size() >= 4 && (head[2] == '+' || head[3] == '+');
    const bool little = head.startsWith("II");
    const qsizetype offsetWidth = big ? 8 : 4;
    if (head.size() < 2 * offsetWidth) {
        return true;
    }
    const quint64 offset = numberAt(head.constData() + offsetWidth, offsetWidth, little);
    if (offset >= size || !file.seek(qint64(offset))) {
        return true;
    }
    const qsizetype countWidth = big ? 8 : 2;
    const QByteArray count = file.read(countWidth);
    // The count, the entries and the offset of the next directory.
    const quint64 frame = quint64(countWidth) + (big ? 8 : 4);
    const quint64 entryBytes = big ? 20 : 12;
    const quint64 room = size - offset;
    return count.size() < countWidth || room < frame
        || (room - frame) / entryBytes < numberAt(count.constData(), countWidth, little);
}

// The samples of a TIFF libtiff does not turn into colours, in words:
// "32-bit floating-point samples in 1 band".
QString samplesOf(TIFF* tiff)
{
    uint16_t bits = 0;
    uint16_t format = SAMPLEFORMAT_UINT;
    uint16_t bands = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &bands);
    const char* kind = format == SAMPLEFORMAT_IEEEFP ? "floating-point"
        : format == SAMPLEFORMAT_INT                 ? "signed integer"
        : format == SAMPLEFORMAT_UINT                ? "integer"
                                                     : "complex";
    return QStringLiteral("%1-bit %2 samples in %3 band%4")
        .arg(bits)
        .arg(QLatin1String(kind))
        .arg(bands)
        .arg(bands == 1 ? "" : "s");
}

constexpr char kCutOff[] = "the file ends before the end of its picture";

} // namespace

bool isTiff(QByteArrayView bytes)
{
    return bytes.startsWith("II*\0") || bytes.startsWith("MM\0*") || bytes.startsWith("II+\0")
        || bytes.startsWith("MM\0+");
}

TiffPicture readTiffPicture(QIODevice& file, qint64 maxDecodedBytes)
{
    TiffPicture picture;
    picture.converted = true;
    TiffReport report;
    const TiffFile tiff = openTiff(file, report, maxDecodedBytes);
    if (!tiff) {
        picture.error
            = directoryIsCutOff(file) ? QLatin1String(kCutOff) : QLatin1String("the file holds no picture");
        return picture;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0
        || width > INT_MAX || height > INT_MAX) {
        picture.error = QStringLiteral("the file holds no picture");
        return picture;
    }
    picture.size = QSize(int(width), int(height));
    if (blockIsCutOff(tiff.get(), quint64(file.size()))) {
        picture.error = QLatin1String(kCutOff);
        return picture;
    }
    char reason[1024] = {};
    RgbaImage rgba;
    rgba.begun
        = TIFFRGBAImageOK(tiff.get(), reason) && TIFFRGBAImageBegin(&rgba.image, tiff.get(), 1, reason);
    if (!rgba.begun) {
        picture.converted = false;
        picture.samples = samplesOf(tiff.get());
        return picture;
    }
    TIFFRGBAImage& image = rgba.image;
    // The rows as stored, as every other picture is drawn.
    image.req_orientation = image.orientation;
    // libtiff puts an unmarked band in the alpha byte and takes the colours
    // as they are (as if already multiplied by it); a picture without alpha
    // (Format_RGB32) leaves that byte out.
    const bool alpha = image.alpha != 0 && alphaIsMarked(tiff.get());
    const bool bySamples = image.isContig && image.photometric != PHOTOMETRIC_YCBCR;
    const Blocks blocks = blocksOf(tiff.get(), image, height);
    // A band holds whole strips or rows of tiles (or rows, where strips are
    // decoded row by row), as many as make about 4 MB of colours, a
    // sixteenth of the budget at most.
    const qint64 unitRows = bySamples && !TIFFIsTiled(tiff.get()) ? 1 : blocks.height;
    const qint64 units = std::max<qint64>(
        1, std::min<qint64>(4 << 20, maxDecodedBytes / 16) / (qint64(width) * 4 * unitRows));
    const auto bandRows = uint32_t(std::min<qint64>(unitRows * units, height));
    const QSize target = reducedSize(picture.size, maxDecodedBytes);
    // Besides the picture: two bands' colours, a row's or a tile's samples,
    // the sums.
    const qint64 held = qint64(width) * bandRows * 8 + (bySamples ? qint64(unitBytes(tiff.get())) : 0)
        + target.width() * PictureReducer::BytesPerColumn;
    if (held > maxDecodedBytes) {
        picture.tooLarge = true;
        return picture;
    }
    QImage reduced(target, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (reduced.isNull()) {
        picture.error = QStringLiteral("there is not enough memory for its pixels");
        return picture;
    }
    PictureReducer reducer(picture.size, reduced);
    // No data: transparent, or black where there is no alpha.
    const quint32 noData = alpha ? 0 : 0xff000000u;
    BandDecoder decode = bySamples ? sampleDecoder(tiff.get(), image, blocks, noData)
                                   : bandDecoder(tiff.get(), image, blocks, noData);
    const bool grey
        = image.photometric == PHOTOMETRIC_MINISBLACK || image.photometric == PHOTOMETRIC_MINISWHITE;
    if (alpha && grey && image.isContig && image.alpha == EXTRASAMPLE_UNASSALPHA) {
        decode = premultiplied(std::move(decode), width);
    }
    report.decoding = true;
    const bool whole = reduceBands([&](uint32_t top, uint32_t rows,
                                       quint32* band) { return decode(top, rows, band) && !report.damaged; },
        width, height, bandRows, reducer);
    if (!whole) {
        picture.error = QStringLiteral("part of its picture is damaged");
        return picture;
    }
    picture.image = std::move(reduced);
    return picture;
}
