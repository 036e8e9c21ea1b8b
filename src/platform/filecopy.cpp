#include "platform/filecopy.h"

#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

bool isSameFile(const QString& a, const QString& b)
{
    // Device and inode, so hard links and symbolic links count as the same file.
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void copyFileReplacing(const QString& source, const QString& target)
{
    if (isSameFile(source, target))
        return;

    // Only a plain file is copied: opening a pipe waits for a writer, reading a device may
    // never end, and either would hang the window.
    const QFileInfo from(source);
    if (!from.exists())
        throw FileError(QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(source)));
    if (!from.isFile())
        throw FileError(QStringLiteral("“%1”不是普通文件").arg(QDir::toNativeSeparators(source)));

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(source), in.errorString()));

    // QSaveFile writes a temporary file in the target's folder and renames it over the
    // target on commit; an abandoned write removes the temporary file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(target), out.errorString()));

    constexpr qint64 Chunk = 1 << 20; // bytes
    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), Chunk);
        if (got < 0)
            throw FileError(QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(source), in.errorString()));
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got)
            throw FileError(QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(target), out.errorString()));
    }
    if (!out.commit())
        throw FileError(QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(target), out.errorString()));
}
