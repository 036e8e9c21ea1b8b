/*
 * Answers the staging rules with drive-letter paths, counting a root as in use when the listing,
 * replaceable for tests, yields a name.
 */
#include "import/windowsdrives.h"

#include <QDir>

WindowsDrives::WindowsDrives(Listing listing) : m_listing(std::move(listing)) {}

QString WindowsDrives::rootOfFile(const QString& path) const
{
    // "D:\data\x.csv" gives "D:\".
    return path.left(3);
}

QString WindowsDrives::driveRoot(char letter) const
{
    // 'E' gives "E:\".
    return QLatin1Char(letter) + QStringLiteral(":\\");
}

bool WindowsDrives::listsAnEntry(const QString& root) const
{
    return !m_listing(root).isEmpty();
}

QStringList WindowsDrives::listFolder(const QString& root)
{
    // Without QDir::Hidden and QDir::System the listing leaves those entries out.
    return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}
