#include "export/printchart.h"

#include "export/chartexports.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "model/chartstate.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "widgets/messagebox.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

#if LUMARO_HAVE_PRINT
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>

namespace {

// The page of a paged device, painted where the painter stands: its origin is the printable
// area's corner, in the device's dots.
void paintPage(QPainter& painter, const QPageLayout& layout, int resolution, const ChartPicture& picture)
{
    const QRect page(QPoint(), layout.paintRectPixels(resolution).size());
    paintChartPicture(painter, page, picture, Backdrop::Paper);
}

// Whether the printer writes a file of its own (a PDF) rather than feeding a preview or a
// printer. The preview draws through a picture engine of its own on the same printer.
bool printsToFile(const QPrinter& printer)
{
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && engine
        && engine->type() != QPaintEngine::Picture;
}

// The bytes of the PDF file the printer would write: its page, margins, resolution and title.
QByteArray printedPdf(const QPrinter& printer, const ChartPicture& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Lumaro"));
        writer.setTitle(printer.docName());
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileError(QStringLiteral("无法生成 PDF 文件"));
        paintPage(painter, writer.pageLayout(), writer.resolution(), picture);
    }
    if (bytes.isEmpty())
        throw FileError(QStringLiteral("无法生成 PDF 文件"));
    return bytes;
}

} // namespace

bool printChartPicture(QPrinter& printer, const ChartPicture& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintPage(painter, printer.pageLayout(), printer.resolution(), picture);
    return painter.end();
}

void printRequestedChart(QWidget* parent, QPrinter& printer, const ChartPicture& picture, const QString& openedFile)
{
    if (!printsToFile(printer)) {
        if (!printChartPicture(printer, picture))
            MessageBox::show(parent, QStringLiteral("打印失败！"));
        return;
    }
    // The printer would open the file itself and write into it as it goes, over whatever
    // stands there: the recording on the chart, a pipe. The page is made in memory instead
    // and written as a picture save writes its file.
    const QString target = printer.outputFileName();
    try {
        if (isSameFile(target, openedFile))
            throw FileError(pictureOverRecordingText(target));
        writeFileReplacing(target, printedPdf(printer, picture));
    } catch (const FileError& error) {
        MessageBox::show(parent, saveFailedText(error.reason()));
    }
}
#endif

// Ctrl+P: the chart as drawn now, on one landscape page, through Qt's print dialog with its
// preview, which also prints to a PDF file.
void ChartExports::printChart()
{
    if (!m_state.chartShown)
        return;
#if LUMARO_HAVE_PRINT
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QFileInfo(m_state.OpenedFile).completeBaseName());
    QPrintPreviewDialog dialog(&printer, &m_window);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // Escape closes the preview whichever of its controls holds the focus; a control that
    // kept the key for itself would leave the user with the mouse alone.
    auto* close = new QShortcut(QKeySequence::Cancel, &dialog);
    connect(close, &QShortcut::activated, &dialog, &QDialog::reject);
    // The picture is gathered at each request: a followed file may have grown meanwhile.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printRequestedChart(&m_window, *target, chartPicture(), m_state.OpenedFile); });
    dialog.exec();
#else
    MessageBox::show(&m_window, QString::fromUtf8(PrintUnavailableText));
#endif
}
