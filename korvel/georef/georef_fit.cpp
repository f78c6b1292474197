/*
 * Fits a straight line from pixel position to ground coordinate for each axis by least squares
 * over the control points, and builds a geo-reference from the two lines: the origin, the metres
 * per pixel, the image's ground width and height, and each point's residual. The Sum functions
 * supply the normal-equation sums that fitAxis combines. fitGeoReference calls fitAxis once per
 * axis and returns nothing when either axis or a derived size cannot be held in 32 bits.
 * placeImage applies the manual shift and stretch to a finished fit, and residualText formats one
 * point's residuals for the point list.
 */
#include "korvel/georef/georef_fit.h"

#include "platform/vb_format.h"
#include "platform/vb_numbers.h"

#include <cmath>
#include <limits>

namespace {

// Any axis value other than EastingAxis selects the northing, and pixel below does the same with
// PixelY.
double coordinate(const ControlPoint& point, int axis)
{
    return axis == EastingAxis ? double(point.Easting) : double(point.Northing);
}

qint64 pixel(const ControlPoint& point, int axis)
{
    return axis == EastingAxis ? point.PixelX : point.PixelY;
}

// One axis of the fit: ground = intercept + slope × pixel, with the intercept rounded to a whole
// 32-bit value.
struct AxisLine
{
    qint32 intercept = 0;
    float slope = 0.0f;
};

// Solves a = (Σy·Σx² − Σx·Σxy)/d and b = (n·Σxy − Σx·Σy)/d, where x is the pixel and y the ground
// coordinate. For example, pixel 0 at 1000 and pixel 10 at 1100 give n=2, Σx=10, Σx²=100, Σy=2100
// and Σxy=11000, so d=100, a=1000 and b=10.
std::optional<AxisLine> fitAxis(std::span<const ControlPoint> points, int axis)
{
    const qint64 n = qint64(points.size());
    const qint64 sy = SumUTM(points, axis);
    const qint64 sxx = SumPixelSquares(points, axis);
    const qint64 sx = SumPixel(points, axis);
    const double sxy = SumUTMTimesPixel(points, axis);
    // Exact in 64 bits: 8 points of 16-bit pixels stay below 2^37.
    const qint64 d = n * sxx - sx * sx;
    // d is zero when every point shares one pixel value on this axis, or when there are no points,
    // so no slope exists.
    if (d == 0) {
        return std::nullopt;
    }
    const double a = (double(sy) * double(sxx) - double(sx) * sxy) / double(d);
    const double b = (double(n) * sxy - double(sx) * double(sy)) / double(d);
    const std::optional<qint32> intercept = CLngInRange(a);
    // The whole axis fails if the intercept does not fit in 32 bits or the slope is not finite or
    // exceeds a float's range.
    if (!intercept || !std::isfinite(b) || std::abs(b) > double(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return AxisLine { *intercept, float(b) };
}

} // namespace

// The sum is kept in double and rounded to a whole number after each addition, so fractional parts
// do not accumulate: 10.4 + 10.4 gives 10 and then 20, not 21.
qint64 SumUTM(std::span<const ControlPoint> points, int axis)
{
    qint64 sum = 0;
    for (const ControlPoint& point : points) {
        sum = qint64(std::nearbyint(double(sum) + coordinate(point, axis)));
    }
    return sum;
}

// Products and the total are 64-bit; the comment in fitAxis gives the bound that keeps them exact.
qint64 SumPixelSquares(std::span<const ControlPoint> points, int axis)
{
    qint64 sum = 0;
    for (const ControlPoint& point : points) {
        sum += pixel(point, axis) * pixel(point, axis);
    }
    return sum;
}

qint64 SumPixel(std::span<const ControlPoint> points, int axis)
{
    qint64 sum = 0;
    for (const ControlPoint& point : points) {
        sum += pixel(point, axis);
    }
    return sum;
}

// Each coordinate is divided by ten and stored as a float, and so is the pixel, before the product
// is taken; the total is scaled back by ten. With coordinate 1100 and pixel 10 the tenth is 110,
// the product 1100 and the result 11000.
double SumUTMTimesPixel(std::span<const ControlPoint> points, int axis)
{
    double sum = 0.0;
    for (const ControlPoint& point : points) {
        const float tenth = float(coordinate(point, axis) / 10.0);
        sum += double(tenth) * double(float(pixel(point, axis)));
    }
    return sum * 10.0;
}

// At least two points are needed. The ground size is the pixel size times the axis slope, so a
// 2000-pixel width at slope 10 gives 20000.
std::optional<GeoRefFit> fitGeoReference(
    std::span<const ControlPoint> points, int imagePixelWidth, int imagePixelHeight)
{
    if (points.size() < 2) {
        return std::nullopt;
    }
    const std::optional<AxisLine> x = fitAxis(points, EastingAxis);
    const std::optional<AxisLine> y = fitAxis(points, NorthingAxis);
    if (!x || !y) {
        return std::nullopt;
    }
    const std::optional<qint32> width = CLngInRange(double(imagePixelWidth) * double(x->slope));
    const std::optional<qint32> height = CLngInRange(double(imagePixelHeight) * double(y->slope));
    if (!width || !height) {
        return std::nullopt;
    }
    GeoRefFit fit;
    fit.OriginEasting = x->intercept;
    fit.OriginNorthing = y->intercept;
    fit.SlopeX = x->slope;
    fit.SlopeY = y->slope;
    fit.GroundWidth = *width;
    fit.GroundHeight = *height;
    // Residuals are observed minus fitted, in point order. They use the stored float slope and
    // rounded intercept, so they describe the fit as saved rather than the exact solution.
    for (const ControlPoint& point : points) {
        const double fittedEasting = double(fit.SlopeX) * double(point.PixelX) + double(fit.OriginEasting);
        const double fittedNorthing = double(fit.SlopeY) * double(point.PixelY) + double(fit.OriginNorthing);
        fit.ResidualEasting.push_back(float(double(point.Easting) - fittedEasting));
        fit.ResidualNorthing.push_back(float(double(point.Northing) - fittedNorthing));
    }
    return fit;
}

// An absent ShiftX or StretchX counts as zero. The placement fails if any of the four results
// leaves the 32-bit range.
std::optional<ImagePlacement> placeImage(const GeoRefFit& fit, const ManualCorrections& corrections)
{
    const std::optional<qint32> easting
        = CLngInRange(double(fit.OriginEasting) + corrections.ShiftX.value_or(0.0));
    const std::optional<qint32> northing
        = CLngInRange(double(fit.OriginNorthing) + double(corrections.ShiftY));
    const std::optional<qint32> width
        = CLngInRange(double(fit.GroundWidth) + corrections.StretchX.value_or(0.0));
    const std::optional<qint32> height = CLngInRange(double(fit.GroundHeight) + double(corrections.StretchY));
    if (!easting || !northing || !width || !height) {
        return std::nullopt;
    }
    return ImagePlacement { *easting, *northing, *width, *height };
}

// Northing comes first, then easting, each followed by its tag.
QString residualText(float residualNorthing, float residualEasting)
{
    // Rounded to a tenth and read back as a number (so in the file form,
    // with the point Val reads): the "-" Format keeps on a value that rounds
    // to zero ("-0.0") goes, read back it is plain 0 again.
    const auto shown
        = [](float residual) { return Str(Val(formatForFile(double(residual), QStringLiteral("0.0")))); };
    return shown(residualNorthing) + QStringLiteral("dY ") + shown(residualEasting) + QStringLiteral("dX");
}
