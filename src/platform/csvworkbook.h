#pragma once

#include "platform/csvcellindex.h"
#include "platform/csvpiecereader.h"
#include "platform/csvsizes.h"
#include "platform/textencoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A comma-separated file read as a sheet of text cells, in place of a spreadsheet engine.
//
// Open reads the file once, from its start up to a given row, in pieces (CsvPieceReader),
// and finds its cells (CsvCellIndex: RFC 4180 quoting, LF, CRLF and CR line ends). A file
// with a UTF-16 byte-order mark (either byte order) is UTF-16; otherwise a UTF-8 byte-order
// mark is dropped, and the rows read are UTF-8 when their bytes read as UTF-8 (readsAsUtf8:
// valid, or with a few broken sequences, which read as replacement characters) and GB18030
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

    explicit CsvWorkbook(qsizetype maxTextBytes = DefaultMaxTextBytes, qint64 firstReadBytes = DefaultFirstReadBytes);
    CsvWorkbook(const CsvWorkbook&) = delete;
    CsvWorkbook& operator=(const CsvWorkbook&) = delete;
    ~CsvWorkbook() { Close(); }

    static constexpr int AllRows = AllCsvRows;

    // The memory that reading a usual recording (99,999 rows of up to 60 bytes) takes,
    // touched ahead: a workbook that adopts it before its first Open then finds its buffers
    // in place instead of fresh pages, which cost more than the reading itself.
    struct PreparedMemory {
        QByteArray fileBuffer;
        CsvCellIndex::Buffers cells;
    };
    static PreparedMemory prepareMemory();
    void adoptMemory(PreparedMemory&& memory);

    // Reads pathWithoutExtension + ".csv", rows 1 to maxRows at most; the rest of the file is
    // never read. Throws FileError for a missing, unreadable or non-regular file, and for one
    // whose rows to read take more than the most text.
    void Open(const QString& pathWithoutExtension, int maxRows = AllRows);
    // The same for a file of any name. With stopAtBytes, reading stops once that much of the
    // file has been read, keeping the rows complete by then (stoppedShort): a row of hundreds of
    // megabytes is then neither read nor refused.
    void OpenFile(const QString& path, int maxRows = AllRows, qint64 stopAtBytes = 0);
    bool stoppedShort() const { return m_reader.stoppedShort(); }
    void Close();

    int rowCount() const { return m_index.rowCount(); }
    // The encoding the rows read were found in.
    TextEncoding encoding() const { return m_encoding; }
    // The file ended inside its last row read, without a line end after it: a row that a
    // program still writing the file may not have finished.
    bool endsInsideRow() const { return !m_text.isEmpty() && m_text.back() != '\n' && m_text.back() != '\r'; }
    // row counts from 1, column from 0 (A); empty outside the table.
    QString cell(int row, int column) const;
    // The cells a row holds; 0 outside the table.
    int cellCount(int row) const { return m_index.cellCount(row); }
    // The same text as UTF-8 (with the broken sequences of a UTF-8 file as they stand, which
    // decoding turns into replacement characters), valid until Close or the next Open.
    QByteArrayView cellUtf8(int row, int column) const { return m_index.cell(m_text, row, column); }
    // Every cell of the row is empty: a blank line, or separators alone. False outside the table.
    bool isBlankRow(int row) const { return m_index.isBlankRow(row); }
    // The line of the file that a blank row is, from 1 (line breaks inside quotes make a row
    // of several lines, so rows and lines may differ); 0 for a row that is not blank.
    int lineOfBlankRow(int row) const { return m_index.lineOfBlankRow(m_text, row); }

private:
    // Settles the text of the rows read: UTF-16 and UTF-8 as read, GB18030 decoded and its
    // rows found again in the decoded text.
    void settleEncoding(int maxRows);

    CsvPieceReader m_reader;
    CsvCellIndex m_index;
    QByteArrayView m_text;  // the text of the rows, as UTF-8: the reader's, or m_decoded
    QByteArray m_decoded;   // the text re-encoded as UTF-8 when it was GB18030
    TextEncoding m_encoding = TextEncoding::Utf8;
};
