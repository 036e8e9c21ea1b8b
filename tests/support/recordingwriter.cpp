/*
 * Builds recording files for the tests. writeFile stores bytes or fails the running test.
 * recordingTime counts seconds from 2:12:16 on the seventh day. recordingText joins a header with
 * rows made from those stamps.
 */
#include "recordingwriter.h"

#include <QFile>
#include <QTest>

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(path)), __FILE__, __LINE__);
}

QString recordingTime(int index)
{
    // Worked example: index 0 gives 7936 seconds, "2022-7-7 2:12:16"; index 78464 reaches 86400
    // and rolls to "2022-7-8 0:00:00". Hours are not padded.
    const int seconds = 2 * 3600 + 12 * 60 + 16 + index;
    return QStringLiteral("2022-7-%1 %2:%3:%4")
        .arg(7 + seconds / 86400)
        .arg(seconds / 3600 % 24)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray recordingText(int rows, const QByteArray& header)
{
    QByteArray text = header + "\r\n";
    // 48 bytes is a per-row size estimate, so the text rarely regrows while rows are appended.
    text.reserve(text.size() + qsizetype(rows) * 48);
    for (int i = 0; i < rows; ++i) {
        text += recordingTime(i).toLatin1();
        text += ',' + QByteArray::number(i % 1000) + ',';
        for (int channel = 0; channel < 4; ++channel) {
            // Channel bases are 20.0, 35.0, 50.0 and 65.0, plus (i % 97) tenths; row 3, channel 1
            // gives 353, written "35.3".
            const int tenths = 200 + channel * 150 + i % 97;
            text += QByteArray::number(tenths / 10) + '.' + QByteArray::number(tenths % 10);
            text += channel < 3 ? "," : "\r\n";
        }
    }
    return text;
}
