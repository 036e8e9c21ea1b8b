/*
 * Serves a recording to the chart: records below the stored count come from the record store,
 * later ones from the file, read at the byte offsets the RecordingIndex keeps for each block.
 * Numbers go through a direct-mapped cache of ValueBlocks that hold the four curve columns and are
 * filled a run of blocks per read. Texts go through a smaller cache of parsed whole blocks and a
 * ring of 16 QStrings that the returned views point into. Block summaries come straight from the
 * index, and group summaries are summed from them whenever the index's record count changes.
 * FileError and short blocks are caught here: they set the flag fileChanged reports, and what is
 * missing reads as NaN or empty text.
 */
#include "model/wholerecording.h"

#include "model/cellbytes.h"
#include "model/curveslots.h"
#include "platform/csvcellindex.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

// Blocks read with one read of the file at most: 256 blocks, some 700 KB of a usual file.
constexpr std::int32_t BlocksPerRead = 256;

TextEncoding cellEncodingOf(TextEncoding file)
{
    // A GB18030 file's cells are decoded as GB18030, those of any other encoding as UTF-8.
    return file == TextEncoding::Gb18030 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
}

} // namespace

struct WholeRecording::TextBlock {
    std::int32_t block = -1;
    QByteArray text;
    CsvCellIndex rows;
};

WholeRecording::WholeRecording(const RecordSource& store, std::int32_t stored, RecordingIndex index,
                               std::unique_ptr<QFile> file)
    : m_store(store), m_stored(std::min(stored, index.records)), m_index(std::move(index)), m_file(std::move(file)),
      m_values(std::size_t(CachedValueBlocks)), m_texts(std::size_t(CachedTextBlocks))
{
}

WholeRecording::~WholeRecording() = default;

int WholeRecording::slotOf(int column) const
{
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot)
        if (CurveSlots[slot].fileColumn == column)
            return int(slot);
    return -1;
}

std::int32_t WholeRecording::count(int column) const
{
    return column == TimeColumn || slotOf(column) >= 0 ? m_index.records : m_store.count(column);
}

void WholeRecording::append(RecordingIndex&& more)
{
    // The blocks after the settled ones may have rows now, or a row finished: their cached
    // rows are forgotten.
    const std::int32_t partial = m_index.settledBlocks();
    m_index.append(std::move(more));
    for (auto& cached : m_values)
        if (cached && cached->block >= partial)
            cached->block = -1;
    for (auto& cached : m_texts)
        if (cached && cached->block >= partial)
            cached->block = -1;
}

void WholeRecording::loadValues(std::int32_t first, std::int32_t last) const
{
    // Block b lives in slot b % CachedValueBlocks, so block 5 and block 10245 share slot 5 and
    // evict each other.
    const auto cached = [&](std::int32_t block) -> std::unique_ptr<ValueBlock>& {
        return m_values[std::size_t(block % CachedValueBlocks)];
    };
    const TextEncoding cells = cellEncodingOf(m_index.encoding);
    CsvCellIndex rows;
    for (std::int32_t block = first; block <= last;) {
        if (cached(block) && cached(block)->block == block) {
            ++block;
            continue;
        }
        std::int32_t end = block + 1; // a run of blocks to read, up to the next one cached
        // The run stops at last, at BlocksPerRead blocks or at a block already cached; end is
        // exclusive, so blockStarts[end] is the byte just after the run. For blocks 3 to 9 with
        // only 6 cached, blocks 3 to 5 are read, then 7 to 9.
        while (end <= last && end - block < BlocksPerRead && !(cached(end) && cached(end)->block == end))
            ++end;
        QByteArray text;
        try {
            text = readRecordText(*m_file, m_index.blockStarts[std::size_t(block)],
                                  m_index.blockStarts[std::size_t(end)], m_index.encoding);
        } catch (const FileError&) {
            // The text stays empty, so every value of the run below becomes NaN.
            m_fileChanged = true;
        }
        rows.clear();
        // atEnd is true, so a last row without a line end still counts.
        rows.index(text.constData(), 0, text.size(), true, (end - block) * BlockRecords);
        std::int32_t expected = 0;
        for (std::int32_t b = block; b < end; ++b)
            expected += m_index.recordsIn(b);
        if (rows.rowCount() < expected)
            m_fileChanged = true; // what is missing reads as no number
        for (std::int32_t b = block; b < end; ++b) {
            auto& slot = cached(b);
            if (!slot)
                slot = std::make_unique<ValueBlock>();
            slot->block = b;
            // CsvCellIndex rows start at 1: in a run beginning at block 3, block 4's rows start at
            // BlockRecords + 1.
            const int firstRow = (b - block) * BlockRecords + 1;
            for (std::size_t curve = 0; curve < CurveSlots.size(); ++curve) {
                auto& values = slot->values[curve];
                for (int i = 0; i < BlockRecords; ++i) {
                    const int row = firstRow + i;
                    // Rows past a partial block's records, or past what was parsed, read as NaN.
                    values[std::size_t(i)] = row <= rows.rowCount() && i < m_index.recordsIn(b)
                        ? cellNumber(rows.cell(text, row, m_index.columns[curve]), cells)
                        : NoNumber;
                }
            }
        }
        block = end;
    }
}

