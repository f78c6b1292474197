// Reads meteorological data files as the met panel's "Load Data" reads them
// (readMetDataFile):
//
//   BM_MetDay               a Kitoon file of one day at one-second samples:
//                           86,400 records, 3.4 MB
//   BM_WrongFile/<kind>     a file of 1 GiB picked by mistake under "All Files
//                           (*.*)": "digits" is one line of digits, "log" a
//                           log of text lines, "picture" binary bytes as an
//                           orthophoto holds them
//
// A day loads as fast as it did when the whole file was read first; a wrong
// file is refused at its first record, in a time and memory that do not
// grow with its size (the line of digits is read to its end, a character at
// a time). Besides the time, the counter peak_MB is the most memory the read
// held beyond what the process held before it (the peak resident set, reset
// before every read), records the records read and refused 1 when the file
// was refused. The files are written once into a temporary folder and read
// warm from the page cache.
//
//   scripts/setup --bench
//   cmake -S . -B build-bench -G Ninja -DKORVEL_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build-bench --target met_file_reader_bench
//   build-bench/bench/met_file_reader_bench
#include "korvel/met/met_file_reader.h"
#include "tests/support/peak_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

QTemporaryDir* g_folder = nullptr;
constexpr qint64 kWrongFileBytes = qint64(1) << 30;
constexpr qint64 kWriteBlock = 1 << 20;

QString filePath(const char* name)
{
    return g_folder->path() + u'/' + QLatin1String(name);
}

// 00:00:00 to 23:59:59 of 15 July 2026, the wind turning and freshening.
void writeMetDay(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray text;
    for (int second = 0; second < 86400; ++second) {
        text += QByteArrayLiteral("71526,") + QByteArray::number(second / 3600) + ','
            + QByteArray::number(second / 60 % 60) + ',' + QByteArray::number(second % 60) + ','
            + QByteArray::number(second / 240) + ',' + QByteArray::number(2.0 + (second % 700) / 100.0, 'f', 1)
            + ',' + QByteArray::number(61.0 + (second % 900) / 50.0, 'f', 1) + ','
            + QByteArray::number(63.0 + (second % 1100) / 60.0, 'f', 1) + "\r\n";
    }
    file.write(text);
}

// A file of `kWrongFileBytes` made of one block repeated, ending in `last`.
void writeRepeated(const QString& path, const QByteArray& block, const QByteArray& last)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    while (chunk.size() + block.size() <= kWriteBlock) {
        chunk += block;
    }
    qint64 written = 0;
    while (written + chunk.size() + last.size() <= kWrongFileBytes) {
        written += file.write(chunk);
    }
    file.write(QByteArray(kWrongFileBytes - written - last.size(), block.at(0)));
    file.write(last);
}

QByteArray pictureBytes()
{
    // A TIFF's header, then bytes as compressed pixels look: every value.
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    for (int i = 0; bytes.size() < 4096; ++i) {
        bytes += char((i * 197 + 83) & 0xFF);
    }
    return bytes;
}

void measure(benchmark::State& state, const char* name)
{
    const QString path = filePath(name);
    double peakMegabytes = 0;
    int records = 0;
    bool refused = false;
    for (auto _ : state) {
        const PeakMemory peak;
        const MetFileRead read = readMetDataFile(path, MetSourceKitoon);
        peakMegabytes = std::max(peakMegabytes, peak.growthMegabytes());
        records = read.file.recordCount();
        refused = !read.ok;
        benchmark::DoNotOptimize(read);
    }
    state.counters["peak_MB"] = peakMegabytes;
    state.counters["records"] = records;
    state.counters["refused"] = refused ? 1 : 0;
}

void BM_MetDay(benchmark::State& state)
{
    measure(state, "day.dat");
}

void BM_WrongFile(benchmark::State& state, const char* name)
{
    measure(state, name);
}

} // namespace

BENCHMARK(BM_MetDay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WrongFile, digits, "digits.dat")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WrongFile, log, "log.dat")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WrongFile, picture, "picture.tif")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    writeMetDay(filePath("day.dat"));
    writeRepeated(filePath("digits.dat"), "7", "\r\n");
    writeRepeated(filePath("log.dat"),
        "2026-06-13 06:41:07.113 INFO  gps: fix 3D, 11 satellites, hdop 0.8; logging to /data/field17\n", "\n");
    writeRepeated(filePath("picture.tif"), pictureBytes(), QByteArray(1, '\xA5'));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
