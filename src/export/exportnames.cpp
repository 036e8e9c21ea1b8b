#include "export/exportnames.h"

#include "import/recordingformat.h"

QString proposedPictureName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString proposedCopyName(const QString& openedFile, const QString& dz)
{
    const int vexoAt = markerPosition(openedFile, u".vexo");
    return vexoAt != 0 ? openedFile.left(vexoAt - 1) : dz;
}

bool isRecordingPath(const QString& path)
{
    return markerPosition(path, u".csv") != 0 || markerPosition(path, u".vexo") != 0;
}

QString saveFailedText(const QString& reason)
{
    return QStringLiteral("保存失败：") + reason;
}
