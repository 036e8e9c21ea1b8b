#include "platform/stagingfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString FolderPrefix = QStringLiteral("lumaro-stage-");
const QString LockName = QStringLiteral("running.lock");

QString folderParent(const QString& parent)
{
    return parent.isEmpty() ? QDir::tempPath() : parent;
}

// A real folder (not a link to one) that this user owns.
bool isOwnFolder(const QString& path)
{
#ifdef Q_OS_WIN
    // Windows' temporary location lies in the user's own profile, closed to other users.
    const QFileInfo info(path);
    return info.isDir() && !info.isSymbolicLink() && !info.isJunction();
#else
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid();
#endif
}

} // namespace

StagingFolder::StagingFolder(const QString& parent)
{
    const QString where = m_parent = folderParent(parent);
    removeAbandonedStagingFolders(where);
    // QTemporaryDir makes the folder with owner-only rights.
    m_folder = std::make_unique<QTemporaryDir>(where + QLatin1Char('/') + FolderPrefix + QStringLiteral("XXXXXX"));
    if (!m_folder->isValid())
        return;
    // Without its lock the folder still serves; it is then only removed at a normal end.
    m_lock = std::make_unique<QLockFile>(m_folder->filePath(LockName));
    if (!m_lock->tryLock(0))
        m_lock.reset();
}

StagingFolder::~StagingFolder() = default;

QString StagingFolder::error() const
{
    if (!m_folder || m_folder->isValid())
        return {};
    return QStringLiteral("无法在“%1”中建立文件夹：%2")
        .arg(QDir::toNativeSeparators(m_parent), m_folder->errorString());
}

QString StagingFolder::root() const
{
    return m_folder && m_folder->isValid() ? QDir(m_folder->path()).absolutePath() + QLatin1Char('/') : QString();
}

int removeAbandonedStagingFolders(const QString& parent)
{
    int removed = 0;
    const QDir where(parent);
    const QStringList names = where.entryList({FolderPrefix + QLatin1Char('*')},
                                              QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = where.filePath(name);
        if (!isOwnFolder(path) || !QFileInfo::exists(path + QLatin1Char('/') + LockName))
            continue;
        // The running program holds its lock file open and locked, so the lock can be
        // taken only once that program has ended; the system releases the lock of a
        // killed one. A lock is never judged stale by its age alone: a long run's is old.
        QLockFile lock(path + QLatin1Char('/') + LockName);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        QDir folder(path);
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (entry.fileName() == LockName)
                continue;
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        lock.unlock(); // removes the lock file
        if (where.rmdir(name))
            ++removed;
    }
    return removed;
}
