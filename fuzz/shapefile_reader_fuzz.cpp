// Feeds arbitrary bytes to the shapefile decoder and to the side-file parser.
// Whatever the decoder accepts must be a consistent layer: every feature's
// vertices inside the list, every part start inside its feature. The same
// bytes are also read as the file's index: with it, the file is taken just
// when it is taken without and holds every record the index lists.
#include "korvel/map/met_side_file.h"
#include "korvel/map/shapefile_reader_records.h"
#include "korvel/workspace/layer_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// The extent is the box of the vertices where they lie: the least and
// greatest of the finite X and of the finite Y values, and a layer lies
// nowhere when its X or its Y values hold no finite number.
void checkExtent(const GISLayer& layer)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    double xMin = Infinity;
    double yMin = Infinity;
    double xMax = -Infinity;
    double yMax = -Infinity;
    for (int s = 1; s <= layer.ShapeCount(); ++s) {
        for (int p = 1; p <= layer.PointCounts(s); ++p) {
            const double x = layer.Shapes.X(s, p);
            const double y = layer.Shapes.Y(s, p);
            if (std::isfinite(x)) {
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
            }
            if (std::isfinite(y)) {
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
            }
        }
    }
    const bool placed = xMin <= xMax && yMin <= yMax;
    if (placed != hasExtent(layer)
        || (placed
            && (layer.XMin != xMin || layer.XMax != xMax || layer.YMin != yMin || layer.YMax != yMax))) {
        std::abort();
    }
}

void checkLayer(const GISLayer& layer)
{
    std::int64_t vertices = 0;
    for (int s = 1; s <= layer.ShapeCount(); ++s) {
        const int n = layer.PointCounts(s);
        vertices += n;
        if (layer.ShapeType == 1 || static_cast<std::size_t>(s) >= layer.ShapeParts.size()) {
            continue;
        }
        const ShapeParts& parts = layer.ShapeParts[static_cast<std::size_t>(s)];
        if (parts.PartCount > 1) {
            if (parts.PartStart.size() != static_cast<std::size_t>(parts.PartCount) + 2
                || parts.PartStart[1] != 1 || parts.PartStart.back() != n + 1) {
                std::abort();
            }
            for (int k = 1; k <= parts.PartCount; ++k) {
                if (parts.PartStart[std::size_t(k)] >= parts.PartStart[std::size_t(k) + 1]) {
                    std::abort();
                }
            }
        }
    }
    if (vertices != layer.Shapes.vertexTotal()) {
        std::abort();
    }
    checkExtent(layer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    GISLayer layer;
    const GISReadResult result = decodeShapefile(bytes, QStringLiteral("fuzz.shp"), layer);
    if (result.ok) {
        checkLayer(layer);
    } else if (result.refusal.isEmpty() == result.description.isEmpty()) {
        std::abort();
    }
    if (const std::optional<qint64> indexed = indexedRecordCount(bytes, bytes.size())) {
        GISLayer listed;
        const bool taken = decodeShapefile(bytes, QStringLiteral("fuzz.shp"), listed, indexed).ok;
        if (taken != (result.ok && *indexed <= layer.ShapeCount())) {
            std::abort();
        }
    }

    QString error;
    const std::optional<MetSideFile> met
        = parseMetSideFile(bytes.toByteArray(), QStringLiteral("fuzz.met"), &error);
    if (met) {
        applyMetSideFile(*met, layer);
    } else if (error.isEmpty()) {
        std::abort();
    }
    return 0;
}
