// Feeds arbitrary bytes to the CSV reader as a file and reads back every cell. The first byte
// chooses how many rows are read and how small the first piece read is; the same rows read
// in tiny pieces and in one piece must give the same cells.
#include "platform/csvworkbook.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
QString stem()
{
    // /dev/shm keeps the file in memory; one file per fuzzing process.
    static const QString path = QStringLiteral("/dev/shm/lumaro-fuzz-%1").arg(getpid());
    return path;
}

bool opens(CsvWorkbook& workbook, int maxRows)
{
    try {
        workbook.Open(stem(), maxRows);
        return true;
    } catch (const FileError&) {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int maxRows = data[0] >> 4 ? data[0] >> 4 : CsvWorkbook::AllRows;
    const qint64 firstPiece = (data[0] & 0x0f) + 1;
    {
        QFile file(stem() + QStringLiteral(".csv"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    static CsvWorkbook whole; // one workbook for all inputs, as the loader reuses its buffers
    CsvWorkbook pieces(CsvWorkbook::DefaultMaxTextBytes, firstPiece);
    const bool opened = opens(whole, maxRows);
    if (opens(pieces, maxRows) != opened)
        std::abort();
    if (!opened)
        return 0;
    const int rows = whole.rowCount();
    if (rows != pieces.rowCount() || rows > maxRows)
        std::abort();
    for (int row = 0; row <= rows + 1; ++row) {
        const int line = whole.lineOfBlankRow(row);
        if (line != pieces.lineOfBlankRow(row) || (line > 0) != whole.isBlankRow(row) || (line > 0 && line < row))
            std::abort(); // a row starts on a line of its own
        for (int column = -1; column < 8; ++column) {
            const QString text = whole.cell(row, column);
            const QByteArrayView bytes = whole.cellUtf8(row, column);
            if (text.isEmpty() != bytes.isEmpty() || bytes != pieces.cellUtf8(row, column))
                std::abort(); // both forms of a cell must agree, however the file was read
        }
    }
    whole.Close();
    return 0;
}
