#include "platform/csvworkbook.h"

#include "platform/errors.h"
#include "platform/utf8text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

// Offsets and lengths are 32-bit with one bit kept for the buffer a cell lies in.
constexpr qint64 MaxFileSize = 0x7fffffff;

QString shown(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

bool endsCell(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

} // namespace

void CsvWorkbook::Open(const QString& pathWithoutExtension)
{
    Close();
    const QString path = pathWithoutExtension + QStringLiteral(".csv");
    const QFileInfo info(path);
    if (!info.exists())
        throw FileError(QStringLiteral("找不到文件%1").arg(shown(path)));
    if (!info.isFile())
        throw FileError(QStringLiteral("%1不是普通文件").arg(shown(path)));
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法打开%1：%2").arg(shown(path), m_file.errorString()));
    const qint64 size = m_file.size();
    if (size > MaxFileSize) {
        Close();
        throw FileError(QStringLiteral("文件%1太大").arg(shown(path)));
    }

    // The file is read into a buffer kept from load to load rather than mapped: a mapping
    // of a file that another program shortens while it is read ends the process.
    m_raw.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = m_file.read(m_raw.data() + got, size - got);
        if (n < 0) {
            const QString reason = m_file.errorString();
            Close();
            throw FileError(QStringLiteral("无法读取%1：%2").arg(shown(path), reason));
        }
        if (n == 0)
            break; // shortened meanwhile: what is there now is the file
        got += n;
    }
    m_file.close();
    QByteArrayView bytes(m_raw.constData(), got);

    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.isValidUtf8()) {
        m_text = bytes;
    } else {
        // Chinese Windows exports: GB18030 covers GBK and GB2312.
        QStringDecoder decoder("GB18030");
        const QString text = decoder.decode(bytes);
        m_decoded = text.toUtf8();
        m_text = m_decoded;
        // Two GB18030 bytes become three in UTF-8: the text must still fit the ranges.
        if (m_text.size() > MaxFileSize) {
            Close();
            throw FileError(QStringLiteral("文件%1太大").arg(shown(path)));
        }
    }
    index(m_text.data(), m_text.size());
}

void CsvWorkbook::Close()
{
    m_text = {};
    m_cells.clear();     // the vectors keep their capacity for the next file
    m_rowStarts.clear();
    m_unquoted.resize(0);
    m_decoded.clear();
    m_raw.resize(0);     // keeps its capacity for the next file
    m_file.close();
}

QString CsvWorkbook::cell(int row, int column) const
{
    return utf8Text(cellUtf8(row, column));
}

QByteArrayView CsvWorkbook::cellUtf8(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 0)
        return {};
    const std::uint32_t first = m_rowStarts[row - 1];
    if (std::uint32_t(column) >= m_rowStarts[row] - first)
        return {};
    const Range range = m_cells[first + column];
    if (range.length & InUnquoted)
        return QByteArrayView(m_unquoted.constData() + range.begin, range.length & ~InUnquoted);
    return m_text.sliced(range.begin, range.length);
}

void CsvWorkbook::index(const char* text, qsizetype size)
{
    if (size == 0)
        return;
    // Room for a typical recording at once (a cell takes at least its separator); only
    // the part written is ever touched.
    m_cells.reserve(std::max<std::size_t>(m_cells.capacity(), std::size_t(size / 4 + 16)));
    m_rowStarts.reserve(std::max<std::size_t>(m_rowStarts.capacity(), std::size_t(size / 16 + 16)));
    m_rowStarts.push_back(0);

    const char* const end = text + size;
    const char* at = text;
    for (;;) {
        Range cell{};
        if (at < end && *at == '"') {
            // A quoted cell: its text lies in the file as it stands unless a doubled quote
            // or text after the closing quote has to be taken out or joined on.
            const char* open = ++at;
            bool contiguous = true;
            auto moveToUnquoted = [&](const char* upTo) {
                cell.begin = std::uint32_t(m_unquoted.size());
                m_unquoted.append(open, upTo - open);
                contiguous = false;
            };
            for (;;) {
                const char* quote = static_cast<const char*>(std::memchr(at, '"', end - at));
                if (!quote) { // left open: the rest of the file
                    if (contiguous)
                        cell = {std::uint32_t(open - text), std::uint32_t(end - open)};
                    else
                        m_unquoted.append(at, end - at);
                    at = end;
                    break;
                }
                if (quote + 1 < end && quote[1] == '"') {
                    if (contiguous)
                        moveToUnquoted(quote + 1);
                    else
                        m_unquoted.append(at, quote + 1 - at);
                    at = quote + 2;
                    continue;
                }
                if (contiguous)
                    cell = {std::uint32_t(open - text), std::uint32_t(quote - open)};
                else
                    m_unquoted.append(at, quote - at);
                at = quote + 1;
                // Text between the closing quote and the separator is kept as written.
                const char* tail = at;
                while (at < end && !endsCell(*at))
                    ++at;
                if (at > tail) {
                    if (contiguous)
                        moveToUnquoted(quote);
                    m_unquoted.append(tail, at - tail);
                }
                break;
            }
            if (!contiguous)
                cell.length = std::uint32_t(m_unquoted.size() - cell.begin) | InUnquoted;
        } else {
            const char* start = at;
            while (at < end && !endsCell(*at))
                ++at;
            cell = {std::uint32_t(start - text), std::uint32_t(at - start)};
        }
        m_cells.push_back(cell);

        if (at == end) { // the last row has no line end
            m_rowStarts.push_back(std::uint32_t(m_cells.size()));
            return;
        }
        if (*at++ == ',')
            continue;
        if (at[-1] == '\r' && at < end && *at == '\n')
            ++at;
        m_rowStarts.push_back(std::uint32_t(m_cells.size()));
        if (at == end)
            return;
    }
}
