#include "platform/filecopy.h"

#include "platform/errors.h"
#include "platform/openfailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(path), reason);
}

// The reason a target is refused: it stands and is no regular file.
QString notRegularText(const QString& path)
{
    return QStringLiteral("“%1”不是普通文件，不能替换").arg(QDir::toNativeSeparators(path));
}

// Writes a file beside its final name and renames it into place on commit; an abandoned
// write removes the file beside it. Unbuffered, so every write reaches the system at once
// and a failure comes with the system's reason ("No space left on device"): a buffered
// tail would fail only at the closing flush, whose reason Qt does not keep.
class ReplacingWriter {
public:
    explicit ReplacingWriter(const QString& target) : m_file(target)
    {
        requireReplaceable(target);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw FileError(failure(target, m_file.errorString()));
    }

    void write(const char* data, qint64 size)
    {
        // A write that fills the disk stores what fits and reports no error; the next one
        // fails with the reason.
        while (size > 0) {
            const qint64 written = m_file.write(data, size);
            if (written <= 0)
                throw FileError(failure(m_file.fileName(), m_file.errorString()));
            data += written;
            size -= written;
        }
    }

    void commit()
    {
        if (!m_file.commit())
            throw FileError(failure(m_file.fileName(), m_file.errorString()));
    }

private:
    QSaveFile m_file;
};

} // namespace

#ifdef Q_OS_WIN
namespace {

// The volume's serial number and the file's index on it name a file on Windows, as device
// and inode do elsewhere (stat() there gives no inode, every file would look alike).
// Links are followed: CreateFileW opens what they point to.
bool fileIdentity(const QString& path, BY_HANDLE_FILE_INFORMATION& info)
{
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known;
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return fileIdentity(a, first) && fileIdentity(b, second)
        && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh
        && first.nFileIndexLow == second.nFileIndexLow;
}
#else
bool isSameFile(const QString& a, const QString& b)
{
    // Device and inode, so hard links and symbolic links count as the same file.
    struct stat first{}, second{};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}
#endif

void requireReplaceable(const QString& target)
{
    // A pipe, a device, a folder or a link to one would become a plain file by the rename
    // (run as root, a link to /dev/null would replace the system's /dev/null); a link to
    // nothing would be followed and a file made wherever it points.
    const QFileInfo info(target);
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        throw FileError(notRegularText(target));
}

void copyFileReplacing(const QString& source, const QString& target)
{
    if (isSameFile(source, target))
        return;

    // Only a plain file is copied: opening a pipe waits for a writer, reading a device may
    // never end, and either would hang the window.
    const QFileInfo from(source);
    if (!from.exists())
        throw FileError(openFailureText(source));
    if (!from.isFile())
        throw FileError(QStringLiteral("“%1”不是普通文件").arg(QDir::toNativeSeparators(source)));

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(failure(source, in.errorString()));

    ReplacingWriter out(target);
    constexpr qint64 Chunk = 1 << 20; // bytes
    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), Chunk);
        if (got < 0)
            throw FileError(failure(source, in.errorString()));
        if (got == 0)
            break;
        out.write(buffer.constData(), got);
    }
    out.commit();
}

void stageFile(const QString& source, const QString& target)
{
#ifdef Q_OS_UNIX
    const QFileInfo from(source);
    if (from.isFile() && !isSameFile(source, target)) {
        // A link put beside the target and renamed over it: the target is replaced whole.
        const QString beside = target + QStringLiteral(".link");
        QFile::remove(beside);
        if (QFile::link(from.absoluteFilePath(), beside)) {
            if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(target).constData()) == 0)
                return;
            QFile::remove(beside);
        }
    }
#endif
    copyFileReplacing(source, target);
}

void writeFileReplacing(const QString& target, QByteArrayView bytes)
{
    ReplacingWriter out(target);
    out.write(bytes.data(), bytes.size());
    out.commit();
}
