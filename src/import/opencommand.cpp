#include "import/recordingloader.h"

#include "model/chartstate.h"
#include "model/recordingformat.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/stagedrives.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QWidget>

namespace {

// Whether the loader's path, the chosen path cut before its first ".csv" with ".csv" added
// again, names the chosen file itself: only when that ".csv" ends the path, and is written
// so where names keep their case. "/d/run.csv.bak" would be read as "/d/run.csv",
// "/d/old.csv.d/rec.csv" as "/d/old.csv", "/d/RUN.CSV" as "/d/RUN.csv".
bool readsInPlace(const QString& path, int csvAt)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity NameCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity NameCase = Qt::CaseSensitive;
#endif
    return csvAt != 0 && csvAt - 1 == path.size() - 4 && path.endsWith(QLatin1String(".csv"), NameCase);
}

} // namespace

// Opens a recording chosen in the open dialog. Cancel ends the command without a word.
void RecordingLoader::openFromDialog()
{
    try {
        openDialog.CancelError = true;
        openDialog.ShowOpen();
    } catch (const CancelError&) {
        return;
    }
    openRecording(openDialog.FileName, HandedBy::OpenDialog);
}

// The file kind is told by its name (".csv" or ".vexo", in any case), and for a file handed
// over by the command line, the desktop or a drop also by its first cell, as the desktop
// tells it: the desktop offers Lumaro a file whose first cell is a recording's whatever its
// name. A ".csv" file is read where it lies; every other recording through a staging copy
// "TTT.csv" (on Linux a link to the file, see stageFile): a ".vexo" file, a file whose first
// ".csv" stands before the end of its path or is written in capitals, which read in place
// would show another file, and a recording known by its first cell. A path holding both
// markers is read once, through the staging copy of the chosen file.
// On Windows the path is taken with the system's separators ("D:\logs\a.vexo", where Qt's
// dialogs give "D:/logs/a.vexo"): the drive rules read its first three characters.
// A refused name changes nothing: the chart, the caption and "另存Excel" go on showing and
// saving the recording they showed (setting OpenedFile to the refused name would make the
// save copy a file that is no recording under the recording's name).
void RecordingLoader::openRecording(const QString& path, HandedBy handedBy)
{
    const QString chosen = QDir::toNativeSeparators(path);
    const int csvAt = markerPosition(chosen, u".csv");
    const int vexoAt = markerPosition(chosen, u".vexo");
    const bool named = csvAt != 0 || vexoAt != 0;
    // The file on the chart read again (F5, a followed file rewritten) is judged by its header
    // in loadRecords, which empties the window when it is no recording any more: refused here,
    // the old curves would stay under a file that no longer holds them.
    const bool reload = chosen == m_state.OpenedFile;
    if (!named && (handedBy == HandedBy::OpenDialog || (!reload && !startsAsRecording(path)))) {
        MessageBox::show(&m_window, WrongFormatText);
        return;
    }

    m_state.OpenedFile = chosen;
    try {
        m_window.setWindowTitle(captionFor(m_state.OpenedFile));
        if (readsInPlace(m_state.OpenedFile, csvAt)) {
            m_state.workbookPath = m_state.OpenedFile.left(csvAt - 1);
        } else {
            m_state.StageRoot = m_drives.rootOfFile(m_state.OpenedFile);
            if (m_state.StageRoot == QLatin1String("C:\\"))
                pickStageRoot('D');
            else
                pickStageRoot(0);
            // Only when not even the private folder could be made; the copy, and the load
            // after it, never use the current folder, where another user could plant or
            // read the file.
            if (m_state.StageRoot.isEmpty())
                throw FileError(noStagingFolderText(m_drives.missingRootReason()));
            stageFile(m_state.OpenedFile, m_state.StageRoot + StagingFileName);
            m_state.workbookPath = m_state.StageRoot + QStringLiteral("TTT");
        }
        loadRecords();
    } catch (const FileError& error) {
        // Whichever step failed, the window shows no recording: the chart stays cleared, the
        // caption names no file, and nothing of the file before can be saved.
        clearRecording();
        MessageBox::show(&m_window, ReadFailedText + error.reason());
    }
}
