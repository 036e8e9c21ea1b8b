#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

// A comma-separated file read as a sheet of text cells, in place of a spreadsheet engine.
//
// Open reads the whole file once: RFC 4180 quoting (doubled quotes, separators and line
// breaks inside quotes), LF, CRLF and CR line ends, a UTF-8 byte-order mark dropped, UTF-8
// when the bytes are valid UTF-8 and GB18030 otherwise. Cells keep their text exactly as
// written. A row with fewer cells has empty cells beyond its end; a blank line is a row
// whose first cell is empty; a quote left open at the end takes the rest of the file.
//
// The file is read once into a buffer and the cells are kept as byte ranges into it, so a
// large recording costs little more than its own size. The buffers are reused from one Open
// to the next: fresh memory is what a large load pays for most.
class CsvWorkbook {
public:
    CsvWorkbook() = default;
    CsvWorkbook(const CsvWorkbook&) = delete;
    CsvWorkbook& operator=(const CsvWorkbook&) = delete;
    ~CsvWorkbook() { Close(); }

    // Reads pathWithoutExtension + ".csv". Throws FileError for a missing, unreadable or
    // non-regular file.
    void Open(const QString& pathWithoutExtension);
    void Close();

    int rowCount() const { return int(m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1); }
    // row counts from 1, column from 0 (A); empty outside the table.
    QString cell(int row, int column) const;
    // The same text as UTF-8, valid until Close or the next Open.
    QByteArrayView cellUtf8(int row, int column) const;

private:
    // A cell's bytes: an offset and a length into the file text, or into m_unquoted when
    // the top bit of the length is set (cells whose quotes had to be taken out).
    struct Range {
        std::uint32_t begin;
        std::uint32_t length;
    };
    static constexpr std::uint32_t InUnquoted = 0x80000000u;

    void index(const char* text, qsizetype size);

    QFile m_file;
    QByteArray m_raw;             // the file's bytes
    QByteArrayView m_text;        // the file's text as UTF-8: within m_raw, or m_decoded
    QByteArray m_decoded;         // the file re-encoded as UTF-8 when it was not UTF-8
    QByteArray m_unquoted;        // texts of cells with doubled quotes or text after a quote
    std::vector<Range> m_cells;
    std::vector<std::uint32_t> m_rowStarts; // index of each row's first cell, plus the end
};
