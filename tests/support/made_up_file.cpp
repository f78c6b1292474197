#include "tests/support/made_up_file.h"

#include <QFile>

#include <algorithm>
#include <cstring>

MadeUpFile::MadeUpFile(qint64 size, QByteArray block, QByteArray ending)
    : m_size(size)
    , m_block(std::move(block))
    , m_ending(std::move(ending))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 MadeUpFile::readData(char* data, qint64 maxSize)
{
    const qint64 start = pos();
    const qint64 count = std::min(maxSize, m_size - start);
    const qint64 endingStart = m_size - m_ending.size();
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = start + i;
        data[i] = at >= endingStart ? m_ending[at - endingStart] : m_block[at % m_block.size()];
    }
    m_bytesRead += std::max<qint64>(0, count);
    return std::max<qint64>(0, count);
}

namespace {

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
qint64 statusKilobytes(const char* key)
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

} // namespace

PeakMemory::PeakMemory()
{
    // Sets the peak back to the present (Linux 4.0 and later); where that is
    // not allowed, the peak since the process started counts, which can only
    // make the growth larger.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
    m_start = statusKilobytes("VmRSS:");
}

qint64 PeakMemory::growth() const
{
    return (statusKilobytes("VmHWM:") - m_start) * 1024;
}

bool PeakMemory::tellsWhatIsHeld()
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
