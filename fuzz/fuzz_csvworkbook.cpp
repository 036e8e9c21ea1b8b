// Feeds arbitrary bytes to the CSV reader as a file and reads back every cell.
#include "platform/csvworkbook.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
QString stem()
{
    // /dev/shm keeps the file in memory; one file per fuzzing process.
    static const QString path = QStringLiteral("/dev/shm/lumaro-fuzz-%1").arg(getpid());
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(stem() + QStringLiteral(".csv"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    static CsvWorkbook workbook; // one workbook for all inputs, as the loader reuses its buffers
    try {
        workbook.Open(stem());
        const int rows = workbook.rowCount();
        for (int row = 0; row <= rows + 1; ++row)
            for (int column = -1; column < 8; ++column) {
                const QString text = workbook.cell(row, column);
                const QByteArrayView bytes = workbook.cellUtf8(row, column);
                if (text.isEmpty() != bytes.isEmpty())
                    std::abort(); // both forms of a cell must agree
            }
        workbook.Close();
    } catch (const FileError&) {
    }
    return 0;
}
