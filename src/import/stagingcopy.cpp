/*
 * Checks the source before copying, so a missing or non-plain source throws FileError, naming the
 * quoted native path, before the target is touched.
 */
#include "import/stagingcopy.h"

#include "platform/errors.h"
#include "platform/filecopy.h"

#include <QDir>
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
    copyFileReplacing(source, target);
}
