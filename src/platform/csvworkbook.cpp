#include "platform/csvworkbook.h"

#include "platform/gb18030text.h"
#include "platform/utf8text.h"

namespace {

// Offsets and lengths are 32-bit with one bit kept for the buffer a cell lies in.
constexpr qsizetype MaxIndexedBytes = 0x7fffffff;

} // namespace

CsvWorkbook::CsvWorkbook(qsizetype maxTextBytes, qint64 firstReadBytes) : m_reader(maxTextBytes, firstReadBytes) {}

CsvWorkbook::PreparedMemory CsvWorkbook::prepareMemory()
{
    return {CsvPieceReader::prepareBuffer(), CsvCellIndex::prepareBuffers()};
}

void CsvWorkbook::adoptMemory(PreparedMemory&& memory)
{
    Close();
    m_reader.adoptBuffer(std::move(memory.fileBuffer));
    m_index.adoptBuffers(std::move(memory.cells));
}

void CsvWorkbook::Open(const QString& pathWithoutExtension, int maxRows)
{
    OpenFile(pathWithoutExtension + QStringLiteral(".csv"), maxRows);
}

void CsvWorkbook::OpenFile(const QString& path, int maxRows, qint64 stopAtBytes)
{
    Close();
    m_reader.open(path);
    try {
        m_reader.readRows(m_index, maxRows, stopAtBytes);
        m_reader.closeFile();
        settleEncoding(maxRows);
    } catch (...) {
        Close();
        throw;
    }
}

void CsvWorkbook::settleEncoding(int maxRows)
{
    const QByteArrayView read = m_reader.text().first(m_reader.indexedBytes());
    if (m_reader.isUtf16()) {
        m_encoding = m_reader.isUtf16BigEndian() ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        if (m_reader.text().size() > MaxIndexedBytes)
            throw m_reader.tooLarge(maxRows);
        m_text = read;
        return;
    }
    // The encoding is decided by the rows read, the file beyond them is never seen.
    m_encoding = readsAsUtf8(read) ? TextEncoding::Utf8 : TextEncoding::Gb18030;
    if (m_encoding == TextEncoding::Utf8) {
        m_text = read;
        return;
    }
    // Chinese Windows exports: GB18030 covers GBK and GB2312. Its multi-byte characters never
    // hold a quote, a comma or a line end, so the rows found in the bytes are the rows of the
    // text; they are found again with their offsets in the text.
    m_decoded = decodeGb18030(read).toUtf8();
    // Two GB18030 bytes become three in UTF-8: the text must still fit the ranges.
    if (m_decoded.size() > MaxIndexedBytes)
        throw m_reader.tooLarge(maxRows);
    m_index.clear();
    m_index.index(m_decoded.constData(), 0, m_decoded.size(), true, maxRows);
    m_text = m_decoded;
}

void CsvWorkbook::Close()
{
    m_text = {};
    m_index.clear();
    m_index.giveBackLargeBuffers();
    m_reader.clear();
    m_decoded.clear();
}

QString CsvWorkbook::cell(int row, int column) const
{
    return utf8Text(cellUtf8(row, column));
}
