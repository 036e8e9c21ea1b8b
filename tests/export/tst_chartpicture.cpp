#include "chart/chartview.h"
#include "chart/navigation.h"
#include "chartrows.h"
#include "export/chartexports.h"
#include "export/chartpicture.h"
#include "export/pngfile.h"
#include "export/printchart.h"
#include "import/recordingloader.h"
#include "loadedform.h"
#include "recordingwriter.h"
#include "scripteduser.h"
#include "testsupport.h"

#include "chart/picturebox.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#if LUMARO_HAVE_PRINT
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#endif

#include <sys/stat.h>

namespace {

// A window that has read the level recording through the open command.
void openLevelRecording(MainWindow& form, const QString& folder, int rows)
{
    const QString path = folder + QStringLiteral("/level.csv");
    writeFile(path, levelRecording(rows));
    form.loader().openRecording(path);
    QVERIFY(form.state.chartShown);
}

#if LUMARO_HAVE_PRINT
// Ctrl+P, and in its preview the printer set as the print dialog leaves it when the user
// picks "Print to File (PDF)" and names `out` (the dialog's own question about an existing
// file answered yes), then the page printed. The preview is closed after. False when no
// preview came up.
bool printToFile(MainWindow& form, const QString& out)
{
    bool printed = false;
    QTimer::singleShot(0, &form, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        if (auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(out);
            preview->print();
            printed = true;
        }
        modal->close();
    });
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    return printed;
}

// The first page of a PDF file at 96 DPI; a null image where it cannot be rendered.
QImage renderedPage(const QString& pdf, const QString& folder)
{
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, folder + QStringLiteral("/page")});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(folder + QStringLiteral("/page.png"));
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
#endif

QImage pictureOf(MainWindow& form, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    renderChartPicture(picture, form.exports().chartPicture());
    return picture;
}

} // namespace

class ChartPictureTest : public QObject {
    Q_OBJECT
private slots:
    // At the window's size and 96 DPI the picture's curve area is the window's own, pixel for
    // pixel: the curves (at the closest zoom, and far out where a pixel column holds many
    // records and one spike), the grid and the frame.
    void curvesAreTheWindowsPixels_data()
    {
        QTest::addColumn<bool>("wholeRecording");
        QTest::newRow("closest zoom") << false;
        QTest::newRow("whole recording, a spike") << true;
    }
    void curvesAreTheWindowsPixels()
    {
        QFETCH(bool, wholeRecording);
        MainWindow form;
        const TwipScale scale = TwipScale::of(form);
        if (scale.pixelsPerTwip() != 96.0 / 1440.0)
            QSKIP("the window is not at 96 DPI here");
        if (wholeRecording) {
            loadRecordsWithSpike(form, 61234, QStringLiteral("150"));
            form.navigation().showWholeRecording();
        } else {
            loadRecords(form, 100);
        }
        QCOMPARE(chartPictureSize(), form.pictureCanvas->size());
        QImage window(form.pictureCanvas->size(), QImage::Format_RGB32);
        form.exports().drawChartPicture(window);
        const QImage picture = pictureOf(form, chartPictureSize());

        // The curve area (twips), up to the strip right of it.
        const QRect area = scale.rect(960, 0, 20395 - 960, 9375);
        const QImage windowArea = window.copy(area);
        const QImage pictureArea = picture.copy(area);
        QCOMPARE(differingPixels(windowArea, pictureArea), 0);
        // The curves are there: pixels of the ticked curves' colours.
        int curvePixels = 0;
        for (int y = 0; y < pictureArea.height(); ++y)
            for (int x = 0; x < pictureArea.width(); ++x)
                for (const CurveSlot& slot : CurveSlots)
                    curvePixels += slot.colour != opaqueRgb(0, 0, 0) && pictureArea.pixel(x, y) == slot.colour;
        QVERIFY2(curvePixels > 500, qPrintable(QString::number(curvePixels)));
    }

