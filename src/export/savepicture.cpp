#include "export/chartexports.h"

#include "chart/ruleroverlay.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "export/pngfile.h"
#include "export/replacequestion.h"
#include "export/windowpicture.h"
#include "model/chartstate.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/stagedrives.h"
#include "widgets/messagebox.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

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

void ChartExports::drawChartPicture(QImage& image)
{
    const RulerOverlay::Hidden noRuler(m_ruler); // the ruler is no part of the chart's picture
    // Nor is the progress of a read.
    QList<QWidget*> shown;
    for (QWidget* overlay : m_overlays) {
        if (overlay->isVisible())
            shown << overlay;
        overlay->hide();
    }
    renderWindowTopLeft(image, m_window);
    for (QWidget* overlay : shown)
        overlay->show();
}

// Ctrl+C: the chart's picture at the window's size on the clipboard, as PNG for the
// programs that paste a file's bytes and as an image for the others.
void ChartExports::copyChartPicture()
{
    if (!m_state.chartShown)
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
void ChartExports::savePicture()
{
    try {
        m_state.StageRoot = pickStageRoot(m_drives, m_state.StageRoot, 'D');
        // The temporary picture never goes to the current folder, where another user could
        // plant or read it: without even the private folder the save is refused.
        if (m_state.StageRoot.isEmpty())
            throw FileError(noStagingFolderText(m_drives.missingRootReason()));
        const RemovedAtExit temporary{m_state.StageRoot + QStringLiteral("VEXO_QUXIAN") + QStringLiteral(".BMP")};

        if (m_windowPicture.size() != m_pictureCanvas.size()) {
            m_windowPicture = QImage(m_pictureCanvas.size(), QImage::Format_RGB32);
            m_windowPicture.fill(m_pictureCanvas.palette().color(QPalette::Window));
        }
        drawChartPicture(m_windowPicture);
        writeFileReplacing(temporary.path, encoded(m_windowPicture, "BMP", temporary.path));

        pictureDialog.CancelError = true;
        // With its suffix, so that the file opens on a double-click.
        pictureDialog.FileName = proposedPictureName(QDateTime::currentDateTime()) + QStringLiteral(".bmp");
        pictureDialog.Filter = QStringLiteral("*.BMP|*.BMP");
        pictureDialog.ShowSave();
        const QString target = pictureDialog.FileName;
        if (isSameFile(target, m_state.OpenedFile))
            throw FileError(pictureOverRecordingText(target));
        if (!mayReplace(&m_window, target, m_state.OpenedFile))
            return;
        const char* format = pictureFormatFor(target);
        if (qstrcmp(format, "BMP") == 0)
            copyFileReplacing(temporary.path, target);
        else
            writeFileReplacing(target, encoded(m_windowPicture, format, target));
        m_state.StageRoot.clear();
    } catch (const CancelError&) {
        // Cancel ends the command silently.
    } catch (const FileError& error) {
        MessageBox::show(&m_window, saveFailedText(error.reason()));
    }
}
