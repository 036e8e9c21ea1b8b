#include "platform/csvworkbook.h"

#include "platform/errors.h"
#include "platform/gb18030text.h"
#include "platform/hugepages.h"
#include "platform/openfailure.h"
#include "platform/utf8text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Offsets and lengths are 32-bit with one bit kept for the buffer a cell lies in.
constexpr qsizetype MaxIndexedBytes = 0x7fffffff;
// Room for the rows of a usual recording at once (99,999 rows of up to 60 bytes); only the
// part written is ever touched.
constexpr qsizetype UsualReadBytes = qsizetype(6) << 20;
constexpr std::size_t UsualRows = 100'000;
// A buffer that a load made larger than this is given back when the workbook closes.
constexpr std::size_t KeptBufferBytes = std::size_t(32) << 20;

QString shown(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

bool endsCell(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

// The first ',', '\n' or '\r' from `at` on, or `end`: sixteen bytes at a time where the
// processor allows, since a cell may be megabytes long.
const char* cellEnd(const char* at, const char* end)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(','), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, comma),
                                          _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(hits)))
            return at + std::countr_zero(mask);
    }
#endif
    while (at < end && !endsCell(*at))
        ++at;
    return at;
}

// Line breaks (LF, CRLF or CR, each one break) in text.
qsizetype lineBreaks(QByteArrayView text)
{
    qsizetype count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (;;) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* upTo = lf ? lf : end;
        // CRs before this LF: each one a break, but the one just before it belongs to it.
        for (const char* cr = at; (cr = static_cast<const char*>(std::memchr(cr, '\r', upTo - cr))); ++cr)
            count += cr + 1 != lf;
        if (!lf)
            return count;
        ++count;
        at = lf + 1;
    }
}

template <typename T>
void giveBackIfLarge(std::vector<T>& buffer)
{
    if (buffer.capacity() * sizeof(T) > KeptBufferBytes)
        std::vector<T>().swap(buffer);
}

} // namespace

struct CsvWorkbook::Prepared {
    QByteArray raw;
    std::vector<Range> cells;
    std::vector<std::uint32_t> rowStarts;
};

std::unique_ptr<CsvWorkbook::Prepared>& CsvWorkbook::prepared()
{
    static std::unique_ptr<Prepared> memory;
    return memory;
}

CsvWorkbook::CsvWorkbook(qsizetype maxTextBytes, qint64 firstReadBytes)
    : m_maxTextBytes(maxTextBytes), m_firstReadBytes(std::max<qint64>(firstReadBytes, 3)) // a byte-order mark whole
{
    if (const std::unique_ptr<Prepared> memory = std::move(prepared())) {
        m_raw.swap(memory->raw);
        m_cells.swap(memory->cells);
        m_rowStarts.swap(memory->rowStarts);
    }
}

void CsvWorkbook::prepareMemory()
{
    // The sizes Open reserves for a usual recording, each written once.
    auto memory = std::make_unique<Prepared>();
    memory->raw.resize(UsualReadBytes);
    adviseHugePages(memory->raw.data(), std::size_t(UsualReadBytes));
    std::memset(memory->raw.data(), 0, std::size_t(UsualReadBytes));
    memory->raw.resize(0);
    memory->cells.reserve(std::size_t(UsualReadBytes) / 6 + 16);
    adviseHugePages(memory->cells.data(), memory->cells.capacity() * sizeof(Range));
    memory->cells.resize(memory->cells.capacity());
    memory->cells.clear();
    memory->rowStarts.resize(UsualRows + 16);
    memory->rowStarts.clear();
    prepared() = std::move(memory);
}

