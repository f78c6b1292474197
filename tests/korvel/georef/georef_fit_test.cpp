// The geo-reference fit against an independent least-squares computation,
// its fixed roundings, the residual texts and the cases with no fit.
#include "korvel/georef/georef_fit.h"
#include "tests/support/default_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Narrows each value to the fields' types: UTM values to float, which keeps about seven
// significant digits, and pixels to qint16, so a column or row above 32767 would not survive.
// Every case here stays below that.
ControlPoint point(double easting, double northing, int column, int row)
{
    ControlPoint p;
    p.Easting = float(easting);
    p.Northing = float(northing);
    p.PixelX = qint16(column);
    p.PixelY = qint16(row);
    return p;
}

// Ordinary least squares in long double with exact sums: what the fit
// approximates with its roundings.
struct Line
{
    long double intercept;
    long double slope;
};

// Solves the normal equations of y = intercept + slope·x. When easting is true, x is the pixel
// column and y the easting; otherwise x is the pixel row and y the northing. For x 0 and 2 with y
// 0 and 1: n 2, sx 2, sy 1, sxx 4, sxy 2 and d 4, so the intercept is (1·4 − 2·2)/4 = 0 and the
// slope (2·2 − 2·1)/4 = 0.5.
Line referenceLine(const std::vector<ControlPoint>& points, bool easting)
{
    long double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const ControlPoint& p : points) {
        const long double x = easting ? p.PixelX : p.PixelY;
        const long double y = easting ? p.Easting : p.Northing;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const long double n = points.size();
    // n times the spread of x. It is zero when there are fewer than two points or all points share
    // one pixel on this axis, and then both results are not finite, so only cases that have a fit
    // call this.
    const long double d = n * sxx - sx * sx;
    return { (sy * sxx - sx * sxy) / d, (n * sxy - sx * sy) / d };
}

// One parameter set. Its name becomes the test's suffix through the naming lambda, so it holds
// only letters and digits, as gtest requires of parameter names.
struct FitCase
{
    const char* name;
    std::vector<ControlPoint> points;
    int pixelWidth;
    int pixelHeight;
};

class FitAgainstReference : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitAgainstReference, MatchesOrdinaryLeastSquares)
{
    const FitCase& c = GetParam();
    const std::optional<GeoRefFit> fit = fitGeoReference(c.points, c.pixelWidth, c.pixelHeight);
    // Every case here has a fit, and ASSERT stops the test so an empty optional is never
    // dereferenced below.
    ASSERT_TRUE(fit);
    // The fixed roundings (a float Sxy term, Sy rounded at every point) move
    // the lines a little from the exact ones; over the image, at the points
    // and at its edges, they stay within a few metres.
    const Line x = referenceLine(c.points, true);
    const Line y = referenceLine(c.points, false);
    // Compares origin + slope·pixel, computed in double from the fit's whole-metre origin and
    // float slope, with the exact line at the same pixel. The 3 m allowance covers the whole-metre
    // origin as well as the fixed roundings.
    const auto expectNear = [&](const Line& exact, qint32 origin, float slope, int pixel, const char* axis) {
        const double fitted = origin + double(slope) * pixel;
        EXPECT_NEAR(fitted, double(exact.intercept + exact.slope * pixel), 3.0)
            << axis << " at pixel " << pixel;
    };
    // Checks column 0, the middle and the far edge, so both the origin and the slope are tested,
    // since a slope error grows with the pixel.
    for (int pixel : { 0, c.pixelWidth / 2, c.pixelWidth }) {
        expectNear(x, fit->OriginEasting, fit->SlopeX, pixel, "easting");
    }
    for (int pixel : { 0, c.pixelHeight / 2, c.pixelHeight }) {
        expectNear(y, fit->OriginNorthing, fit->SlopeY, pixel, "northing");
    }
    // The ground size is the pixel size times the fit's own float slope, not the exact slope,
    // rounded to nearest by lrint in the default rounding mode.
    EXPECT_EQ(fit->GroundWidth, std::lrint(c.pixelWidth * double(fit->SlopeX)));
    EXPECT_EQ(fit->GroundHeight, std::lrint(c.pixelHeight * double(fit->SlopeY)));
    ASSERT_EQ(fit->ResidualEasting.size(), c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
        const ControlPoint& p = c.points[i];
        // Residuals are observed minus fitted, using the fit's stored origin and slope, so a point
        // lying east of its line has a positive easting residual.
        EXPECT_NEAR(
            fit->ResidualEasting[i], p.Easting - (double(fit->SlopeX) * p.PixelX + fit->OriginEasting), 0.01);
        EXPECT_NEAR(fit->ResidualNorthing[i],
            p.Northing - (double(fit->SlopeY) * p.PixelY + fit->OriginNorthing), 0.01);
    }
}

