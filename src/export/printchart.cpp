#include "export/printchart.h"

#include "app/form1.h"
#include "export/chartpicture.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QPainter>

#if LUMARO_HAVE_PRINT
#include <QPrintPreviewDialog>
#include <QPrinter>

bool printChartPicture(QPrinter& printer, const ChartPicture& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's corner, in printer dots.
    const QRect page(QPoint(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    paintChartPicture(painter, page, picture);
    return painter.end();
}
#endif

// Ctrl+P: the chart as drawn now, on one landscape page, through Qt's print dialog with its
// preview, which also prints to a PDF file.
void Form1::printChart()
{
    if (state.DDFF == False)
        return;
#if LUMARO_HAVE_PRINT
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QFileInfo(state.OpenedFile).completeBaseName());
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // The picture is gathered at each request: a followed file may have grown meanwhile.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printChartPicture(*target, chartPicture()); });
    dialog.exec();
#else
    MessageBox::show(this, QString::fromUtf8(PrintUnavailableText));
#endif
}
