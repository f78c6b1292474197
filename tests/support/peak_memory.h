#pragma once
// The most memory the process has held since a point, from Linux's peak
// resident set: what the tests of readers handed a wrong file of a gigabyte
// and the benchmarks measure. Header only, so the benchmarks take it
// without the test support library.
#include <QByteArray>
#include <QFile>

#include <cstring>

class PeakMemory
{
public:
    // Sets the peak back to the present (Linux 4.0 and later); where that is
    // not allowed, the peak since the process started counts, which can only
    // make the growth larger.
    PeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) {
            clear.write("5");
        }
        m_start = statusKilobytes("VmRSS:");
    }

    // Bytes held at the most since the start, less what was held then.
    qint64 growth() const { return (statusKilobytes("VmHWM:") - m_start) * 1024; }

    double growthMegabytes() const { return double(growth()) / (1024.0 * 1024.0); }

    // False under AddressSanitizer, which holds freed memory back for a
    // while, so that the peak tells nothing of what a reader holds.
    static bool tellsWhatIsHeld()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }

private:
    // Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
    static qint64 statusKilobytes(const char* key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return 0;
        }
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith(key)) {
                return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return 0;
    }

    qint64 m_start;
};
