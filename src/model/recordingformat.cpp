#include "model/recordingformat.h"

#include "platform/csvworkbook.h"
#include "platform/errors.h"

bool isRecordingHeader(QByteArrayView a1Utf8)
{
    return a1Utf8 == QByteArrayView("VEXO  TIME") || a1Utf8 == QByteArrayView("MCGS_Time");
}

namespace {

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

int markerPosition(const QString& path, QStringView marker)
{
    // Qt's case-insensitive search folds beyond ASCII ("ſ" as "s", "K" for the Kelvin sign),
    // which no file system of the panels does.
    const qsizetype last = path.size() - marker.size();
    for (qsizetype at = 0; at <= last; ++at) {
        qsizetype i = 0;
        while (i < marker.size() && asciiLower(path[at + i].unicode()) == asciiLower(marker[i].unicode()))
            ++i;
        if (i == marker.size())
            return int(at + 1);
    }
    return 0;
}

bool startsAsRecording(const QString& path)
{
    // The first row only: a small first read, and a bound for a file of no line ends.
    constexpr qint64 MostBytes = qint64(64) << 20;
    CsvWorkbook book(MostBytes, 4096);
    try {
        book.OpenFile(path, 1, MostBytes);
    } catch (const FileError&) {
        return false;
    }
    return isRecordingHeader(book.cellUtf8(1, 0));
}

namespace {
const QString CaptionPrefix = QStringLiteral("Lumaro      "); // the program name and six spaces
}

// A window title reads "[*]" as the place of its modified marker and shows "[*][*]" as
// "[*]", so the path's own "[*]" is written doubled.
QString captionFor(const QString& path)
{
    return CaptionPrefix + QString(path).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
