#include "import/stagedrives.h"

#include "import/windowsdrives.h"
#include "platform/errors.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class MachineDrives : public StageDrives {
public:
    MachineDrives() : m_folder(QDir::tempPath() + QStringLiteral("/lumaro-stage-XXXXXX"))
    {
        // QTemporaryDir creates the folder with owner-only rights.
        if (m_folder.isValid())
            m_root = QDir(m_folder.path()).absolutePath() + QLatin1Char('/');
    }
    QString rootOfFile(const QString&) const override { return m_root; }
    QString driveRoot(char) const override { return m_root; }
    bool listsAnEntry(const QString& root) const override { return !m_root.isEmpty() && root == m_root; }

private:
    QTemporaryDir m_folder;
    QString m_root;
};

} // namespace

std::unique_ptr<StageDrives> makeMachineDrives()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsDrives>();
#else
    return std::make_unique<MachineDrives>();
#endif
}
