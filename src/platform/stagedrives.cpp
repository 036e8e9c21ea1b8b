#include "platform/stagedrives.h"

#include "platform/stagerootchoice.h"
#include "platform/stagingfolder.h"
#include "platform/windowsdrives.h"

#include <string_view>

namespace {

class MachineDrives : public StageDrives {
public:
    MachineDrives() : m_root(m_folder.root()) {}
    QString rootOfFile(const QString&) const override { return m_root; }
    QString driveRoot(char) const override { return m_root; }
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

// The drive rules, then the private folder: where the rules end on a root that takes no file
// (drive C without a D: to G: in use, a write-protected drive), the temporary file goes to
// the private folder. Keeping that root would fail on the copy, or, on a laptop with only
// drive C, on every save. The drives are searched in the order D to E, E to F, F to G.
QString pickStageRoot(const StageDrives& drives, const QString& current, char firstSearched)
{
    constexpr std::string_view Letters = "DEFG";
    StageRootRequest request{current, {}, drives.privateRoot()};
    if (firstSearched != 0) {
        for (const char letter : Letters.substr(Letters.find(firstSearched)))
            request.searched << drives.driveRoot(letter);
    }
    return chooseStageRoot(request,
                           {[&](const QString& root) { return drives.listsAnEntry(root); },
                            [&](const QString& root) { return drives.takesFiles(root); }});
}
