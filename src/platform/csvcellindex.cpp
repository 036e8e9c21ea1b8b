#include "platform/csvcellindex.h"

#include "platform/csvsizes.h"
#include "platform/hugepages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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
    if (buffer.capacity() * sizeof(T) > KeptCsvBufferBytes)
        std::vector<T>().swap(buffer);
}

} // namespace

CsvCellIndex::Buffers CsvCellIndex::prepareBuffers()
{
    // The sizes index reserves for a usual recording, each written once.
    Buffers buffers;
    buffers.cells.reserve(std::size_t(UsualCsvTextBytes) / 6 + 16);
    adviseHugePages(buffers.cells.data(), buffers.cells.capacity() * sizeof(Range));
    buffers.cells.resize(buffers.cells.capacity());
    buffers.cells.clear();
    buffers.rowStarts.resize(UsualCsvRows + 16);
    buffers.rowStarts.clear();
    return buffers;
}

void CsvCellIndex::adoptBuffers(Buffers&& buffers)
{
    m_cells.swap(buffers.cells);
    m_rowStarts.swap(buffers.rowStarts);
    clear();
}

void CsvCellIndex::clear()
{
    m_cells.clear(); // the buffers keep their capacity for the next text
    m_rowStarts.clear();
    m_unquoted.resize(0);
}

void CsvCellIndex::giveBackLargeBuffers()
{
    if (std::size_t(m_unquoted.capacity()) > KeptCsvBufferBytes)
        m_unquoted = QByteArray();
    giveBackIfLarge(m_cells);
    giveBackIfLarge(m_rowStarts);
}

bool CsvCellIndex::isBlankRow(int row) const
{
    if (row < 1 || row > rowCount())
        return false;
    return std::all_of(m_cells.begin() + m_rowStarts[row - 1], m_cells.begin() + m_rowStarts[row],
                       [](Range cell) { return (cell.length & ~InUnquoted) == 0; });
}

int CsvCellIndex::lineOfBlankRow(QByteArrayView text, int row) const
{
    if (!isBlankRow(row))
        return 0;
    // An empty cell lies in the text, at the start of the row or just after its quote.
    const Range first = m_cells[m_rowStarts[row - 1]];
    return int(1 + lineBreaks(text.first(first.begin)));
}

qsizetype CsvCellIndex::index(const char* text, qsizetype from, qsizetype size, bool atEnd, int maxRows)
{
    if (m_rowStarts.empty()) {
        // Room for a usual recording at once (its cells take some 7 bytes each); only the
        // part written is ever touched, and a file of shorter cells grows the buffer.
        const std::size_t room = std::size_t(std::min(size, UsualCsvTextBytes));
        m_cells.reserve(std::max(m_cells.capacity(), room / 6 + 16));
        adviseHugePages(m_cells.data(), m_cells.capacity() * sizeof(Range));
        m_rowStarts.reserve(std::max(m_rowStarts.capacity(), std::min(room / 16, UsualCsvRows) + 16));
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
