#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstdint>
#include <vector>

// Where the rows and cells of CSV text lie: RFC 4180 quoting (doubled quotes, separators and
// line breaks inside quotes), LF, CRLF and CR line ends. A row with fewer cells has empty
// cells beyond its end; a blank line is a row whose first cell is empty; a quote left open at
// the end takes the rest of the text.
//
// Cells are kept as byte ranges into the text, which stays with its owner: a cell is read
// back from the same text its rows were found in. Rows are found as the text arrives, piece
// by piece; a row that the text read so far cuts off waits for the next piece.
class CsvCellIndex {
public:
    // A cell's bytes: an offset and a length into the text, or into the index's own buffer
    // when the top bit of the length is set (cells whose quotes had to be taken out).
    struct Range {
        std::uint32_t begin;
        std::uint32_t length;
    };

    // The buffers of a usual recording's index, touched ahead of its first use.
    struct Buffers {
        std::vector<Range> cells;
        std::vector<std::uint32_t> rowStarts;
    };
    static Buffers prepareBuffers();
    // Takes over prepared buffers, for an index that holds no rows yet.
    void adoptBuffers(Buffers&& buffers);

    // Finds the rows of text[0, size) from offset `from` on, up to maxRows rows in all, and
    // returns the offset of the first row not found. Unless atEnd, a row that reaches the
    // end of the text is left for a later call with more text.
    qsizetype index(const char* text, qsizetype from, qsizetype size, bool atEnd, int maxRows);
    // Forgets every row; the buffers keep their memory for the next text.
    void clear();
    // Gives back the buffers that an unusually large text made large.
    void giveBackLargeBuffers();

    int rowCount() const { return int(m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1); }
    // The bytes of a cell of `text` (the text the rows were found in); row counts from 1,
    // column from 0 (A); empty outside the table. Inline: a load reads a million cells.
    QByteArrayView cell(QByteArrayView text, int row, int column) const
    {
        if (row < 1 || row > rowCount() || column < 0)
            return {};
        const std::uint32_t first = m_rowStarts[row - 1];
        if (std::uint32_t(column) >= m_rowStarts[row] - first)
            return {};
        const Range range = m_cells[first + column];
        if (range.length & InUnquoted)
            return QByteArrayView(m_unquoted.constData() + range.begin, range.length & ~InUnquoted);
        return text.sliced(range.begin, range.length);
    }
    // The cells the row holds (the last may be empty: "a,"); 0 outside the table.
    int cellCount(int row) const
    {
        return row < 1 || row > rowCount() ? 0 : int(m_rowStarts[row] - m_rowStarts[row - 1]);
    }
    // Every cell of the row is empty: a blank line, or separators alone. False outside the table.
    bool isBlankRow(int row) const;
    // The line of `text` that a blank row is, from 1 (line breaks inside quotes make a row
    // of several lines, so rows and lines may differ); 0 for a row that is not blank.
    int lineOfBlankRow(QByteArrayView text, int row) const;

private:
    static constexpr std::uint32_t InUnquoted = 0x80000000u;

    QByteArray m_unquoted; // texts of cells with doubled quotes or text after a quote
    std::vector<Range> m_cells;
    std::vector<std::uint32_t> m_rowStarts; // index of each row's first cell, plus the end
};
