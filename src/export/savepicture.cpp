#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "chart/ruleroverlay.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "export/pngfile.h"
#include "export/replacequestion.h"
#include "export/windowpicture.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QProgressBar>

namespace {

// The picture in the named format, encoded in memory: the file layer then writes it and gives
// the system's reason when the write fails, where the image writer gives none. An RGB image
// without alpha is written as BMP with 24 bits per pixel.
QByteArray encoded(const QImage& picture, const char* format, const QString& shownPath)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format))
        throw FileError(QStringLiteral("无法写入 %1").arg(QDir::toNativeSeparators(shownPath)));
    return bytes;
}

// Removes the temporary picture however the command ends.
struct RemovedAtExit {
    QString path;
    ~RemovedAtExit() { QFile::remove(path); }
};

} // namespace

void MainWindow::drawChartPicture(QImage& image)
{
    const RulerOverlay::Hidden noRuler(ruler()); // the ruler is no part of the chart's picture
    // Nor is the progress of a read.
    const bool progressShown = m_scanProgress->isVisible();
    m_scanProgress->hide();
    renderWindowTopLeft(image, *this);
    m_scanProgress->setVisible(progressShown);
}

// Ctrl+C: the chart's picture at the window's size on the clipboard, as PNG for the
// programs that paste a file's bytes and as an image for the others.
void MainWindow::copyChartPicture()
{
    if (!state.chartShown)
        return;
    QImage picture(chartPictureSize(), QImage::Format_RGB32);
    renderChartPicture(picture, chartPicture());
    auto* data = new QMimeData;
    data->setImageData(picture);
    if (const QByteArray png = chartPngFile(picture); !png.isEmpty())
        data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Saves a picture of the window's top-left region, where the chart stands: the window draws
// itself into pictureCanvas's image before the dialog is shown (wherever it stands and whatever
// covers it on the screen), the image is written to a temporary BMP file in the staging
// folder, and that file is copied to the chosen name. A name ending in .png, .jpg or .jpeg
// gets the picture in that format instead.
void MainWindow::savePicture()
{
    try {
        pickStageDriveD();
        // The temporary picture never goes to the current folder, where another user could
        // plant or read it: without even the private folder the save is refused.
        if (state.StageRoot.isEmpty())
            throw FileError(noStagingFolderText(drives().missingRootReason()));
        const RemovedAtExit temporary{state.StageRoot + QStringLiteral("VEXO_QUXIAN") + QStringLiteral(".BMP")};

        if (windowPicture.size() != pictureCanvas->size()) {
            windowPicture = QImage(pictureCanvas->size(), QImage::Format_RGB32);
            windowPicture.fill(pictureCanvas->palette().color(QPalette::Window));
        }
        drawChartPicture(windowPicture);
        writeFileReplacing(temporary.path, encoded(windowPicture, "BMP", temporary.path));

        pictureDialog.CancelError = true;
        // With its suffix, so that the file opens on a double-click.
        pictureDialog.FileName = proposedPictureName(QDateTime::currentDateTime()) + QStringLiteral(".bmp");
        pictureDialog.Filter = QStringLiteral("*.BMP|*.BMP");
        pictureDialog.ShowSave();
        const QString target = pictureDialog.FileName;
        if (isSameFile(target, state.OpenedFile))
            throw FileError(pictureOverRecordingText(target));
        if (!mayReplace(this, target, state.OpenedFile))
            return;
        const char* format = pictureFormatFor(target);
        if (qstrcmp(format, "BMP") == 0)
            copyFileReplacing(temporary.path, target);
        else
            writeFileReplacing(target, encoded(windowPicture, format, target));
        state.StageRoot.clear();
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(this, saveFailedText(error.reason()));
    }
}
