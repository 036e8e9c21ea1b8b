#include "import/stagingcopy.h"

#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString shown(const QString& path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}
} // namespace

void copyForStaging(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    if (!from.exists())
        throw FileError(QStringLiteral("找不到文件%1").arg(shown(source)));
    if (!from.isFile())
        throw FileError(QStringLiteral("%1不是普通文件").arg(shown(source)));
    QFile::remove(target); // an older copy; QFile::copy does not overwrite
    QFile file(source);
    // QFile::copy writes a temporary file beside the target and renames it into place, so
    // a failed copy leaves no half-written staging file.
    if (!file.copy(target))
        throw FileError(QStringLiteral("无法复制%1到%2：%3").arg(shown(source), shown(target), file.errorString()));
}
