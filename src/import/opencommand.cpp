#include "app/form1.h"
#include "model/recordingformat.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QDir>

namespace {

// Whether the loader's path, the chosen path cut before its first ".csv", names the chosen
// file itself: only when that ".csv" ends the path. "/d/run.csv.bak" would be read as
// "/d/run.csv", "/d/old.csv.d/rec.csv" as "/d/old.csv".
bool readsInPlace(const QString& path, int csvAt)
{
    return csvAt != 0 && csvAt - 1 == path.size() - 4;
}

} // namespace

// Opens a recording chosen in the open dialog. Cancel ends the command without a word.
void Form1::Command1_Click()
{
    try {
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowOpen();
    } catch (const CancelError&) {
        return;
    }
    openRecording(CommonDialog1.FileName);
}

// The file kind is told by its name alone. A ".csv" file is read where it lies; every other
// recording through a staging copy "TTT.csv" (on Linux a link to the file, see stageFile): a ".vexo" file, and a file whose first ".csv"
// stands before the end of its path, which read in place would show another file. A path
// holding both markers is read once, through the staging copy of the chosen file.
// On Windows the path is taken with the system's separators ("D:\logs\a.vexo", where Qt's
// dialogs give "D:/logs/a.vexo"): the drive rules read its first three characters.
// A refused name changes nothing: the chart, the caption and "另存Excel" go on showing and
// saving the recording they showed (setting OpenedFile to the refused name would make the
// save copy a file that is no recording under the recording's name).
void Form1::openRecording(const QString& path)
{
    const QString chosen = QDir::toNativeSeparators(path);
    const int csvAt = markerPosition(chosen, u".csv");
    const int vexoAt = markerPosition(chosen, u".vexo");
    if (csvAt == 0 && vexoAt == 0) {
        MessageBox::show(this, WrongFormatText);
        return;
    }

    state.OpenedFile = chosen;
    try {
        setWindowTitle(captionFor(state.OpenedFile));
        if (readsInPlace(state.OpenedFile, csvAt)) {
            state.DZ = state.OpenedFile.left(csvAt - 1);
        } else {
            state.StageRoot = drives().rootOfFile(state.OpenedFile);
            if (state.StageRoot == QLatin1String("C:\\"))
                PickStageDriveD();
            else
                pickStageRoot(0);
            // Only when not even the private folder could be made; the copy, and the load
            // after it, never use the current folder, where another user could plant or
            // read the file.
            if (state.StageRoot.isEmpty())
                throw FileError(noStagingFolderText(drives().missingRootReason()));
            stageFile(state.OpenedFile, state.StageRoot + StagingFileName);
            state.DZ = state.StageRoot + QStringLiteral("TTT");
        }
        LoadRecords();
    } catch (const FileError& error) {
        // Whichever step failed, the window shows the chosen file as not loaded: the chart
        // stays cleared under its caption and nothing of the file before can be saved.
        ClearRecording();
        MessageBox::show(this, ReadFailedText + error.reason());
    }
}