    // At another size the picture is scaled evenly: each curve stands at its row times the
    // scale, the grid line at 720 twips with it.
    void scaledToAnySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor"); // the scale from the picture's own size
        QTest::addColumn<int>("top");       // where the scaled picture starts, pixels
        QTest::newRow("own size") << QSize(1369, 727) << 1.0 << 0;
        QTest::newRow("twice") << QSize(2738, 1454) << 2.0 << 0;
        QTest::newRow("half, in a taller box") << QSize(684, 600) << 684.0 / 1369 << (600 - 727 * 684 / 1369) / 2;
    }
    void scaledToAnySize()
    {
        QFETCH(QSize, size);
        QFETCH(double, factor);
        QFETCH(int, top);
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        const QImage picture = pictureOf(form, size);
        const int x = int(700 * factor);
        for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
            const int row = top + int(std::lround(LevelRowsAt96Dpi[slot] * factor));
            QVERIFY2(curveStandsAt(picture, x, QColor::fromRgb(CurveSlots[slot].colour), row, 2 + int(factor),
                                   top + int(AreaTop * factor), top + int(AreaBottom * factor)),
                     CurveSlots[slot].name);
        }
        if (factor >= 1) { // the grid line at 720 twips, 48 pixels; thinner lines blend when shrunk
            const QColor grid = picture.pixelColor(int(900 * factor), top + int(std::lround(48 * factor)));
            QVERIFY(nearColour(grid, QColor(0xE0, 0xE0, 0xEA), 24));
        }
    }

    // The title names the file and the time stamps of the first and last record in view; the
    // legend holds the ticked curves alone; the labels are the window's.
    // The PNG that the clipboard and the command line get holds every pixel and the
    // resolution of the picture; a row of any width, colours in every channel.
    void pngHoldsThePicture()
    {
        QImage image(301, 97, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y * 3 % 256, x * y % 256));
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QImage read = QImage::fromData(chartPngFile(image), "PNG");
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), image);
        QCOMPARE(read.dotsPerMeterX(), 3780);
    }

    void titleLegendAndLabels()
    {
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        form.hpvSwitch->setChecked(false);
        form.chart().curveSwitchClicked();
        const ChartPicture picture = form.exports().chartPicture();
        // 360 twips a record over the 19440-twip curve area: records 1 to 55, 10:00:00 to 10:00:54.
        QCOMPARE(picture.title, QStringLiteral("level.csv    2024-3-5 10:00:00 — 2024-3-5 10:00:54"));
        QStringList names;
        for (const auto& entry : picture.legend)
            names << entry.name;
        QCOMPARE(names, (QStringList{"HSV", "TSV", "TPV"}));
        QCOMPARE(picture.scaleTexts.first(), QStringLiteral("180.0"));
        QCOMPARE(picture.scaleTexts.last(), QStringLiteral("-40.0"));
        QCOMPARE(picture.timeTexts.first(), QStringLiteral("2024-3-5 10:00:00"));
        QCOMPARE(picture.rangeTop, QStringLiteral("200"));
        QCOMPARE(picture.rangeBottom, QStringLiteral("-60"));
        // No chart, no curves and no title.
        MainWindow empty;
        QVERIFY(!empty.exports().chartPicture().curves);
        QVERIFY(empty.exports().chartPicture().title.isEmpty());
    }

