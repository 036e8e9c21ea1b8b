#include "platform/windowsdrives.h"

#include "platform/stagingfolder.h"

#include <QDir>
#include <QTemporaryFile>

WindowsDrives::WindowsDrives(Listing listing, Probe probe, std::unique_ptr<StagingFolder> folder)
    : m_listing(std::move(listing)), m_probe(std::move(probe)),
      m_folder(folder ? std::move(folder) : std::make_unique<StagingFolder>())
{
}

WindowsDrives::~WindowsDrives() = default;

QString WindowsDrives::rootOfFile(const QString& path) const
{
    return path.left(3);
}

QString WindowsDrives::driveRoot(char letter) const
{
    return QLatin1Char(letter) + QStringLiteral(":\\");
}

bool WindowsDrives::listsAnEntry(const QString& root) const
{
    return !m_listing(root).isEmpty();
}

bool WindowsDrives::takesFiles(const QString& root) const
{
    return m_probe(root);
}

QString WindowsDrives::privateRoot() const
{
    // With the system's separators, as the drive roots have them ("D:\").
    return QDir::toNativeSeparators(m_folder->root());
}

QString WindowsDrives::missingRootReason() const
{
    return m_folder->error();
}

QStringList WindowsDrives::listFolder(const QString& root)
{
    // Without QDir::Hidden and QDir::System the listing leaves those entries out.
    return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

bool WindowsDrives::makesAFile(const QString& root)
{
    // Removed again when the object goes.
    QTemporaryFile probe(root + QStringLiteral("lumaro-probe-XXXXXX.tmp"));
    return probe.open();
}
