/*
 * Turns square metres and summed speeds in metres per second into the summary's printed figures.
 * Each area function converts to hectares or acres and passes the result to one shared formatter,
 * which also turns NaN into "n/a". The speed function averages and formats on its own, printing
 * "n/a" when there are no samples.
 */
#include "korvel/statistics/report_units.h"

#include "platform/vb_format.h"

#include <cmath>

namespace {

const QString kAreaFormat = QStringLiteral("###,###,##0.00");
const QString kSpeedFormat = QStringLiteral("##0.00");

double acresFrom(double squareMetres)
{
    // For example, 10000 square metres times 10.7636 is 107636.5 square feet, and divided by 43560
    // that is about 2.47 acres.
    return squareMetres * std::pow(3.2808, 2) / 43560.0;
}

QString areaText(double value, bool metric)
{
    // A block beyond its zone's reach has no area to print.
    if (std::isnan(value)) {
        return QStringLiteral("n/a");
    }
    return Format(value, kAreaFormat) + (metric ? QStringLiteral(" ha") : QStringLiteral(" ac"));
}

} // namespace

QString reportAreaText(double squareMetres, bool metric)
{
    return areaText(metric ? squareMetres / 10000.0 : acresFrom(squareMetres), metric);
}

QString reportTotalAreaText(float squareMetres, bool metric)
{
    return areaText(metric ? double(squareMetres / 10000.0f) : acresFrom(double(squareMetres)), metric);
}

QString reportSpeedText(double speedSum, qint64 samples, bool metric)
{
    if (samples == 0) {
        return QStringLiteral("n/a");
    }
    // For example, a sum of 50 over 5 samples is 10 m/s, which is 36 km/h, or about 22.37 mph
    // after dividing by 1.609.
    const double kmh = speedSum / double(samples) * 3.6;
    const double value = metric ? kmh : kmh / 1.609;
    return Format(value, kSpeedFormat) + (metric ? QStringLiteral(" km/h") : QStringLiteral(" mph"));
}
