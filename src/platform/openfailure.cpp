#include "platform/openfailure.h"

#include <QDir>
#include <QFile>

QString openFailureText(const QString& path)
{
    // The system says why when asked to open the path; QFileInfo only says that it cannot.
    QFile probe(path);
    const QString reason = probe.open(QIODevice::ReadOnly) ? QStringLiteral("文件刚刚出现") : probe.errorString();
    return QStringLiteral("无法打开“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}
