#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

// One column of the record store: 100000 texts, indices 0 to 99999.
//
// The texts lie in one buffer, entry i being the range offsets[i] .. offsets[i + 1], so a
// load of 99,999 records allocates nothing once the buffers have grown (fresh pages are
// what a large load pays for most). A load writes entries 0, 1, 2, … in order; entries
// after the last one written read as empty, so nothing of an earlier, longer file is ever
// shown or drawn. A load builds the new layout beside the current one and swaps the two at
// its end.
//
// Each entry's cell value is kept beside its text once converted, so that a drawing pass
// after a pan, zoom or expose costs only arithmetic; writing the entry or clearing the column
// forgets it. The value depends on the user's locale, which the program never changes.
class RecordColumn {
public:
    static constexpr int Size = 100000;

    RecordColumn();

    // Text memory of the given size in UTF-16 code units, touched ahead: a column that adopts
    // it before its first load writes that load's texts into memory in place instead of fresh
    // pages.
    static std::vector<char16_t> prepareTextMemory(qsizetype units);
    void adoptTextMemory(std::vector<char16_t>&& texts);

    // The text at an index; any index outside 0 .. 99999 reads as empty text.
    QStringView operator[](qsizetype index) const;

    // The cell value of the text at an index (see cellValue), NaN when the text is no number
    // or the index lies outside 0 .. 99999. Kept once converted; a drawing pass reads it for
    // every record it draws, hence inline and NaN rather than an optional.
    double number(qsizetype index) const
    {
        if (index < 0 || index >= Size)
            return std::numeric_limits<double>::quiet_NaN();
        const double v = m_values[index];
        return std::bit_cast<std::uint64_t>(v) == NotConverted ? convert(index) : v;
    }

    // The cell values of entries first .. first + count - 1 (within 0 .. 99999), converted
    // where they were not yet: a drawing pass reads them as one array.
    const double* numbers(qsizetype first, qsizetype count) const;

    // Starts a load: the entries written next replace entries 0, 1, 2, …; the others read
    // as empty from now on. A load that was never ended (it failed part-way) keeps what it
    // wrote, as any earlier load does.
    void beginLoad();
    // Room for the texts a load is about to write, in UTF-16 code units: a load that knows
    // its size grows its buffer once instead of doubling it through fresh memory.
    void reserve(qsizetype units);
    // Writes the next entry of the load (UTF-16 or UTF-8 text).
    void append(QStringView text);
    void appendUtf8(const char* bytes, qsizetype length);
    // Ends the load: the entries after the last one written stay empty.
    void endLoad();
    // Number of entries written by the load in progress.
    int written() const { return m_written; }

    // Empties every entry.
    void clear();

private:
    // A NaN that cellValue never gives (it gives no NaN at all): the entry's value is still
    // to be converted. Any other NaN in m_values marks a text that is no number.
    static constexpr std::uint64_t NotConverted = 0x7ffc'0de0'0000'0001u;
    double convert(qsizetype index) const;
    void forget(qsizetype index)
    {
        m_values[std::size_t(index)] = std::bit_cast<double>(NotConverted);
        m_convertedPrefix = std::min(m_convertedPrefix, index);
    }

    std::vector<char16_t> m_text, m_nextText;
    std::vector<std::uint32_t> m_offsets, m_nextOffsets; // Size + 1 each
    int m_filledEnd = 0;  // entries from here on are empty in the current layout
    int m_written = 0;
    bool m_loading = false;
    mutable std::vector<double> m_values; // Size; cell values, NotConverted or NaN
    // Entries below it are all converted: a pass over records already drawn checks none.
    mutable qsizetype m_convertedPrefix = 0;
};
