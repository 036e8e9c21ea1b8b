#include "export/chartexports.h"

#include "export/exportnames.h"
#include "export/replacequestion.h"
#include "model/chartstate.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/stagedrives.h"
#include "widgets/messagebox.h"

#include <QFileInfo>

namespace {

// A plain file of exactly this name: not a folder, not hidden.
bool plainFileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

} // namespace

// Saves a byte-for-byte copy of the opened recording under the chosen name with ".csv"
// added (unless the name ends with it already), so that a controller file opens in a
// spreadsheet program.
void ChartExports::saveCopy()
{
    try {
        const QString proposed = proposedCopyName(m_state.OpenedFile);
        copyDialog.CancelError = true;
        copyDialog.FileName = proposed;
        copyDialog.Filter = QStringLiteral(".csv");
        copyDialog.ShowSave();
        m_state.StageRoot = pickStageRoot(m_drives, m_state.StageRoot, 'D');

        const QString chosen = copyDialog.FileName;
        const QString target = copyTargetName(chosen, copyDialog.Filter);
        // Kept on purpose: a name that exists as it stands (a file picked in the list) gets
        // no copy, as this command has always done. The user is told, so that no one takes
        // the copy for made.
        if (plainFileExists(chosen)) {
            MessageBox::show(&m_window, copyNotMadeText(chosen));
            return;
        }
        // The name with ".csv" added may stand for another file: "/d/run" typed beside
        // "/d/run.csv", the proposed "/d/run" of "/d/run.csv.bak", or the copy made of this
        // ".vexo" before, which a re-export after F5 brings up to date.
        if (!mayReplace(&m_window, target, m_state.OpenedFile))
            return;
        copyFileReplacing(m_state.OpenedFile, target);
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(&m_window, saveFailedText(error.reason()));
    }
}
