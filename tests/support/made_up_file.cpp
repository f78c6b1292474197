/*
 * Serves a fixed-size read-only device whose bytes are computed from the read position. The last
 * ending.size() positions come from the ending, and earlier ones from the block repeated.
 */
#include "tests/support/made_up_file.h"

#include <algorithm>
#include <utility>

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
        // With size 10, block "ab" and ending "XY", position 8 gives X and position 5 gives block
        // byte 5 % 2 = 1, which is b.
        data[i] = at >= endingStart ? m_ending[at - endingStart] : m_block[at % m_block.size()];
    }
    m_bytesRead += std::max<qint64>(0, count);
    return std::max<qint64>(0, count);
}
