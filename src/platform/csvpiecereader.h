#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>

class CsvCellIndex;

// Reads a CSV file from its start in pieces and has a cell index find the rows in each piece
// as it comes, so that a reader stops once it has the rows it wants; it can go on later from
// where it stopped, with more rows wanted. The rest of the file is never read.
//
// The text is UTF-8 as the file holds it, a UTF-8 byte-order mark dropped; a file with a
// UTF-16 byte-order mark (either byte order) is decoded piece by piece and kept as UTF-8.
// Which 8-bit encoding the bytes are in is for the reader's owner to decide, from the rows
// it took.
//
// The file is read into a buffer kept from file to file rather than mapped: a mapping of a
// file that another program shortens while it is read ends the process.
class CsvPieceReader {
public:
    // maxTextBytes: the most text the rows read may take, in bytes; firstReadBytes: the size
    // of the first piece (each later piece is as large as all read before it).
    CsvPieceReader(qsizetype maxTextBytes, qint64 firstReadBytes);

    // The file read, whole, into memory touched ahead: its first read then finds the buffer
    // in place.
    static QByteArray prepareBuffer();
    void adoptBuffer(QByteArray&& buffer);

    // Opens the file at path, forgetting any file before. Throws FileError for a missing,
    // non-regular or unopenable file.
    void open(const QString& path);
    // Reads on until the index holds maxRows rows or the file ends. Throws FileError when
    // the file cannot be read or the rows take more than the most text; the reader is then
    // to be cleared. With stopAtBytes, reading stops instead once that much of the file has
    // been read: the rows complete by then stay, and stoppedShort says so.
    void readRows(CsvCellIndex& rows, int maxRows, qint64 stopAtBytes = 0);
    bool stoppedShort() const { return m_stoppedShort; }
    bool atEnd() const { return m_atEnd; }
    // Closes the file; the text read so far stays.
    void closeFile() { m_file.close(); }
    // Closes the file and forgets its text; the buffer keeps its memory unless a file made
    // it unusually large.
    void clear();

    bool isUtf16() const { return m_utf16; }
    bool isUtf16BigEndian() const { return m_utf16 && m_utf16BigEndian; }
    // The text read so far, in which the index found its rows, and how much of it they take.
    QByteArrayView text() const;
    qsizetype indexedBytes() const { return m_indexed; }

    // The error for rows that take more than the most text.
    FileError tooLarge(int maxRows) const;

private:
    // Reads the next piece and returns its text (decoded, for a UTF-16 file).
    QByteArrayView readPiece(int maxRows);

    qsizetype m_maxTextBytes;
    qint64 m_firstReadBytes;
    QString m_path;
    QFile m_file;
    qint64 m_size = 0;             // the file's size when it was opened, in bytes
    QByteArray m_raw;              // the bytes read
    QByteArray m_utf16Text;        // the text of a UTF-16 file, as UTF-8
    QStringDecoder m_fromUtf16;
    qsizetype m_textStart = 0;     // after a byte-order mark, in bytes
    bool m_utf16 = false;
    bool m_utf16BigEndian = false;
    bool m_atEnd = false;
    bool m_stoppedShort = false;
    qint64 m_stopAt = 0; // bytes of the file, 0 for no stop
    qsizetype m_indexed = 0;       // offset in the text of the first row not yet indexed
};
