#include "platform/csvpiecereader.h"

#include "platform/csvcellindex.h"
#include "platform/csvsizes.h"
#include "platform/hugepages.h"
#include "platform/openfailure.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

QString shown(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

} // namespace

CsvPieceReader::CsvPieceReader(qsizetype maxTextBytes, qint64 firstReadBytes)
    : m_maxTextBytes(maxTextBytes), m_firstReadBytes(std::max<qint64>(firstReadBytes, 3)) // a byte-order mark whole
{
}

QByteArray CsvPieceReader::prepareBuffer()
{
    // The size open reserves for a usual recording, written once.
    QByteArray buffer;
    buffer.resize(UsualCsvTextBytes);
    adviseHugePages(buffer.data(), std::size_t(UsualCsvTextBytes));
    std::memset(buffer.data(), 0, std::size_t(UsualCsvTextBytes));
    buffer.resize(0);
    return buffer;
}

void CsvPieceReader::adoptBuffer(QByteArray&& buffer)
{
    m_raw.swap(buffer);
    clear();
}

void CsvPieceReader::open(const QString& path)
{
    clear();
    m_path = path;
    const QFileInfo info(path);
    if (!info.exists())
        throw FileError(openFailureText(path));
    if (!info.isFile())
        throw FileError(QStringLiteral("%1不是普通文件").arg(shown(path)));
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法打开%1：%2").arg(shown(path), m_file.errorString()));
    m_size = m_file.size();
    // The buffer grows with the pieces: room for the whole of a large file, of which only
    // the first rows may be wanted, would be advised for huge pages as a whole, and the
    // kernel may fill such pages around the part read.
    m_raw.reserve(std::max(m_raw.capacity(), qsizetype(std::min<qint64>(m_size, UsualCsvTextBytes))));
}

void CsvPieceReader::clear()
{
    m_file.close();
    m_raw.resize(0);
    // After an unusually large read the memory goes back; a usual one keeps it for the next.
    if (std::size_t(m_raw.capacity()) > KeptCsvBufferBytes)
        m_raw = QByteArray();
    m_utf16Text.clear();
    m_fromUtf16 = QStringDecoder();
    m_textStart = 0;
    m_utf16 = false;
    m_atEnd = false;
    m_stoppedShort = false;
    m_indexed = 0;
}

QByteArrayView CsvPieceReader::text() const
{
    if (m_utf16)
        return m_utf16Text;
    return QByteArrayView(m_raw).sliced(m_textStart);
}

FileError CsvPieceReader::tooLarge(int maxRows) const
{
    return FileError(maxRows == AllCsvRows
                         ? QStringLiteral("文件%1太大：超过%2 MiB").arg(shown(m_path)).arg((m_maxTextBytes >> 20))
                         : QStringLiteral("文件%1太大：前%2行超过%3 MiB")
                               .arg(shown(m_path))
                               .arg(maxRows)
                               .arg((m_maxTextBytes >> 20)));
}

void CsvPieceReader::readRows(CsvCellIndex& rows, int maxRows, qint64 stopAtBytes)
{
    m_stopAt = stopAtBytes;
    // Text read before beyond the rows wanted then: its rows come first.
    if (m_indexed < text().size())
        m_indexed = rows.index(text().data(), m_indexed, text().size(), m_atEnd, maxRows);
    // Each piece is indexed as it comes, until the rows wanted are complete; each is as large
    // as all before it, so a row longer than a piece (a cell of many megabytes) is indexed
    // anew only a few times.
    while (!m_atEnd && rows.rowCount() < maxRows) {
        if (m_stopAt > 0 && m_raw.size() >= m_stopAt) {
            m_stoppedShort = true;
            return;
        }
        const QByteArrayView piece = readPiece(maxRows);
        // A row ends at a line end or at the end of the file: a piece without either (within
        // a cell of many megabytes) completes none.
        if (!m_atEnd && !piece.contains('\n') && !piece.contains('\r'))
            continue;
        const QByteArrayView all = text();
        m_indexed = rows.index(all.data(), m_indexed, all.size(), m_atEnd, maxRows);
    }
}

QByteArrayView CsvPieceReader::readPiece(int maxRows)
{
    const qsizetype have = m_raw.size();
    if (have >= m_maxTextBytes)
        throw tooLarge(maxRows);
    qint64 want = std::min<qint64>({std::max<qint64>(m_firstReadBytes, have), m_size - have, m_maxTextBytes - have});
    if (m_stopAt > 0)
        want = std::min(want, m_stopAt - have);
    // A buffer that grows is advised as it is made (reserveInHugePages); the buffer a read
    // starts with, kept from the load before, is advised here.
    reserveInHugePages(m_raw, qsizetype(have + want));
    m_raw.resize(have + want);
    if (have == 0)
        adviseHugePages(m_raw.data(), std::size_t(m_raw.capacity()));
    qint64 got = 0;
    while (got < want) {
        const qint64 n = m_file.read(m_raw.data() + have + got, want - got);
        if (n < 0)
            throw FileError(QStringLiteral("无法读取%1：%2").arg(shown(m_path), m_file.errorString()));
        if (n == 0)
            break; // shortened meanwhile: what is there now is the file
        got += n;
    }
    m_raw.resize(have + got);
    m_atEnd = got < want || have + got == m_size;

    if (have == 0) {
        const QByteArrayView start(m_raw);
        if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
            m_utf16 = true;
            m_utf16BigEndian = start.startsWith("\xFE\xFF");
            m_textStart = 2;
            m_fromUtf16 = QStringDecoder(start.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                      : QStringDecoder::Utf16BE,
                                         QStringDecoder::Flag::ConvertInitialBom);
        } else if (start.startsWith("\xEF\xBB\xBF")) {
            m_textStart = 3;
        }
    }
    const QByteArrayView piece = QByteArrayView(m_raw).sliced(std::max(have, m_textStart));
    if (!m_utf16)
        return piece;
    const qsizetype decoded = m_utf16Text.size();
    m_utf16Text += QString(m_fromUtf16(piece)).toUtf8();
    if (m_atEnd && (m_raw.size() - m_textStart) % 2)
        m_utf16Text += "\xEF\xBF\xBD"; // a lone byte at the end
    return QByteArrayView(m_utf16Text).sliced(decoded);
}
