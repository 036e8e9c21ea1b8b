#include "export/exportnames.h"

#include "model/recordingformat.h"

#include <QDir>
#include <QFileInfo>

QString proposedPictureName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString proposedCopyName(const QString& openedFile)
{
    // Not workbookPath: a file whose name holds a marker before its end is read through a staging
    // copy, and the private staging folder is no place to save into.
    const int vexoAt = markerPosition(openedFile, u".vexo");
    if (vexoAt != 0)
        return openedFile.left(vexoAt - 1);
    const int csvAt = markerPosition(openedFile, u".csv");
    return csvAt != 0 ? openedFile.left(csvAt - 1) : openedFile;
}

QString copyTargetName(const QString& chosen, const QString& suffix)
{
    // A name that is the suffix alone (".csv") is no name with the suffix.
    if (chosen.endsWith(suffix, Qt::CaseInsensitive) && QFileInfo(chosen).fileName().size() > suffix.size())
        return chosen;
    return chosen + suffix;
}

QString saveFailedText(const QString& reason)
{
    return QStringLiteral("保存失败：") + reason;
}

QString copyNotMadeText(const QString& existing)
{
    return QStringLiteral("文件“%1”已存在，未复制。").arg(QDir::toNativeSeparators(existing));
}

QString replaceQuestionText(const QString& existing)
{
    return QStringLiteral("文件“%1”已存在，要替换吗？").arg(QDir::toNativeSeparators(existing));
}

QString pictureOverRecordingText(const QString& recording)
{
    return QStringLiteral("图片不能替换正在显示的记录文件“%1”").arg(QDir::toNativeSeparators(recording));
}
