#include "app/form1.h"
#include "export/exportnames.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QDir>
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
// added, so that a controller file opens in a spreadsheet program.
void Form1::Command4_Click()
{
    try {
        // After a refused open the path names the refused file, not the recording on the
        // chart; copying it would put a non-recording under the recording's name.
        if (!isRecordingPath(state.OpenedFile))
            throw FileError(QStringLiteral("当前文件不是记录文件：%1").arg(QDir::toNativeSeparators(state.OpenedFile)));

        const QString proposed = proposedCopyName(state.OpenedFile);
        CommonDialog3.CancelError = true;
        CommonDialog3.FileName = proposed;
        CommonDialog3.Filter = QStringLiteral(".csv");
        CommonDialog3.ShowSave();
        PickStageDriveD();

        const QString chosen = CommonDialog3.FileName;
        const QString target = chosen + CommonDialog3.Filter;
        // Kept as the original behaves: picking an existing file copies nothing. The user
        // is told, so that no one takes the copy for made.
        if (plainFileExists(chosen)) {
            MessageBox::show(this, copyNotMadeText(chosen));
            return;
        }
        // The proposed name is cut from the opened path at its first marker, which may
        // stand inside a name: "/d/run.csv.bak" proposes "/d/run", whose copy would replace
        // the unrelated "/d/run.csv". Accepting it replaces no file but the opened one; a
        // name the user types is taken as typed.
        if (chosen == proposed && QFileInfo::exists(target) && !isSameFile(target, state.OpenedFile)) {
            MessageBox::show(this, copyNotMadeText(target));
            return;
        }
        copyFileReplacing(state.OpenedFile, target);
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(this, saveFailedText(error.reason()));
    }
}
