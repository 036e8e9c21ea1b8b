#pragma once

#include <QString>
#include <memory>

class QLockFile;
class QTemporaryDir;

// The private folder that holds the staging copy and the temporary picture: made in the
// system's temporary location with owner-only rights, and removed with the object. A lock
// file inside it, held for the object's life, tells a later start whether the program
// that made the folder still runs, so a folder that a killed program left behind is
// removed at the next start.
class StagingFolder {
public:
    // Removes what earlier, ended runs left in parent (the system's temporary location
    // when empty), then makes this run's folder there.
    explicit StagingFolder(const QString& parent = {});
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // The folder's path ending in "/"; empty when no folder could be made.
    QString root() const;
    // Why no folder could be made, in the system's words; empty when it was.
    QString error() const;

private:
    QString m_parent; // where the folder is made
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_lock; // released before the folder goes
};

// Removes from parent this user's staging folders whose lock file can be taken: the
// program that held it has ended, however it ended. A folder whose lock is held (a running
// program's), that has no lock file yet (one being made), that belongs to another user,
// or that is a symbolic link is left alone. Returns the number of folders removed.
int removeAbandonedStagingFolders(const QString& parent);
