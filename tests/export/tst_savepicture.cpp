#include "export/chartexports.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "filesizelimit.h"
#include "loadedform.h"
#include "picturesave.h"
#include "platform/stagingfolder.h"
#include "platform/windowsdrives.h"
#include "scripteduser.h"
#include "testsupport.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The temporary picture in the staging folder, or anything written beside it.
QStringList temporaryPictures(MainWindow& form)
{
    return QDir(form.drives().driveRoot('D')).entryList({QStringLiteral("VEXO_QUXIAN*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// On the offscreen platform the screen cannot be read, so the picture is the main window
// rendered into the same region.
class SavePictureTest : public QObject {
    Q_OBJECT
private slots:
    void proposedName_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("name");
        QTest::newRow("padded") << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)) << QStringLiteral("20260102030405");
        QTest::newRow("afternoon, 24-hour")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << QStringLiteral("20261231235959");
        QTest::newRow("midnight") << QDateTime(QDate(2027, 10, 10), QTime(0, 0, 0)) << QStringLiteral("20271010000000");
    }
    void proposedName()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, name);
        QCOMPARE(proposedPictureName(now), name);
    }

    // The name is taken as typed, without an extension added. A file of the name is
    // replaced only when the user says so; the recording on the chart never.
    void savesChartUnderExactName_data()
    {
        QTest::addColumn<QString>("earlier"); // what stands at the name before, empty for nothing
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("opened"); // the name is the recording on the chart
        QTest::newRow("new name") << "" << false << false;
        QTest::newRow("older file, replaced") << "an older picture" << true << false;
        QTest::newRow("older file, kept") << "an older picture" << false << false;
        QTest::newRow("the recording on the chart") << "MCGS_Time,,HSV\r\n" << true << true;
    }
    void savesChartUnderExactName()
    {
        QFETCH(QString, earlier);
        QFETCH(bool, replace);
        QFETCH(bool, opened);
        MainWindow form;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("20260102030405"));
        if (!earlier.isEmpty()) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(earlier.toUtf8());
        }
        if (opened)
            form.state.OpenedFile = target;

        const PictureSave run = savePicture(form, target, replace);
        QVERIFY(run.temporaryAtDialog);
        QVERIFY(run.cancelError);
        QCOMPARE(run.filter, QStringLiteral("*.BMP|*.BMP"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{14}\\.bmp$")).match(run.proposed).hasMatch());
        const bool asked = !earlier.isEmpty() && !opened;
        QCOMPARE(run.questions,
                 asked ? QStringList{QStringLiteral("文件“%1”已存在，要替换吗？").arg(target)} : QStringList());
        if (opened) {
            QCOMPARE(run.messages.size(), 1);
            QVERIFY2(run.messages.first().startsWith(QStringLiteral("保存失败：")), qPrintable(run.messages.first()));
        } else {
            QVERIFY(run.messages.isEmpty());
        }
        if (earlier.isEmpty() || (replace && !opened)) {
            verifyChartPicture(target, form);
        } else {
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), earlier.toUtf8());
        }
        QVERIFY(!QFile::exists(run.temporary));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("20260102030405")});
    }

    // The format follows the suffix typed; any other name, or none, gets a BMP picture.
    void formatFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic"); // the file's first bytes
        QTest::newRow("png") << "chart.png" << QByteArray("\x89PNG");
        QTest::newRow("PNG, upper case") << "chart.PNG" << QByteArray("\x89PNG");
        QTest::newRow("jpg") << "chart.jpg" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("jpeg") << "chart.jpeg" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("other suffix") << "chart.txt" << QByteArray("BM");
        QTest::newRow("none") << "chart" << QByteArray("BM");
    }
    void formatFollowsTheSuffix()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        MainWindow form;
        QTemporaryDir dir;
        const QString target = dir.filePath(name);
        const PictureSave run = savePicture(form, target);
        QVERIFY(run.messages.isEmpty());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(magic.size()) == magic);
        file.close();
        const QImage picture(target);
        QCOMPARE(picture.size(), form.pictureCanvas->size());
        // The first grid line from the top, in twips, as the chart draws it.
        const QPoint grid = TwipScale::of(form).point(3000, 720);
        QVERIFY(qAbs(picture.pixelColor(grid).red() - systemColour(0x00EAE0E0u).red()) < 16); // JPEG is near
        QVERIFY(!QFile::exists(run.temporary));
    }

    // Ctrl+C puts the chart's picture on the clipboard, also as PNG; a range box with the
    // focus keeps Ctrl+C for its text.
    void ctrlCCopiesThePicture()
    {
        MainWindow form;
        loadRecords(form, 100);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), form.pictureCanvas->size());
        // The chart's picture drawn without the screen, at the window's chart size.
        QImage drawn(form.pictureCanvas->size(), QImage::Format_RGB32);
        renderChartPicture(drawn, form.exports().chartPicture());
        QCOMPARE(differingPixels(copied.convertToFormat(QImage::Format_RGB32), drawn), 0);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")).startsWith("\x89PNG"));

        QGuiApplication::clipboard()->clear();
        form.rangeTopBox->setFocus();
        form.rangeTopBox->selectAll();
        QTest::keyClick(form.rangeTopBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("200"));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }

    void cancelAndFailureRemoveTemporary_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("target");
        QTest::newRow("cancel") << true << QString();
        QTest::newRow("folder missing") << false << QStringLiteral("no/such/folder/pic");
    }
    void cancelAndFailureRemoveTemporary()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, target);
        MainWindow form;
        QTemporaryDir dir;
        const std::optional<QString> chosen = cancel ? std::nullopt : std::optional(dir.filePath(target));

        const PictureSave run = savePicture(form, chosen);
        QVERIFY(run.temporaryAtDialog);
        QVERIFY(!QFile::exists(run.temporary));
        QCOMPARE(temporaryPictures(form), QStringList());
        // The staging root chosen for the save stays set when nothing was saved.
        QCOMPARE(form.state.StageRoot, form.drives().driveRoot('D'));
        if (cancel) {
            QVERIFY(run.messages.isEmpty());
        } else {
            QCOMPARE(run.messages.size(), 1);
            QVERIFY(run.messages.first().startsWith(QStringLiteral("保存失败：")));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A pipe chosen in the dialog is no file to replace: no question, the reason, and the
    // pipe stays a pipe (the rename would have put a picture in its place).
    void pipeIsNotReplaced()
    {
        MainWindow form;
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("chart.bmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const PictureSave run = savePicture(form, pipe, true);
        QCOMPARE(run.questions, QStringList());
        QCOMPARE(run.messages.size(), 1);
        const QString& message = run.messages.first();
        QVERIFY2(message.startsWith(QStringLiteral("保存失败：")) && message.contains(QStringLiteral("不是普通文件")),
                 qPrintable(message));
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QVERIFY(!QFile::exists(run.temporary));
    }

    // A disk that fills up names the system's reason, whether the temporary picture or the
    // chosen file runs out of room, and leaves neither behind.
    void fullDisk_data()
    {
        QTest::addColumn<bool>("atTemporary");
        QTest::newRow("temporary picture") << true;
        QTest::newRow("chosen file") << false;
    }
    void fullDisk()
    {
        QFETCH(bool, atTemporary);
        MainWindow form;
        QTemporaryDir dir;
        std::optional<FileSizeLimit> full;
        if (atTemporary)
            full.emplace(64 * 1024);
        ScriptedUser user;
        user.choose(dir.filePath(QStringLiteral("pic")), [&] { full.emplace(64 * 1024); });
        form.savePictureButton->click();
        full.reset();

        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages.first().startsWith(QStringLiteral("保存失败：")), qPrintable(user.messages.first()));
        QVERIFY2(user.messages.first().contains(FileSizeLimit::reason()), qPrintable(user.messages.first()));
        QCOMPARE(temporaryPictures(form), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // With no private folder (nor a drive root) the temporary picture is not written to the
    // current folder: the save is refused with a message instead.
    void noStagingFolderWritesNothing()
    {
        struct NoDrives : StageDrives {
            QString rootOfFile(const QString&) const override { return {}; }
            QString driveRoot(char letter) const override { return QStringLiteral("%1:\\").arg(QLatin1Char(letter)); }
            bool listsAnEntry(const QString&) const override { return false; }
            bool takesFiles(const QString&) const override { return false; }
            QString privateRoot() const override { return {}; }
            QString missingRootReason() const override { return QStringLiteral("no room"); }
        };
        MainWindow form(std::make_unique<NoDrives>());
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const PictureSave run = savePicture(form, dir.filePath(QStringLiteral("pic")));
        QDir::setCurrent(previous);

        QVERIFY(run.proposed.isEmpty()); // no dialog
        QCOMPARE(run.messages, QStringList{QStringLiteral("保存失败：没有可用的暂存文件夹：no room")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A PC with only drive C, or whose other drives take no file: the temporary picture goes
    // to the private folder in the user's temporary location, and the save works.
    void noUsableDriveSavesThroughPrivateFolder_data()
    {
        QTest::addColumn<QString>("listed"); // letters whose roots list an entry; none takes files
        QTest::newRow("only C:") << "C";
        QTest::newRow("D: to G: read-only") << "CDEFG";
    }
    void noUsableDriveSavesThroughPrivateFolder()
    {
        QFETCH(QString, listed);
        QTemporaryDir dir;
        const QString temporaryLocation = dir.filePath(QStringLiteral("temp"));
        QVERIFY(QDir().mkpath(temporaryLocation));
        MainWindow form(std::make_unique<WindowsDrives>(
            [listed](const QString& root) {
                return listed.contains(root[0]) ? QStringList{QStringLiteral("x")} : QStringList{};
            },
            [](const QString&) { return false; }, std::make_unique<StagingFolder>(temporaryLocation)));
        const QString own = form.drives().privateRoot();
        QVERIFY(own.startsWith(temporaryLocation));
        const QString target = dir.filePath(QStringLiteral("pic.bmp"));

        const PictureSave run = savePicture(form, target);
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join('\n')));
        QCOMPARE(run.temporary, own + QStringLiteral("VEXO_QUXIAN.BMP"));
        QVERIFY(run.temporaryAtDialog);
        verifyChartPicture(target, form);
        QCOMPARE(QDir(own).entryList({QStringLiteral("VEXO_QUXIAN*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A temporary picture that a killed program left at a drive root goes with the next save
    // there, whether it saves or is cancelled.
    void leftTemporaryGoesWithNextSave_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved") << false;
        QTest::newRow("cancelled") << true;
    }
    void leftTemporaryGoesWithNextSave()
    {
        QFETCH(bool, cancel);
        // Drive D is a folder here; the other drives are missing.
        struct FolderAsDriveD : StageDrives {
            QString d, own;
            QString rootOfFile(const QString& path) const override { return path.left(3); }
            QString driveRoot(char letter) const override
            {
                return letter == 'D' ? d : QStringLiteral("%1:\\").arg(QLatin1Char(letter));
            }
            bool listsAnEntry(const QString& root) const override
            {
                return root == d && !WindowsDrives::listFolder(root).isEmpty();
            }
            bool takesFiles(const QString& root) const override { return root == d || root == own; }
            QString privateRoot() const override { return own; }
        };
        QTemporaryDir dir;
        auto drives = std::make_unique<FolderAsDriveD>();
        drives->d = dir.filePath(QStringLiteral("d/"));
        drives->own = dir.filePath(QStringLiteral("own/"));
        QVERIFY(QDir().mkpath(drives->d) && QDir().mkpath(drives->own));
        const QString left = drives->d + QStringLiteral("VEXO_QUXIAN.BMP");
        QFile stale(left);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(1000, 'x'));
        stale.close();
        MainWindow form(std::move(drives));

        const std::optional<QString> chosen = cancel ? std::nullopt
                                                     : std::optional(dir.filePath(QStringLiteral("pic.bmp")));
        const PictureSave run = savePicture(form, chosen);
        QVERIFY(run.messages.isEmpty());
        QCOMPARE(run.temporary, left); // D listed the left picture, so the save went there
        QVERIFY(!QFile::exists(left));
        if (!cancel)
            verifyChartPicture(*chosen, form);
    }
};

LUMARO_TEST_MAIN(SavePictureTest)
#include "tst_savepicture.moc"