// Columns run 1000, 5200 … 30400 and rows from 31000 down to 4200, all within qint16. The UTM
// values follow 0.25 m a pixel plus small per-point offsets, so the fit is not exact.
std::vector<ControlPoint> wideImagePoints()
{
    // Eight points over a 32,000-pixel image: the sum of squared pixels
    // passes 2^31, where a 32-bit sum would wrap.
    std::vector<ControlPoint> points;
    for (int i = 0; i < 8; ++i) {
        const int column = 1000 + 4200 * i;
        const int row = 31000 - 3900 * i + 500 * (i % 3);
        points.push_back(point(400000.0 + 0.25 * column + (i % 2 ? 0.7 : -0.4),
            5200000.0 - 0.25 * row + 0.3 * (i % 3), column, row));
    }
    return points;
}

// The last argument names each instantiated test after its FitCase name.
INSTANTIATE_TEST_SUITE_P(Cases, FitAgainstReference,
    ::testing::Values(FitCase { "ThreePointsWithNoise",
                          { point(500012.3, 4800007.9, 10, 20), point(501498.6, 4799203.1, 750, 410),
                              point(500740.2, 4798451.4, 380, 790) },
                          800, 800 },
        FitCase { "FourPointsOfAPhoto",
            { point(612000.0, 4901000.0, 0, 0), point(613000.4, 4901001.2, 1000, 0),
                point(612000.9, 4900400.3, 0, 600), point(613001.1, 4900399.0, 1000, 600) },
            1000, 600 },
        FitCase { "EightPointsSouthernHemisphere",
            { point(300100.0, 7100200.0, 5, 9), point(300180.2, 7100150.5, 85, 60),
                point(300250.7, 7100090.1, 150, 118), point(300333.3, 7100041.7, 232, 170),
                point(300402.9, 7099980.0, 300, 229), point(300475.5, 7099931.2, 377, 280),
                point(300550.1, 7099870.8, 450, 338), point(300620.4, 7099822.6, 519, 390) },
            640, 480 },
        FitCase { "ImageWiderThanSixteenThousandPixels", wideImagePoints(), 32000, 32000 }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The three points lie exactly on easting = 500000 + 0.5·column and northing = 4800000 − 0.5·row:
// (200, 100) gives 500100 and 4799950, and (400, 300) gives 500200 and 4799850. The slopes are
// therefore exact in float and the residuals exactly zero, while 800 · 0.5 and 600 · −0.5 give the
// ground size.
TEST(GeoRefFit, AnExactNorthUpFitPlacesTheTopLeftPixelAndNegativeHeight)
{
    const std::vector<ControlPoint> points { point(500000, 4800000, 0, 0), point(500100, 4799950, 200, 100),
        point(500200, 4799850, 400, 300) };
    const std::optional<GeoRefFit> fit = fitGeoReference(points, 800, 600);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->OriginEasting, 500000);
    EXPECT_EQ(fit->OriginNorthing, 4800000) << "the northing of the top row";
    EXPECT_EQ(fit->SlopeX, 0.5f);
    EXPECT_EQ(fit->SlopeY, -0.5f);
    EXPECT_EQ(fit->GroundWidth, 400);
    EXPECT_EQ(fit->GroundHeight, -300) << "north-up: rows count downwards";
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(fit->ResidualEasting[i], 0.0f);
        EXPECT_EQ(fit->ResidualNorthing[i], 0.0f);
    }
}

TEST(GeoRefFit, TheSumsKeepTheirFixedRoundings)
{
    const std::vector<ControlPoint> halves { point(0.5, 2.5, 1, 2), point(0.5, 2.5, 3, 4),
        point(0.5, 2.5, 5, 6) };
    // Each step rounds a half to even: 0 + 0.5 gives 0 every time; 2.5,
    // 4.5 and 6.5 give 2, 4 and 6 (the exact sum is 7.5).
    EXPECT_EQ(SumUTM(halves, EastingAxis), 0);
    EXPECT_EQ(SumUTM(halves, NorthingAxis), 6);
    // Pixel sums are exact integers: columns 1, 3 and 5 square to 35, and rows 2, 4 and 6 add to
    // 12.
    EXPECT_EQ(SumPixelSquares(halves, EastingAxis), 1 + 9 + 25);
    EXPECT_EQ(SumPixel(halves, NorthingAxis), 12);
    // 4800001 / 10 as a float is 480000.09375; the product with pixel 3 is not rounded.
    const std::vector<ControlPoint> one { point(0, 4800001, 0, 3) };
    // The expected value multiplies the float quotient back by 10, so the sum works in tenths of
    // the UTM value yet carries the float's extra 0.09375.
    EXPECT_DOUBLE_EQ(SumUTMTimesPixel(one, NorthingAxis), 480000.09375 * 3.0 * 10.0);
}

