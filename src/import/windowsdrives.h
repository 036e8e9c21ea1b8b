#pragma once

#include "import/stagedrives.h"

#include <QStringList>
#include <functional>

// Drives as a machine with drive letters has them. A file lies on the drive named by the
// first three characters of its path ("D:\"); drive D's root is "D:\". A root is available
// for staging when listing it yields a name.
class WindowsDrives : public StageDrives {
public:
    // The names a root lists, folders included, hidden and system entries left out; empty
    // when the root lists nothing or cannot be listed (a drive that is missing or not ready).
    using Listing = std::function<QStringList(const QString& root)>;

    explicit WindowsDrives(Listing listing = listFolder);

    QString rootOfFile(const QString& path) const override;
    QString driveRoot(char letter) const override;
    bool listsAnEntry(const QString& root) const override;

    // The file system's own listing, as Listing describes it.
    static QStringList listFolder(const QString& root);

private:
    Listing m_listing;
};
