#include "app/form1.h"
#include "app/textlabel.h"
#include "import/recordingformat.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

void Form1::Command1_Click()
{
    try {
        CommonDialog1.CancelError = true;
        CommonDialog1.ShowOpen();
    } catch (const CancelError&) {
        return; // Cancel in the dialog ends the command without a word.
    }
    openRecording(CommonDialog1.FileName);
}

// Opens a recording: ".csv" files are read where they lie, ".vexo" files through a
// staging copy "TTT.csv". The file kind is told by its name alone.
void Form1::openRecording(const QString& path)
{
    try {
        state.OpenedFile = path;
        const int csvAt = markerPosition(state.OpenedFile, u".csv");
        const int vexoAt = markerPosition(state.OpenedFile, u".vexo");

        if (csvAt == 0 && vexoAt == 0)
            MessageBox::show(this, WrongFormatText);

        const auto stage = [this] {
            state.StageRoot = drives().rootOfFile(state.OpenedFile);
            if (state.StageRoot == QLatin1String("C:\\"))
                PickStageDriveD();
            // Without a staging folder the copy, and the load after it, would use the
            // current folder, where another user could plant or read the file.
            if (state.StageRoot.isEmpty())
                throw FileError(NoStagingFolderText);
            copyFileReplacing(state.OpenedFile, state.StageRoot + StagingFileName);
        };
        if (vexoAt != 0)
            stage();
        // A path holding both markers is loaded twice, as a ".csv" file and then from its
        // staging copy.
        if (csvAt != 0) {
            state.DZ = state.OpenedFile.left(csvAt - 1);
            setWindowTitle(CaptionPrefix + state.OpenedFile);
            LoadRecords();
        }
        if (vexoAt != 0) {
            // A completed load above has deleted the staging copy and emptied StageRoot;
            // staging again reads the chosen file, where "TTT" alone would name a file in
            // whatever the current folder is.
            if (state.StageRoot.isEmpty())
                stage();
            state.DZ = state.StageRoot + QStringLiteral("TTT");
            setWindowTitle(CaptionPrefix + state.OpenedFile);
            LoadRecords();
        }
    } catch (const FileError& error) {
        Label15->hide();
        MessageBox::show(this, ReadFailedText + error.reason());
    }
}
