#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// One column of the record store: 100000 texts, indices 0 to 99999.
//
// The texts lie in one buffer, entry i being the range offsets[i] .. offsets[i + 1], so a
// load of 99,999 records allocates nothing once the buffers have grown (fresh pages are
// what a large load pays for most). A load writes entries 0, 1, 2, … in order; entries
// after the last one written keep the texts of an earlier, longer file. A load builds the
// new layout beside the current one and swaps the two at its end.
class RecordColumn {
public:
    static constexpr int Size = 100000;

    RecordColumn();

    // The text at an index; any index outside 0 .. 99999 reads as empty text.
    QStringView operator[](qsizetype index) const;

    // Starts a load: the entries written next replace entries 0, 1, 2, … A load that was
    // never ended (it failed part-way) keeps what it wrote, as any earlier load does.
    void beginLoad();
    // Room for the texts a load is about to write, in UTF-16 code units: a load that knows
    // its size grows its buffer once instead of doubling it through fresh memory.
    void reserve(qsizetype units) { m_nextText.reserve(std::size_t(units)); }
    // Writes the next entry of the load (UTF-16 or UTF-8 text).
    void append(QStringView text);
    void appendUtf8(const char* bytes, qsizetype length);
    // Ends the load: the entries after the last one written keep their earlier texts.
    void endLoad();
    // Number of entries written by the load in progress.
    int written() const { return m_written; }

    // Empties every entry.
    void clear();

private:
    std::vector<char16_t> m_text, m_nextText;
    std::vector<std::uint32_t> m_offsets, m_nextOffsets; // Size + 1 each
    int m_filledEnd = 0;  // entries from here on are empty in the current layout
    int m_written = 0;
    bool m_loading = false;
};
