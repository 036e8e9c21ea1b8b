#include "export/exportnames.h"

QString proposedPictureName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString proposedCopyName(const QString& openedFile, const QString& dz)
{
    const qsizetype vexo = openedFile.indexOf(QLatin1String(".vexo"));
    return vexo >= 0 ? openedFile.left(vexo) : dz;
}

bool isRecordingPath(const QString& path)
{
    return path.contains(QLatin1String(".csv")) || path.contains(QLatin1String(".vexo"));
}

QString saveFailedText(const QString& reason)
{
    return QStringLiteral("保存失败：") + reason;
}
