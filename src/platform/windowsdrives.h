#pragma once

#include "platform/stagedrives.h"

#include <QStringList>
#include <functional>
#include <memory>

class StagingFolder;

// Drives as a machine with drive letters has them. A file lies on the drive named by the
// first three characters of its path ("D:\"); drive D's root is "D:\". A root is available
// for staging when listing it yields a name and a file can be made there; where none is,
// the private staging folder in the user's temporary location takes the files.
class WindowsDrives : public StageDrives {
public:
    // The names a root lists, folders included, hidden and system entries left out; empty
    // when the root lists nothing or cannot be listed (a drive that is missing or not ready).
    using Listing = std::function<QStringList(const QString& root)>;
    // Whether a file can be made at a root.
    using Probe = std::function<bool(const QString& root)>;

    // folder: the private staging folder; by default one made in the user's temporary
    // location (which removes those of ended runs).
    explicit WindowsDrives(Listing listing = listFolder, Probe probe = makesAFile,
                           std::unique_ptr<StagingFolder> folder = nullptr);
    ~WindowsDrives() override;

    QString rootOfFile(const QString& path) const override;
    QString driveRoot(char letter) const override;
    bool listsAnEntry(const QString& root) const override;
    bool takesFiles(const QString& root) const override;
    QString privateRoot() const override;
    QString missingRootReason() const override;

    // The file system's own listing, as Listing describes it.
    static QStringList listFolder(const QString& root);
    // The file system's own answer, as Probe describes it: a file made at the root and
    // removed again. Asking the rights instead is no answer: the root of C: grants a user the
    // making of folders but not of files, and a write-protected medium refuses whatever the
    // rights say.
    static bool makesAFile(const QString& root);

private:
    Listing m_listing;
    Probe m_probe;
    std::unique_ptr<StagingFolder> m_folder;
};
