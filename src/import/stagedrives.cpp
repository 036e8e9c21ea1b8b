/*
 * Chooses how the machine's drives look to the staging rules: real drive letters on Windows, and
 * elsewhere one staging folder that stands for every drive root.
 */
#include "import/stagedrives.h"

#include "import/windowsdrives.h"
#include "platform/stagingfolder.h"

namespace {

class MachineDrives : public StageDrives {
public:
    // m_folder is declared before m_root, so it is built first and its root can be read here.
    MachineDrives() : m_root(m_folder.root()) {}
    QString rootOfFile(const QString&) const override { return m_root; }
    QString driveRoot(char) const override { return m_root; }
    // An empty root means the folder could not be made; then no root lists or takes files, and
    // missingRootReason gives the folder's error.
    bool listsAnEntry(const QString& root) const override { return !m_root.isEmpty() && root == m_root; }
    bool takesFiles(const QString& root) const override { return !m_root.isEmpty() && root == m_root; }
    QString privateRoot() const override { return m_root; }
    QString missingRootReason() const override { return m_folder.error(); }

private:
    StagingFolder m_folder;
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