#if LUMARO_HAVE_PRINT
    // Printed to a PDF file through the printer: one landscape page, the curves at their
    // rows once the page is rendered back.
    void printsOnePagePdf()
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        printer.setPageOrientation(QPageLayout::Landscape);
        QVERIFY(printChartPicture(printer, form.exports().chartPicture()));

        QProcess render;
        render.start(pdftoppm,
                     {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                      dir.filePath(QStringLiteral("chart.pdf")), dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
        QCOMPARE(pages.size(), 1);
        const QImage page(dir.filePath(pages.first()));
        QVERIFY(page.width() > page.height()); // landscape
        // Each curve is a level line of its colour across the page's middle column.
        for (const CurveSlot& slot : CurveSlots)
            QVERIFY2(!rowsOfColour(page, page.width() / 2, QColor::fromRgb(slot.colour)).isEmpty(), slot.name);
        // And in the order of their values, top to bottom: TPV, TSV, HSV, then HPV (black, as
        // the frame's line under it is).
        const auto rowsOf = [&](int slot) {
            return rowsOfColour(page, page.width() / 2, QColor::fromRgb(CurveSlots[slot].colour));
        };
        QVERIFY(rowsOf(3).first() < rowsOf(2).first() && rowsOf(2).first() < rowsOf(0).first());
        const QList<int> black = rowsOf(1);
        QVERIFY(std::any_of(black.begin(), black.end(),
                            [&](int y) { return y > rowsOf(0).last() + 5 && y < black.last() - 5; }));
    }

    // Printing to a PDF file follows the picture save's rules: never over the recording on
    // the chart, only over a regular file, and without a second question after the print
    // dialog's own. The page is the chart on white paper: none of the window's grey.
    void printsToFileAsASaveWould_data()
    {
        QTest::addColumn<QString>("standing"); // what stands at the name before
        QTest::addColumn<QString>("message");  // a part of the one message; empty for none
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("the recording on the chart") << "recording" << "正在显示的记录文件";
        QTest::newRow("another file") << "file" << "";
        QTest::newRow("a pipe") << "pipe" << "不是普通文件";
    }
    void printsToFileAsASaveWould()
    {
        QFETCH(QString, standing);
        QFETCH(QString, message);
        ScriptedUser user;
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QString out = dir.filePath(QStringLiteral("chart.pdf"));
        if (standing == QLatin1String("recording"))
            out = form.state.OpenedFile;
        else if (standing == QLatin1String("file"))
            writeFile(out, "an older file");
        else if (standing == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        const QByteArray before = standing == QLatin1String("pipe") ? QByteArray() : contentOf(out);

        QVERIFY(printToFile(form, out));
        QCOMPARE(user.questions, QStringList());
        if (message.isEmpty()) {
            QCOMPARE(user.messages, QStringList());
            QVERIFY(contentOf(out).startsWith("%PDF"));
        } else {
            QCOMPARE(user.messages.size(), 1);
            const QString& shown = user.messages.first();
            QVERIFY2(shown.startsWith(QStringLiteral("保存失败：")) && shown.contains(message), qPrintable(shown));
            if (standing == QLatin1String("pipe"))
                QVERIFY(QFileInfo(out).exists() && !QFileInfo(out).isFile());
            else
                QCOMPARE(contentOf(out), before);
        }
        // No file is left beside the name.
        QStringList expected{QStringLiteral("level.csv")};
        if (out != form.state.OpenedFile)
            expected << QStringLiteral("chart.pdf");
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name), expected);

        if (!message.isEmpty())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the printed page is not read back");
        const QImage page = renderedPage(out, dir.path());
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > page.height()); // landscape
        for (const CurveSlot& slot : CurveSlots)
            QVERIFY2(!rowsOfColour(page, page.width() / 2, QColor::fromRgb(slot.colour)).isEmpty(), slot.name);
        // The window's greys (its background and the band under the chart) fill a seventh of
        // the picture and more; on paper, text edges aside, none of them.
        const QColor greys[] = {systemColour(0x80000004u), systemColour(0x8000000Fu)};
        for (const QColor& grey : greys)
            QVERIFY(grey != QColor(Qt::white));
        qsizetype grey = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                grey += std::any_of(std::begin(greys), std::end(greys),
                                    [&](const QColor& colour) { return nearColour(page.pixelColor(x, y), colour, 2); });
        QVERIFY2(grey < qsizetype(page.width()) * page.height() / 200, qPrintable(QString::number(grey)));
    }

    // Escape closes the print preview, whichever of its controls has the focus: the page, the
    // zoom box, the page number.
    void escapeClosesThePreview()
    {
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        form.show();
        QStringList stillOpen;
        bool pastTheLast = false;
        for (int control = 0; control < 30 && !pastTheLast; ++control) {
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTimer::singleShot(0, &form, [&] {
                QTRY_VERIFY(qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()));
                auto* dialog = static_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                QTRY_VERIFY(dialog->isActiveWindow());
                QList<QWidget*> focusable;
                for (QWidget* widget : dialog->findChildren<QWidget*>())
                    if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible() && widget->isEnabled())
                        focusable << widget;
                if (control >= focusable.size()) {
                    pastTheLast = true;
                    dialog->reject();
                    return;
                }
                QWidget* widget = focusable[control];
                widget->setFocus();
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : widget, Qt::Key_Escape);
                if (dialog->isVisible()) {
                    stillOpen << QString::fromLatin1(widget->metaObject()->className());
                    dialog->reject();
                }
            });
            QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        }
        QVERIFY(pastTheLast);
        QCOMPARE(stillOpen, QStringList());
    }

    // Ctrl+P opens the print preview, landscape; the dialog is closed by the test.
    void ctrlPOpensLandscapePreview()
    {
        MainWindow form;
        QTemporaryDir dir;
        openLevelRecording(form, dir.path(), 300);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QString seen;
        QTimer::singleShot(0, &form, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                seen = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape ? "landscape"
                                                                                               : "portrait";
                dialog->reject();
            } else {
                QApplication::activeModalWidget()->close();
            }
        });
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(seen, QStringLiteral("landscape"));
    }
#endif
};

LUMARO_TEST_MAIN(ChartPictureTest)
#include "tst_chartpicture.moc"
