#pragma once

#include "model/recordingindex.h"
#include "model/recordsource.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class CsvCellIndex;

// A recording of any length as the chart reads it: the records read first from the record
// store, every later one from the file through its index, a block of rows at a time. Only the
// blocks in use are kept (some 20 MB at most), so memory stays bounded whatever the length.
// Columns A and C to F hold the records; any other column reads as empty past the store.
class WholeRecording final : public RecordSource {
public:
    // store: the first `stored` records; file: the recording, open, as the index was read from.
    WholeRecording(const RecordSource& store, std::int32_t stored, RecordingIndex index, std::unique_ptr<QFile> file);
    ~WholeRecording() override;

    std::int32_t count(int column) const override;
    std::int32_t recordCount() const override { return m_index.records; }
    std::int32_t lastIndex() const override { return m_index.records; }
    QStringView text(int column, std::int32_t record) const override;
    double number(int column, std::int32_t record) const override;
    const double* numbers(int column, std::int32_t first, std::int32_t count) const override;
    QString headerName(int column) const override { return m_store.headerName(column); }
    QString curveName(std::size_t slot) const override { return m_store.curveName(slot); }
    const BlockSummary* blockSummaries(int column, std::int32_t firstBlock, std::int32_t count) const override;
    const BlockDifference* blockDifferences(std::size_t pair, std::int32_t firstBlock,
                                            std::int32_t count) const override;
    const BlockSummary* groupSummaries(int column, std::int32_t firstGroup, std::int32_t count) const override;
    const BlockDifference* groupDifferences(std::size_t pair, std::int32_t firstGroup,
                                            std::int32_t count) const override;

    const RecordingIndex& index() const { return m_index; }
    const QFile& file() const { return *m_file; }
    // The records a scan of the grown file found after the index's last full block.
    void append(RecordingIndex&& more);
    // A block could not be read as the index says: the file was shortened or changed.
    bool fileChanged() const { return m_fileChanged; }

    // Cells longer than this many characters are shown cut, ending in "…".
    static constexpr qsizetype ShownCellLength = 4096;

private:
    static constexpr std::int32_t CachedValueBlocks = 10240; // 20 MB: a view of 655,360 records
    static constexpr std::int32_t CachedTextBlocks = 64;

    struct ValueBlock {
        std::int32_t block = -1;
        std::array<std::array<double, BlockRecords>, 4> values; // per curve, in slot order
    };
    struct TextBlock;

    int slotOf(int column) const; // the curve slot of a file column, -1 for none
    // Reads blocks first .. last into the value cache, those not there yet, a run at a time.
    void loadValues(std::int32_t first, std::int32_t last) const;
    const TextBlock& textBlock(std::int32_t block) const;
    // The groups of full blocks, summed up from the blocks when first asked for after the
    // index changed; false where the range asked for lies beyond them.
    bool groupsHold(std::int32_t firstGroup, std::int32_t count) const;

    const RecordSource& m_store;
    std::int32_t m_stored;
    RecordingIndex m_index;
    std::unique_ptr<QFile> m_file;
    mutable std::vector<std::unique_ptr<ValueBlock>> m_values; // direct-mapped by block
    mutable std::vector<std::unique_ptr<TextBlock>> m_texts;
    mutable std::array<QString, 16> m_shown; // the last texts handed out, which views point into
    mutable std::size_t m_nextShown = 0;
    mutable std::vector<double> m_numbers;
    mutable bool m_fileChanged = false;
    mutable std::array<std::vector<BlockSummary>, 4> m_groupSummaries;
    mutable std::array<std::vector<BlockDifference>, 2> m_groupDifferences;
    mutable std::int32_t m_groupedRecords = -1; // the index's records when the groups were made
};
