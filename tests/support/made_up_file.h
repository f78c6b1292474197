#pragma once
// A file of any size made up as it is read, for tests of readers handed a
// wrong file of a gigabyte: its bytes are one block repeated and an ending,
// and none is written to disk or held. It counts the bytes read from it.
#include <QByteArray>
#include <QIODevice>

class MadeUpFile final : public QIODevice
{
public:
    // Opened for reading; `size` bytes, the last of them `ending`.
    MadeUpFile(qint64 size, QByteArray block, QByteArray ending = {});

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    qint64 bytesRead() const { return m_bytesRead; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_size;
    QByteArray m_block;
    QByteArray m_ending;
    qint64 m_bytesRead = 0;
};