const double* WholeRecording::numbers(int column, std::int32_t first, std::int32_t count) const
{
    // Wholly in the store: the store's own pointer is handed back.
    if (first + count <= m_stored)
        return m_store.numbers(column, first, count);
    // One shared buffer: the pointer returned holds only until the next call.
    m_numbers.assign(std::size_t(std::max(count, 0)), NoNumber);
    if (count <= 0)
        return m_numbers.data();
    // With 1000 stored, first 990 and count 20, records 990 to 999 come from the store and 1000 to
    // 1009 from the file.
    const std::int32_t fromStore = std::clamp(m_stored - first, 0, count);
    if (fromStore > 0) {
        const double* stored = m_store.numbers(column, first, fromStore);
        std::copy(stored, stored + fromStore, m_numbers.begin());
    }
    const int slot = slotOf(column);
    const std::int32_t fileFirst = first + fromStore;
    const std::int32_t fileEnd = std::min(first + count, m_index.records);
    // Columns that feed no curve, and records past the index, stay NaN.
    if (slot < 0 || fileFirst >= fileEnd)
        return m_numbers.data();
    // The value cache holds a view's blocks; a longer run is read in parts.
    for (std::int32_t from = fileFirst; from < fileEnd;) {
        const std::int32_t firstBlock = from / BlockRecords;
        // No more blocks per pass than the cache has slots, so no block loaded in this pass evicts
        // another before its values are copied.
        const std::int32_t lastBlock = std::min((fileEnd - 1) / BlockRecords, firstBlock + CachedValueBlocks - 1);
        loadValues(firstBlock, lastBlock);
        const std::int32_t to = std::min(fileEnd, (lastBlock + 1) * BlockRecords);
        for (std::int32_t record = from; record < to; ++record) {
            const ValueBlock& block = *m_values[std::size_t((record / BlockRecords) % CachedValueBlocks)];
            m_numbers[std::size_t(record - first)] =
                block.values[std::size_t(slot)][std::size_t(record % BlockRecords)];
        }
        from = to;
    }
    return m_numbers.data();
}

double WholeRecording::number(int column, std::int32_t record) const
{
    if (record < m_stored)
        return m_store.number(column, record);
    if (record >= m_index.records)
        return NoNumber;
    return numbers(column, record, 1)[0];
}

const WholeRecording::TextBlock& WholeRecording::textBlock(std::int32_t block) const
{
    // Direct-mapped as the value cache, over 64 slots.
    auto& slot = m_texts[std::size_t(block % CachedTextBlocks)];
    if (slot && slot->block == block)
        return *slot;
    if (!slot)
        slot = std::make_unique<TextBlock>();
    slot->block = block;
    slot->rows.clear();
    try {
        slot->text = readRecordText(*m_file, m_index.blockStarts[std::size_t(block)],
                                    m_index.blockStarts[std::size_t(block) + 1], m_index.encoding);
    } catch (const FileError&) {
        slot->text.clear();
        m_fileChanged = true;
    }
    // Row count capped at the block's records; a short block sets fileChanged below.
    slot->rows.index(slot->text.constData(), 0, slot->text.size(), true, m_index.recordsIn(block));
    if (slot->rows.rowCount() < m_index.recordsIn(block))
        m_fileChanged = true;
    return *slot;
}

QStringView WholeRecording::text(int column, std::int32_t record) const
{
    if (record < m_stored)
        return m_store.text(column, record);
    if (record < 0 || record >= m_index.records)
        return {};
    // Record r is row r % BlockRecords + 1 of block r / BlockRecords.
    const TextBlock& block = textBlock(record / BlockRecords);
    // A curve's column is the one that feeds it.
    const int slot = slotOf(column);
    const int fileColumn = slot >= 0 ? m_index.columns[std::size_t(slot)] : column;
    const QByteArrayView bytes = block.rows.cell(block.text, record % BlockRecords + 1, fileColumn);
    // A ring of 16: a returned view stays valid through 15 more calls of text.
    QString& shown = m_shown[m_nextShown++ % m_shown.size()];
    // A cell of megabytes is shown by its start: a label or the value box shows no more.
    const qsizetype decoded = ShownCellLength * 4; // bytes: enough for ShownCellLength characters
    // Decoding at most 4 bytes per character: a 20000-byte cell has its first 16384 bytes decoded,
    // is cut to 4096 characters and gets "…".
    shown = cellText(bytes.first(std::min(bytes.size(), decoded)), cellEncodingOf(m_index.encoding));
    if (shown.size() > ShownCellLength || bytes.size() > decoded) {
        shown.truncate(ShownCellLength);
        shown += u'…';
    }
    return shown;
}

