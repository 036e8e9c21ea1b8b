#include "app/form1.h"
#include "app/picturebox.h"
#include "chart/ruleroverlay.h"
#include "export/exportnames.h"
#include "export/replacequestion.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"
#include "platform/screencapture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

// The capture copies at most this many pixel rows from the top of the screen.
constexpr int CaptureRows = 886;

// Removes the temporary picture however the command ends.
struct RemovedAtExit {
    QString path;
    ~RemovedAtExit() { QFile::remove(path); }
};

} // namespace

// Saves a picture of the screen's top-left region, where the chart stands, as a BMP file:
// the screen is copied into Picture2's image before the dialog is shown, written to a
// temporary file in the staging folder, and that file is copied to the chosen name.
void Form1::Command9_Click()
{
    try {
        PickStageDriveD();
        // The temporary picture belongs in the private staging folder only, never in the
        // current folder, where another user could plant or read it.
        if (state.StageRoot.isEmpty())
            throw FileError(noStagingFolderText(drives().missingRootReason()));
        const RemovedAtExit temporary{state.StageRoot + QStringLiteral("VEXO_QUXIAN") + QStringLiteral(".BMP")};

        if (Picture2Image.size() != Picture2->size()) {
            Picture2Image = QImage(Picture2->size(), QImage::Format_RGB32);
            Picture2Image.fill(Picture2->palette().color(QPalette::Window));
        }
        {
            const RulerOverlay::Hidden noRuler(ruler()); // the ruler is no part of the chart's picture
            captureScreenTopLeft(Picture2Image, CaptureRows, *this);
        }
        // An RGB image without alpha is written with 24 bits per pixel. It is encoded in
        // memory and written by the file layer, which gives the system's reason when the
        // write fails; the image writer gives none.
        QByteArray bmp;
        QBuffer encoded(&bmp);
        if (!encoded.open(QIODevice::WriteOnly) || !Picture2Image.save(&encoded, "BMP"))
            throw FileError(QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(temporary.path)));
        writeFileReplacing(temporary.path, bmp);

        CommonDialog2.CancelError = true;
        CommonDialog2.FileName = proposedPictureName(QDateTime::currentDateTime());
        CommonDialog2.Filter = QStringLiteral("*.BMP|*.BMP");
        CommonDialog2.ShowSave();
        const QString target = CommonDialog2.FileName;
        if (isSameFile(target, state.OpenedFile))
            throw FileError(pictureOverRecordingText(target));
        if (!mayReplace(this, target, state.OpenedFile))
            return;
        copyFileReplacing(temporary.path, target);
        state.StageRoot.clear();
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(this, saveFailedText(error.reason()));
    }
}