void CsvWorkbook::Open(const QString& pathWithoutExtension, int maxRows)
{
    Close();
    const QString path = pathWithoutExtension + QStringLiteral(".csv");
    const QFileInfo info(path);
    if (!info.exists())
        throw FileError(openFailureText(path));
    if (!info.isFile())
        throw FileError(QStringLiteral("%1不是普通文件").arg(shown(path)));
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法打开%1：%2").arg(shown(path), m_file.errorString()));
    const qint64 size = m_file.size();
    const auto tooLarge = [&] {
        Close();
        return FileError(maxRows == AllRows
                             ? QStringLiteral("文件%1太大：超过%2 MiB").arg(shown(path)).arg((m_maxTextBytes >> 20))
                             : QStringLiteral("文件%1太大：前%2行超过%3 MiB")
                                   .arg(shown(path)).arg(maxRows).arg((m_maxTextBytes >> 20)));
    };

    // The file is read into a buffer kept from load to load rather than mapped: a mapping
    // of a file that another program shortens while it is read ends the process. It is
    // read in pieces, each indexed as it comes, until the rows wanted are complete; each
    // piece is as large as all before it, so a row longer than a piece (a cell of many
    // megabytes) is indexed anew only a few times. The buffer grows with the pieces: room for
    // the whole of a large file, of which only the first rows may be wanted, would be advised
    // for huge pages as a whole, and the kernel may fill such pages around the part read.
    m_raw.reserve(std::max(m_raw.capacity(), qsizetype(std::min<qint64>(size, UsualReadBytes))));
    qsizetype textStart = 0;      // after a byte-order mark
    bool utf16 = false;
    QStringDecoder fromUtf16;
    qsizetype indexed = 0;        // offset in the text of the first row not yet indexed
    qsizetype capacity = 0;
    for (bool atEnd = false; !atEnd && rowCount() < maxRows;) {
        const qsizetype have = m_raw.size();
        if (have >= m_maxTextBytes)
            throw tooLarge();
        const qint64 want = std::min<qint64>({std::max<qint64>(m_firstReadBytes, have), size - have, m_maxTextBytes - have});
        m_raw.reserve(std::max(m_raw.capacity(), qsizetype(have + want)));
        m_raw.resize(have + want);
        if (have == 0 || m_raw.capacity() != capacity) {
            capacity = m_raw.capacity();
            adviseHugePages(m_raw.data(), std::size_t(capacity));
        }
        qint64 got = 0;
        while (got < want) {
            const qint64 n = m_file.read(m_raw.data() + have + got, want - got);
            if (n < 0) {
                const QString reason = m_file.errorString();
                Close();
                throw FileError(QStringLiteral("无法读取%1：%2").arg(shown(path), reason));
            }
            if (n == 0)
                break; // shortened meanwhile: what is there now is the file
            got += n;
        }
        m_raw.resize(have + got);
        atEnd = got < want || have + got == size;

        if (have == 0) {
            const QByteArrayView start(m_raw);
            if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
                utf16 = true;
                textStart = 2;
                fromUtf16 = QStringDecoder(start.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                         : QStringDecoder::Utf16BE,
                                           QStringDecoder::Flag::ConvertInitialBom);
            } else if (start.startsWith("\xEF\xBB\xBF")) {
                textStart = 3;
            }
        }
        QByteArrayView piece = QByteArrayView(m_raw).sliced(std::max(have, textStart));
        if (utf16) {
            const qsizetype decoded = m_decoded.size();
            m_decoded += QString(fromUtf16(piece)).toUtf8();
            if (atEnd && (m_raw.size() - textStart) % 2)
                m_decoded += "\xEF\xBF\xBD"; // a lone byte at the end
            piece = QByteArrayView(m_decoded).sliced(decoded);
        }
        // A row ends at a line end or at the end of the file: a piece without either (within
        // a cell of many megabytes) completes none.
        if (!atEnd && !piece.contains('\n') && !piece.contains('\r'))
            continue;
        if (utf16)
            indexed = index(m_decoded.constData(), indexed, m_decoded.size(), atEnd, maxRows);
        else
            indexed = index(m_raw.constData() + textStart, indexed, m_raw.size() - textStart, atEnd, maxRows);
    }
    m_file.close();

    if (utf16) {
        if (m_decoded.size() > MaxIndexedBytes)
            throw tooLarge();
        m_text = QByteArrayView(m_decoded).first(indexed);
        return;
    }
    // The encoding is decided by the rows read, the file beyond them is never seen.
    const QByteArrayView read = QByteArrayView(m_raw).sliced(textStart, indexed);
    if (readsAsUtf8(read)) {
        m_text = read;
        return;
    }
    // Chinese Windows exports: GB18030 covers GBK and GB2312. Its multi-byte characters never
    // hold a quote, a comma or a line end, so the rows found in the bytes are the rows of the
    // text; they are indexed again with their offsets in the text.
    const QString text = decodeGb18030(read);
    m_decoded = text.toUtf8();
    // Two GB18030 bytes become three in UTF-8: the text must still fit the ranges.
    if (m_decoded.size() > MaxIndexedBytes)
        throw tooLarge();
    forgetRows();
    index(m_decoded.constData(), 0, m_decoded.size(), true, maxRows);
    m_text = m_decoded;
}