const BlockSummary* WholeRecording::blockSummaries(int column, std::int32_t firstBlock, std::int32_t count) const
{
    const int slot = slotOf(column);
    // Null for columns that feed no curve and for ranges outside the index's blocks.
    if (slot < 0 || firstBlock < 0 || count < 0 || firstBlock + count > m_index.blocks())
        return nullptr;
    return m_index.summaries[std::size_t(slot)].data() + firstBlock;
}

const BlockDifference* WholeRecording::blockDifferences(std::size_t pair, std::int32_t firstBlock,
                                                        std::int32_t count) const
{
    if (pair >= m_index.differences.size() || firstBlock < 0 || count < 0 || firstBlock + count > m_index.blocks())
        return nullptr;
    return m_index.differences[pair].data() + firstBlock;
}

bool WholeRecording::groupsHold(std::int32_t firstGroup, std::int32_t count) const
{
    // m_groupedRecords starts at -1, so the first call builds the groups; later calls rebuild them
    // only when the record count changed.
    if (m_groupedRecords != m_index.records) {
        m_groupedRecords = m_index.records;
        // Only whole groups: a trailing part group is left out.
        const std::int32_t groups = m_index.records / GroupRecords;
        for (std::size_t slot = 0; slot < m_groupSummaries.size(); ++slot) {
            auto& grouped = m_groupSummaries[slot];
            grouped.assign(std::size_t(groups), BlockSummary{});
            for (std::int32_t g = 0; g < groups; ++g) {
                const BlockSummary* block = m_index.summaries[slot].data() + std::size_t(g) * GroupBlocks;
                BlockSummary& group = grouped[std::size_t(g)];
                group.first = block[0].first;
                group.last = block[GroupBlocks - 1].last;
                // A group is gap-free only if each of its blocks is.
                group.gapFree = true;
                for (std::int32_t b = 0; b < GroupBlocks; ++b) {
                    group.gapFree = group.gapFree && block[b].gapFree;
                    if (block[b].numbers == 0)
                        continue;
                    // A group with no numbers yet takes the block's low and high as they stand;
                    // blocks without numbers add nothing.
                    group.low = group.numbers == 0 ? block[b].low : std::min(group.low, block[b].low);
                    group.high = group.numbers == 0 ? block[b].high : std::max(group.high, block[b].high);
                    group.sum += block[b].sum;
                    group.numbers += block[b].numbers;
                }
            }
        }
        for (std::size_t pair = 0; pair < m_groupDifferences.size(); ++pair) {
            auto& grouped = m_groupDifferences[pair];
            grouped.assign(std::size_t(groups), BlockDifference{});
            for (std::int32_t g = 0; g < groups; ++g) {
                const BlockDifference* block = m_index.differences[pair].data() + std::size_t(g) * GroupBlocks;
                BlockDifference& group = grouped[std::size_t(g)];
                for (std::int32_t b = 0; b < GroupBlocks; ++b)
                    if (block[b].offset >= 0 && largerInSize(block[b].value, group.value))
                        group = {block[b].value, b * BlockRecords + block[b].offset};
            }
        }
    }
    // The range must lie within the whole groups; an empty range at the end holds.
    return firstGroup >= 0 && count >= 0 && firstGroup + count <= m_index.records / GroupRecords;
}

const BlockSummary* WholeRecording::groupSummaries(int column, std::int32_t firstGroup, std::int32_t count) const
{
    const int slot = slotOf(column);
    if (slot < 0 || !groupsHold(firstGroup, count))
        return nullptr;
    return m_groupSummaries[std::size_t(slot)].data() + firstGroup;
}

const BlockDifference* WholeRecording::groupDifferences(std::size_t pair, std::int32_t firstGroup,
                                                        std::int32_t count) const
{
    if (pair >= m_groupDifferences.size() || !groupsHold(firstGroup, count))
        return nullptr;
    return m_groupDifferences[pair].data() + firstGroup;
}
