#include "model/recordingformat.h"

bool isRecordingHeader(QByteArrayView a1Utf8)
{
    return a1Utf8 == QByteArrayView("VEXO  TIME") || a1Utf8 == QByteArrayView("MCGS_Time");
}

int markerPosition(const QString& path, QStringView marker)
{
    return int(path.indexOf(marker, 0, Qt::CaseSensitive) + 1);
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