void CsvWorkbook::forgetRows()
{
    m_cells.clear(); // the buffers keep their capacity for the next file
    m_rowStarts.clear();
    m_unquoted.resize(0);
}

void CsvWorkbook::Close()
{
    m_text = {};
    forgetRows();
    m_decoded.clear();
    m_raw.resize(0);
    // After an unusually large read the memory goes back; a usual one keeps it for the next.
    if (std::size_t(m_raw.capacity()) > KeptBufferBytes)
        m_raw = QByteArray();
    if (std::size_t(m_unquoted.capacity()) > KeptBufferBytes)
        m_unquoted = QByteArray();
    giveBackIfLarge(m_cells);
    giveBackIfLarge(m_rowStarts);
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

bool CsvWorkbook::isBlankRow(int row) const
{
    if (row < 1 || row > rowCount())
        return false;
    return std::all_of(m_cells.begin() + m_rowStarts[row - 1], m_cells.begin() + m_rowStarts[row],
                       [](Range cell) { return (cell.length & ~InUnquoted) == 0; });
}

int CsvWorkbook::lineOfBlankRow(int row) const
{
    if (!isBlankRow(row))
        return 0;
    // An empty cell lies in the text, at the start of the row or just after its quote.
    const Range first = m_cells[m_rowStarts[row - 1]];
    return int(1 + lineBreaks(m_text.first(first.begin)));
}

qsizetype CsvWorkbook::index(const char* text, qsizetype from, qsizetype size, bool atEnd, int maxRows)
{
    if (m_rowStarts.empty()) {
        // Room for a usual recording at once (its cells take some 7 bytes each); only the
        // part written is ever touched, and a file of shorter cells grows the buffer.
        const std::size_t room = std::size_t(std::min(size, UsualReadBytes));
        m_cells.reserve(std::max(m_cells.capacity(), room / 6 + 16));
        adviseHugePages(m_cells.data(), m_cells.capacity() * sizeof(Range));
        m_rowStarts.reserve(std::max(m_rowStarts.capacity(), std::min(room / 16, UsualRows) + 16));
        m_rowStarts.push_back(0);
    }
    const char* const end = text + size;
    const char* at = text + from;
    while (rowCount() < maxRows && at < end) {
        const char* const rowStart = at;
        const std::size_t cellsBefore = m_cells.size();
        const qsizetype unquotedBefore = m_unquoted.size();
        bool complete = true;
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
                    if (!quote) { // left open: the rest of the text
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
                    at = cellEnd(at, end);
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
                at = cellEnd(at, end);
                cell = {std::uint32_t(start - text), std::uint32_t(at - start)};
            }
            m_cells.push_back(cell);

            if (at == end) { // the text ends inside the row: the last row has no line end
                complete = atEnd;
                break;
            }
            if (*at++ == ',')
                continue;
            if (at[-1] == '\r') {
                if (at < end && *at == '\n')
                    ++at;
                else if (at == end && !atEnd)
                    complete = false; // its LF may come with the next piece
            }
            break;
        }
        if (!complete) {
            m_cells.resize(cellsBefore);
            m_unquoted.resize(unquotedBefore);
            return rowStart - text;
        }
        m_rowStarts.push_back(std::uint32_t(m_cells.size()));
    }
    return at - text;
}
