/*
 * Tests copyFileReplacing and stageFile on real files in a temporary folder. The source bytes come
 * from awkwardBytes. Each test checks the resulting bytes and the folder listing, and where no
 * copy may happen, the source's modification time. A failing copy must throw a FileError with a
 * reason and leave every name and byte as it was.
 */
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes in binary mode and checks all bytes were written; the file is closed when QFile goes out
// of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing target fails the byte comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes a text copy would change: NUL, CR LF, a lone CR, bytes above 0x7F; longer than one
// read so the copy has to loop.
QByteArray awkwardBytes()
{
    // The explicit length 19 keeps the NUL and the bytes after it, where a plain C string would
    // end.
    QByteArray bytes("VEXO  TIME,x\r\n\0\r\xff\xfe,", 19);
    bytes.reserve(3 << 20);
    // Appends i * 37 cut to a byte until the size reaches (3 << 20) / 2, that is 1.5 MiB; the 3
    // MiB reserve keeps the buffer from growing on the way.
    for (int i = 0; bytes.size() < (3 << 20) / 2; ++i)
        bytes.append(char(i * 37));
    return bytes;
}

} // namespace

class FileCopyTest : public QObject {
    Q_OBJECT
private slots:
    void copiesBytesOntoNewAndExistingTargets()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.vexo"));
        writeFile(source, awkwardBytes());

        const QString fresh = dir.filePath(QStringLiteral("new.csv"));
        copyFileReplacing(source, fresh);
        QCOMPARE(readFile(fresh), awkwardBytes());

        // A longer file is replaced whole, not overwritten in front.
        const QString longer = dir.filePath(QStringLiteral("longer.csv"));
        // 4 MiB of 'x' is longer than the 1.5 MiB source, so leftover bytes would show if the copy
        // only overwrote the front.
        writeFile(longer, QByteArray(4 << 20, 'x'));
        copyFileReplacing(source, longer);
        QCOMPARE(readFile(longer), awkwardBytes());
        // Three files, a.vexo, new.csv and longer.csv: the copies left no other file in the
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    void sameFileIsLeftUntouched_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("same path") << QString();
        // Resolves to a.csv through the sub folder made below.
        QTest::newRow("other spelling") << QStringLiteral("sub/../a.csv");
        QTest::newRow("symbolic link") << QStringLiteral("soft.csv");
        QTest::newRow("hard link") << QStringLiteral("hard.csv");
    }
    void sameFileIsLeftUntouched()
    {
        QFETCH(QString, link);
        QTemporaryDir dir;
        // Needed so that sub/../a.csv names an existing path.
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        const QString source = dir.filePath(QStringLiteral("a.csv"));
        writeFile(source, awkwardBytes());
        QVERIFY(QFile::link(source, dir.filePath(QStringLiteral("soft.csv"))));
        QCOMPARE(::link(QFile::encodeName(source).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("hard.csv"))).constData()),
                 0);
        // An unchanged modification time shows the same-file cases were not rewritten, which equal
        // bytes alone would not prove.
        const QDateTime before = QFileInfo(source).lastModified();

        copyFileReplacing(source, link.isEmpty() ? source : dir.filePath(link));
        stageFile(source, link.isEmpty() ? source : dir.filePath(link));
        QCOMPARE(readFile(source), awkwardBytes());
        QCOMPARE(QFileInfo(source).lastModified(), before);
    }

    // A staged file reads as the source, takes no copy of its bytes, and goes without it:
    // removing the staged name leaves the source.
    void stagedFileReadsAsTheSource()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.vexo"));
        writeFile(source, awkwardBytes());
        const QString staged = dir.filePath(QStringLiteral("TTT.csv"));
        writeFile(staged, QByteArray(4 << 20, 'x')); // an older copy, replaced whole
        stageFile(source, staged);
        QCOMPARE(readFile(staged), awkwardBytes());
        // The staged name is a symbolic link, which is how it reads as the source without a copy
        // of its bytes.
        QVERIFY(QFileInfo(staged).isSymLink());
        QVERIFY(QFile::remove(staged));
        QCOMPARE(readFile(source), awkwardBytes());
        // One entry: removing the link left only a.vexo behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 1);
    }

    void failureThrowsAndLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("source missing") << QStringLiteral("gone.csv") << QStringLiteral("out.csv");
        QTest::newRow("source is a folder") << QStringLiteral("folder") << QStringLiteral("out.csv");
        QTest::newRow("source is a pipe") << QStringLiteral("pipe.vexo") << QStringLiteral("out.csv");
        QTest::newRow("folder missing") << QStringLiteral("a.csv") << QStringLiteral("nofolder/out.csv");
        QTest::newRow("target is a folder") << QStringLiteral("a.csv") << QStringLiteral("folder");
        QTest::newRow("parent is a file") << QStringLiteral("a.csv") << QStringLiteral("old.csv/out.csv");
        if (::geteuid() != 0) // the superuser writes anywhere
            QTest::newRow("folder without write right") << QStringLiteral("a.csv") << QStringLiteral("locked/old.csv");
    }
    void failureThrowsAndLeavesNoTrace()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir dir;
        QDir root(dir.path());
        writeFile(dir.filePath(QStringLiteral("a.csv")), awkwardBytes());
        writeFile(dir.filePath(QStringLiteral("old.csv")), "old");
        root.mkdir(QStringLiteral("folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.vexo"))).constData(), 0600), 0);
        root.mkdir(QStringLiteral("locked"));
        writeFile(dir.filePath(QStringLiteral("locked/old.csv")), "old");
        // Read and search rights only: locked/old.csv can still be read, but no file can be made
        // in locked.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        const auto listing = [&] {
            return root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                + QDir(dir.filePath(QStringLiteral("locked"))).entryList(QDir::Files);
        };
        const QStringList before = listing();

        bool threw = false;
        try {
            copyFileReplacing(dir.filePath(source), dir.filePath(target));
        } catch (const FileError& error) {
            // Only a FileError with a non-empty reason counts as the expected failure.
            threw = !error.reason().isEmpty();
        }
        QVERIFY(threw);
        // The listing covers the top folder and locked, so no temporary or partial file may remain
        // in either.
        QCOMPARE(listing(), before);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("old.csv"))), QByteArray("old"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("locked/old.csv"))), QByteArray("old"));
        // Restores write rights so that QTemporaryDir can remove locked and its file.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

LUMARO_TEST_MAIN(FileCopyTest)
#include "tst_filecopy.moc"
