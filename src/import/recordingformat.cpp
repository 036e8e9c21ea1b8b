/*
 * Recognises a recording's header cell and finds a marker's 1-based position.
 */
#include "import/recordingformat.h"

bool isRecordingHeader(QByteArrayView a1Utf8)
{
    return a1Utf8 == QByteArrayView("VEXO  TIME") || a1Utf8 == QByteArrayView("MCGS_Time");
}

int markerPosition(const QString& path, QStringView marker)
{
    // indexOf gives -1 when the marker is absent, so the result is 0 then, and 1 for a match at
    // the start.
    return int(path.indexOf(marker, 0, Qt::CaseSensitive) + 1);
}
