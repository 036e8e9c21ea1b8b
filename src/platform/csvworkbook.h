#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A comma-separated file read as a sheet of text cells, in place of a spreadsheet engine.
//
// Open reads the file once, from its start up to a given row: RFC 4180 quoting (doubled
// quotes, separators and line breaks inside quotes), LF, CRLF and CR line ends. A file with
// a UTF-16 byte-order mark (either byte order) is UTF-16; otherwise a UTF-8 byte-order mark
// is dropped, and the rows read are UTF-8 when their bytes read as UTF-8 (readsAsUtf8: valid,
// or with a few broken sequences, which read as replacement characters) and GB18030
// otherwise. Cells keep their text exactly as written. A row with fewer cells has empty
// cells beyond its end; a blank line is a row whose first cell is empty; a quote left open
// at the end takes the rest of the file (as far as it is read).
//
// The rows read lie in one buffer and the cells are kept as byte ranges into it, so they
// cost little more than their own size, and a file of any length costs only the rows read.
// The buffers are reused from one Open to the next (fresh memory is what a large load pays
// for most) unless a load made them unusually large: Close gives those back.
class CsvWorkbook {
public:
    // The most text the rows read may take, in bytes of UTF-8, and the size of the first
    // piece of the file read (each later piece is as large as all read before it).
    static constexpr qsizetype DefaultMaxTextBytes = qsizetype(1) << 30;
    static constexpr qint64 DefaultFirstReadBytes = qint64(1) << 20;

    // A new workbook takes over the memory that prepareMemory touched, if any.
    explicit CsvWorkbook(qsizetype maxTextBytes = DefaultMaxTextBytes, qint64 firstReadBytes = DefaultFirstReadBytes);
    CsvWorkbook(const CsvWorkbook&) = delete;
    CsvWorkbook& operator=(const CsvWorkbook&) = delete;
    ~CsvWorkbook() { Close(); }

    static constexpr int AllRows = 0x7fffffff;

    // Touches the memory that reading a usual recording (99,999 rows of up to 60 bytes)
    // takes, for the next workbook made: its first load then finds its buffers in place
    // instead of fresh pages, which cost more than the reading itself.
    static void prepareMemory();

    // Reads pathWithoutExtension + ".csv", rows 1 to maxRows at most; the rest of the file is
    // never read. Throws FileError for a missing, unreadable or non-regular file, and for one
    // whose rows to read take more than the most text.
    void Open(const QString& pathWithoutExtension, int maxRows = AllRows);
    void Close();

    int rowCount() const { return int(m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1); }
    // row counts from 1, column from 0 (A); empty outside the table.
    QString cell(int row, int column) const;
    // The same text as UTF-8 (with the broken sequences of a UTF-8 file as they stand, which
    // decoding turns into replacement characters), valid until Close or the next Open.
    QByteArrayView cellUtf8(int row, int column) const;
    // Every cell of the row is empty: a blank line, or separators alone. False outside the table.
    bool isBlankRow(int row) const;
    // The line of the file that a blank row is, from 1 (line breaks inside quotes make a row
    // of several lines, so rows and lines may differ); 0 for a row that is not blank.
    int lineOfBlankRow(int row) const;

private:
    // A cell's bytes: an offset and a length into the file text, or into m_unquoted when
    // the top bit of the length is set (cells whose quotes had to be taken out).
    struct Range {
        std::uint32_t begin;
        std::uint32_t length;
    };
    static constexpr std::uint32_t InUnquoted = 0x80000000u;

    // Indexes the rows of text[0, size) from offset `from` on, up to maxRows rows in all, and
    // returns the offset of the first row not indexed. Unless atEnd, a row that reaches the
    // end of the text is left for a later call with more text.
    qsizetype index(const char* text, qsizetype from, qsizetype size, bool atEnd, int maxRows);
    void forgetRows();

    struct Prepared;
    static std::unique_ptr<Prepared>& prepared();

    qsizetype m_maxTextBytes;
    qint64 m_firstReadBytes;
    QFile m_file;
    QByteArray m_raw;             // the bytes read
    QByteArrayView m_text;        // the text read, as UTF-8: within m_raw, or m_decoded
    QByteArray m_decoded;         // the text re-encoded as UTF-8 when it was not UTF-8
    QByteArray m_unquoted;        // texts of cells with doubled quotes or text after a quote
    std::vector<Range> m_cells;
    std::vector<std::uint32_t> m_rowStarts; // index of each row's first cell, plus the end
};
