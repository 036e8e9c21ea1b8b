#include "app/mainwindow.h"
#include "export/exportnames.h"
#include "export/replacequestion.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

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
void MainWindow::saveCopy()
{
    try {
        const QString proposed = proposedCopyName(state.OpenedFile);
        copyDialog.CancelError = true;
        copyDialog.FileName = proposed;
        copyDialog.Filter = QStringLiteral(".csv");
        copyDialog.ShowSave();
        pickStageDriveD();

        const QString chosen = copyDialog.FileName;
        const QString target = copyTargetName(chosen, copyDialog.Filter);
        // Kept on purpose: a name that exists as it stands (a file picked in the list) gets
        // no copy, as this command has always done. The user is told, so that no one takes
        // the copy for made.
        if (plainFileExists(chosen)) {
            MessageBox::show(this, copyNotMadeText(chosen));
            return;
        }
        // The name with ".csv" added may stand for another file: "/d/run" typed beside
        // "/d/run.csv", the proposed "/d/run" of "/d/run.csv.bak", or the copy made of this
        // ".vexo" before, which a re-export after F5 brings up to date.
        if (!mayReplace(this, target, state.OpenedFile))
            return;
        copyFileReplacing(state.OpenedFile, target);
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(this, saveFailedText(error.reason()));
    }
}
