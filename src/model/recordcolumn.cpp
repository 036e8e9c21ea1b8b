#include "model/recordcolumn.h"

#include "platform/hugepages.h"
#include "platform/utf8text.h"
#include "platform/vbnumber.h"

#include <algorithm>

namespace {

// A text buffer that an unusually long file made larger than this goes back to the system;
// a usual one (99,999 time stamps take some 3.5 MB) is kept for the next load.
constexpr std::size_t KeptTextBytes = std::size_t(32) << 20;

void giveBackIfLarge(std::vector<char16_t>& text)
{
    if (text.capacity() * sizeof(char16_t) > KeptTextBytes)
        std::vector<char16_t>().swap(text);
}

// Whether every byte is ASCII. Without a branch in the loop, so that the compiler reads many
// bytes at a time: a cell may hold megabytes.
bool allAscii(const char* bytes, qsizetype length)
{
    unsigned char ored = 0;
    for (qsizetype i = 0; i < length; ++i)
        ored |= static_cast<unsigned char>(bytes[i]);
    return ored < 0x80;
}

} // namespace

RecordColumn::RecordColumn()
    : m_offsets(Size + 1, 0), m_nextOffsets(Size + 1, 0), m_values(Size, std::bit_cast<double>(NotConverted))
{
}

std::vector<char16_t> RecordColumn::prepareTextMemory(qsizetype units)
{
    std::vector<char16_t> texts;
    texts.reserve(std::size_t(units));
    adviseHugePages(texts.data(), texts.capacity() * sizeof(char16_t));
    texts.resize(texts.capacity());
    texts.clear(); // keeps the memory just written
    return texts;
}

void RecordColumn::adoptTextMemory(std::vector<char16_t>&& texts)
{
    if (m_loading) // its texts lie in the buffer it writes
        return;
    texts.clear();
    m_nextText.swap(texts); // the next load writes its texts there
}

double RecordColumn::convert(qsizetype index) const
{
    return m_values[index] = cellValue((*this)[index]).value_or(std::numeric_limits<double>::quiet_NaN());
}

const double* RecordColumn::numbers(qsizetype first, qsizetype count) const
{
    const qsizetype end = first + count;
    if (end <= m_convertedPrefix)
        return m_values.data() + first;
    for (qsizetype i = first; i < end; ++i)
        if (std::bit_cast<std::uint64_t>(m_values[std::size_t(i)]) == NotConverted)
            convert(i);
    if (first <= m_convertedPrefix)
        m_convertedPrefix = end;
    return m_values.data() + first;
}

QStringView RecordColumn::operator[](qsizetype index) const
{
    if (index < 0 || index >= Size)
        return {};
    if (m_loading) {
        if (index >= m_written)
            return {};
        const auto begin = m_nextOffsets[index];
        return QStringView(m_nextText.data() + begin, m_nextOffsets[index + 1] - begin);
    }
    if (index >= m_filledEnd)
        return {};
    const auto begin = m_offsets[index];
    return QStringView(m_text.data() + begin, m_offsets[index + 1] - begin);
}

void RecordColumn::beginLoad()
{
    // A load that stopped part-way left its entries in the column: they are the older texts
    // this load writes over. From here on they read as empty, their numbers with them.
    endLoad();
    std::fill_n(m_values.begin(), m_filledEnd, std::bit_cast<double>(NotConverted));
    m_convertedPrefix = 0;
    m_nextText.clear(); // keeps its capacity
    m_nextOffsets[0] = 0;
    m_written = 0;
    m_loading = true;
}

void RecordColumn::reserve(qsizetype units)
{
    // The buffer then never moves while the load fills it. Room never written costs nothing.
    const std::size_t room = std::size_t(units);
    if (room <= m_nextText.capacity())
        return;
    std::vector<char16_t> larger;
    larger.reserve(room);
    adviseHugePages(larger.data(), room * sizeof(char16_t));
    larger.insert(larger.end(), m_nextText.begin(), m_nextText.end());
    m_nextText.swap(larger);
}

void RecordColumn::append(QStringView text)
{
    if (m_written >= Size)
        return;
    m_nextText.insert(m_nextText.end(), text.utf16(), text.utf16() + text.size());
    forget(m_written);
    m_nextOffsets[++m_written] = std::uint32_t(m_nextText.size());
}

void RecordColumn::appendUtf8(const char* bytes, qsizetype length)
{
    if (m_written >= Size)
        return;
    // Recordings are nearly all ASCII: widen byte by byte, decode properly otherwise.
    if (allAscii(bytes, length)) {
        m_nextText.insert(m_nextText.end(), bytes, bytes + length); // each byte widened
        forget(m_written);
        m_nextOffsets[++m_written] = std::uint32_t(m_nextText.size());
    } else {
        append(utf8Text(QByteArrayView(bytes, length)));
    }
}

void RecordColumn::endLoad()
{
    if (!m_loading)
        return;
    m_filledEnd = m_written;
    m_text.swap(m_nextText);
    m_offsets.swap(m_nextOffsets);
    m_loading = false;
    giveBackIfLarge(m_nextText); // the texts of the file before
}

void RecordColumn::clear()
{
    std::fill_n(m_values.begin(), std::max(m_filledEnd, m_written), std::bit_cast<double>(NotConverted));
    m_convertedPrefix = 0;
    m_loading = false;
    m_written = 0;
    m_filledEnd = 0;
    m_text.clear();
    giveBackIfLarge(m_text);
    m_offsets[0] = 0;
}
