#include "app/mainwindow.h"
#include "chart/ruleroverlay.h"
#include "import/recordingloader.h"
#include "scripteduser.h"
#include "testsupport.h"
#include "widgets/twips.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// 保存图片 on a scaled display, as laptops run at 125 % or 150 %: each factor runs in a
// process of its own (QT_SCALE_FACTOR takes effect when the application starts), which opens a
// recording, puts the ruler, mark A and the value box over the chart, and saves the picture.
// The picture keeps its stated size, shows the whole chart with the curves at the rows of
// their values, never the ruler, and is the picture of an unscaled display pixel for pixel.
namespace {

// With the range -60 .. 200 a value v stands at the twip row 9360 - (v + 60) * 36:
// HSV 5 -> 7020 for records 0 .. 29 and 150 -> 1800 from record 30, HPV 50 -> 5400,
// TSV 110 -> 3240, TPV -50 -> 9000.
QByteArray steppedRecording()
{
    QByteArray text = "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n";
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("2022-7-7 0:%1:%2,0,%3,50,110,-50\r\n")
                    .arg(i / 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i < 30 ? 5 : 150)
                    .toLatin1();
    return text;
}

// The child's part: opens RECORDING, shows the ruler and mark A unless told not to, saves the
// picture to OUT through the save dialog. Exit status 0 when it saved with the overlay up.
int savePictureAt(const QString& recording, const QString& out, bool withRuler)
{
    MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    ScriptedUser user;
    form.loader().openRecording(recording);
    if (!user.messages.isEmpty() || form.state.CountA != 200)
        return 3;
    if (!exposePassesDone(form))
        return 6;
    if (withRuler) {
        // Mark A at record 10, the ruler and its value box at record 20, as the pointer
        // puts them.
        const TwipScale scale = TwipScale::of(form);
        form.ruler().setMarkAt(scale.point(960 + 10 * 360, 4000));
        form.ruler().pointerAt(scale.point(960 + 20 * 360, 3000));
        if (form.ruler().rulerRecord() != 20 || form.ruler().valueBoxRect().isEmpty())
            return 4;
    }
    user.choose(out);
    form.savePictureButton->click();
    if (!user.messages.isEmpty() || !QFile::exists(out))
        return 5;
    return 0;
}

} // namespace

class PictureScaleTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QImage m_unscaled; // saved at 100 % without the ruler

    // Runs this program as the child at the scale factor; the saved picture.
    QImage savedAt(const QString& factor, bool withRuler)
    {
        const QString out = m_dir.filePath(QStringLiteral("chart-%1-%2.bmp").arg(factor).arg(withRuler));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList arguments{QStringLiteral("--save-picture"), m_dir.filePath(QStringLiteral("run.csv")), out};
        if (!withRuler)
            arguments << QStringLiteral("--no-ruler");
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            qWarning("the child at %s ended with status %d", qPrintable(factor), child.exitCode());
            return {};
        }
        return QImage(out, "BMP").convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        QFile file(m_dir.filePath(QStringLiteral("run.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(steppedRecording());
        file.close();
        m_unscaled = savedAt(QStringLiteral("1"), false);
        QVERIFY(!m_unscaled.isNull());
    }

    void wholeChartAtAnyScale_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("100 %") << "1";
        QTest::newRow("125 %") << "1.25";
        QTest::newRow("150 %") << "1.5";
        QTest::newRow("200 %") << "2";
    }
    void wholeChartAtAnyScale()
    {
        QFETCH(QString, factor);
        const QImage picture = savedAt(factor, true);
        QVERIFY(!picture.isNull());
        // pictureCanvas's region at 96 DPI, whatever the display's scaling.
        QCOMPARE(picture.size(), QSize(1369, 727));

        // Each curve at its row, near the chart's left edge and near its right edge, and HSV
        // on both sides of its step: a picture cut or shrunk loses the right-hand ones.
        const TwipScale scale; // the picture's 96 DPI
        struct Expected {
            int x, y; // twips
            QColor colour;
            const char* what;
        };
        const Expected expected[] = {
            {2000, 7020, Qt::blue, "HSV before its step"},
            {16000, 1800, Qt::blue, "HSV after its step"},
            {2000, 5400, Qt::black, "HPV, left"},
            {20000, 5400, Qt::black, "HPV, right"},
            {2000, 3240, QColor(255, 0, 255), "TSV, left"},
            {20000, 3240, QColor(255, 0, 255), "TSV, right"},
            {2000, 9000, Qt::red, "TPV, left"},
            {20000, 9000, Qt::red, "TPV, right"},
        };
        for (const Expected& e : expected) {
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                found = picture.pixelColor(scale.px(e.x), scale.px(e.y) + dy) == e.colour;
            QVERIFY2(found, e.what);
        }
        // Inside the curve area the same pixels as at 100 % without the ruler: no ruler, mark A
        // or value box, nothing scaled or shifted. Around it the texts and buttons are drawn
        // from glyphs and style pixmaps that Qt renders for the display's scaling (unhinted
        // glyphs above 100 %), so a few of their edge pixels differ; a part of the picture
        // left blank or black would differ in far more.
        const QRect curveArea = scale.rect(960 + 15, 15, 20400 - 960 - 15, 9360 - 15);
        QCOMPARE(differingPixels(picture.copy(curveArea), m_unscaled.copy(curveArea)), 0);
        const int around = differingPixels(picture, m_unscaled);
        QVERIFY2(around < picture.width() * picture.height() / 25, qPrintable(QString::number(around)));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lumaroTestSetUp(app);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments[1] == QLatin1String("--save-picture"))
        return savePictureAt(arguments[2], arguments[3], !arguments.contains(QStringLiteral("--no-ruler")));
    PictureScaleTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_picturescale.moc"