// In the reference formula, each case makes d zero on at least one axis. With no point, n and sx
// are both zero; with one point, sxx equals sx². A shared column zeroes the easting term and a
// shared row zeroes the northing term.
TEST(GeoRefFit, PointsInOnePixelColumnOrRowOrTooFewGiveNoFit)
{
    const struct
    {
        const char* name;
        std::vector<ControlPoint> points;
    } cases[] = {
        { "no point", {} },
        { "one point", { point(500000, 4800000, 10, 10) } },
        { "one column",
            { point(500000, 4800000, 10, 10), point(500050, 4799000, 10, 500),
                point(500100, 4798000, 10, 900) } },
        { "one row", { point(500000, 4800000, 10, 40), point(501000, 4800000, 600, 40) } },
        { "the same pixel twice", { point(500000, 4800000, 7, 7), point(500000, 4800000, 7, 7) } },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(fitGeoReference(c.points, 1000, 1000)) << c.name;
    }
}

TEST(GeoRefFit, ResultsBeyondThirtyTwoBitsGiveNoFit)
{
    // A slope of 1e6 metres a pixel on a 10,000-pixel image: 1e10 metres wide.
    const std::vector<ControlPoint> points { point(0, 0, 0, 0), point(1e6, 1e6, 1, 1) };
    // Only the pixel size differs between the two calls: 1000 pixels give 1e9 m, inside a 32-bit
    // integer, while 10000 give 1e10, beyond 2147483647.
    EXPECT_FALSE(fitGeoReference(points, 10000, 10000));
    EXPECT_TRUE(fitGeoReference(points, 1000, 1000));
}

TEST(GeoRefFit, CorrectionsAreAddedToTheFit)
{
    GeoRefFit fit;
    fit.OriginEasting = 500000;
    fit.OriginNorthing = 4800000;
    fit.GroundWidth = 400;
    fit.GroundHeight = -300;
    // Default-constructed corrections leave the fitted origin as it was.
    EXPECT_EQ(placeImage(fit, ManualCorrections()).value().OriginEasting, 500000) << "unset counts as 0";
    // Each correction adds to the origin or the ground size: 500000 + 290, 4800000 − 10, 400 − 100
    // and −300 + 10.
    const ImagePlacement placed = placeImage(fit, { 290.0, -10, -100.0, 10 }).value();
    EXPECT_EQ(placed.OriginEasting, 500290);
    EXPECT_EQ(placed.OriginNorthing, 4799990);
    EXPECT_EQ(placed.GroundWidth, 300);
    EXPECT_EQ(placed.GroundHeight, -290) << "a north-up image gets shorter";
    // 500000 + 3e9 passes 2147483647, so no placement comes back.
    EXPECT_FALSE(placeImage(fit, { 3e9, 0, std::nullopt, 0 })) << "past the 32-bit range";
}

// Each value is rounded to one decimal. A whole result drops its ".0", a leading zero before the
// point goes, and a value that rounds to zero prints as plain 0. A space stands where a minus
// would be, and the fields are joined as northing "dY", a space, then easting "dX": for example,
// 2.25 gives "2.3" and −0.36 gives "-.4".
TEST(GeoRefFit, ResidualTextsDropLeadingZerosAndNegativeZero)
{
    const struct
    {
        float northing;
        float easting;
        const char* text;
    } cases[] = {
        { 0.0f, 0.0f, " 0dY  0dX" },
        { 0.4f, 0.3f, " .4dY  .3dX" },
        { -1.2f, 12.0f, "-1.2dY  12dX" },
        { -0.04f, 0.04f, " 0dY  0dX" },
        { 2.25f, -0.36f, " 2.3dY -.4dX" },
        { -123.96f, 1.06f, "-124dY  1.1dX" },
    };
    // Rounded through a text that Val reads back: the same in a comma locale.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases) {
        EXPECT_EQ(residualText(c.northing, c.easting), QString::fromLatin1(c.text)) << c.text;
    }
}

} // namespace
