#include "platform/stagingfolder.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

// The real program and its staging folder: the folder lives exactly as long as the program.
// SIGTERM and SIGINT end the program as a close does, which removes the folder; a killed
// program leaves its folder, and the next start removes it. A start touches nothing else.
namespace {

const QString Program = QStringLiteral(LUMARO_BINARY_DIR "/lumaro");

QStringList stagingFolders(const QString& tmp)
{
    return QDir(tmp).entryList({QStringLiteral("lumaro-stage-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
}

struct Running {
    std::unique_ptr<QProcess> process;
    QString folder; // empty when none appeared
};

// Starts the program with tmp as its temporary location and waits until its staging folder,
// with its lock, stands there.
Running start(const QString& tmp)
{
    const QStringList before = stagingFolders(tmp);
    Running run{std::make_unique<QProcess>(), {}};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.process->setProcessEnvironment(environment);
    run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process->start(Program, {});
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QTest::qWait(50)) {
        for (const QString& name : stagingFolders(tmp)) {
            const QString folder = tmp + QLatin1Char('/') + name;
            if (!before.contains(name) && QFile::exists(folder + QStringLiteral("/running.lock")))
                run.folder = folder;
        }
        if (!run.folder.isEmpty())
            break;
    }
    return run;
}

// A folder left behind by a program that was killed.
QString abandonedFolder(const QString& tmp)
{
    Running run = start(tmp);
    ::kill(pid_t(run.process->processId()), SIGKILL);
    run.process->waitForFinished();
    return run.folder;
}

} // namespace

class StagingFolderTest : public QObject {
    Q_OBJECT
private slots:
    void endsWithItsProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void endsWithItsProgram()
    {
        QFETCH(int, signal);
        QTemporaryDir tmp;
        Running run = start(tmp.path());
        QVERIFY(!run.folder.isEmpty());
        QFile copy(run.folder + QStringLiteral("/TTT.csv")); // a staging copy in use
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.close();

        ::kill(pid_t(run.process->processId()), signal);
        QVERIFY(run.process->waitForFinished(10000));
        QCOMPARE(run.process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process->exitCode(), 0);
        QCOMPARE(stagingFolders(tmp.path()), QStringList());
    }

    void killedProgramsFolderGoesAtNextStart()
    {
        QTemporaryDir tmp;
        Running first = start(tmp.path());
        Running second = start(tmp.path());
        QVERIFY(!first.folder.isEmpty() && !second.folder.isEmpty());
        QVERIFY(QDir(first.folder).exists()); // a running program's folder stays

        ::kill(pid_t(first.process->processId()), SIGKILL);
        QVERIFY(first.process->waitForFinished());
        QVERIFY(QDir(first.folder).exists());

        Running third = start(tmp.path());
        QVERIFY(!third.folder.isEmpty());
        QVERIFY(!QDir(first.folder).exists());
        QVERIFY(QDir(second.folder).exists());
        QCOMPARE(stagingFolders(tmp.path()).size(), 2);
    }

    // What a start must never remove, beside a running program's folder.
    void othersAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no lock file") << "no lock";
        QTest::newRow("link to an abandoned folder") << "link";
        QTest::newRow("another user's abandoned folder") << "other user";
    }
    void othersAreLeftAlone()
    {
        QFETCH(QString, kind);
        QTemporaryDir tmp, elsewhere;
        QString kept, lockOfKept;
        if (kind == QLatin1String("no lock")) {
            kept = tmp.filePath(QStringLiteral("lumaro-stage-abcdef"));
            QVERIFY(QDir().mkpath(kept));
            QFile file(kept + QStringLiteral("/TTT.csv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("link")) {
            const QString target = abandonedFolder(elsewhere.path());
            QVERIFY(!target.isEmpty());
            kept = tmp.filePath(QStringLiteral("lumaro-stage-link"));
            QVERIFY(QFile::link(target, kept));
            lockOfKept = target + QStringLiteral("/running.lock");
        } else {
            if (::geteuid() != 0)
                QSKIP("only the superuser can give a folder to another user");
            kept = abandonedFolder(tmp.path());
            QVERIFY(!kept.isEmpty());
            const QByteArray path = QFile::encodeName(kept);
            QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
            lockOfKept = kept + QStringLiteral("/running.lock");
        }
        QCOMPARE(removeAbandonedStagingFolders(tmp.path()), 0);
        QVERIFY(QFileInfo(kept).exists());
        if (!lockOfKept.isEmpty())
            QVERIFY(QFile::exists(lockOfKept));
    }
};

LUMARO_TEST_MAIN(StagingFolderTest)
#include "tst_stagingfolder.moc"
