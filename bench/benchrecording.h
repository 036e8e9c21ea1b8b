#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdio>

// What the benchmarks of loads share: the rows they write and the memory they report.

// A line of /proc/self/status in KiB: "VmHWM" the peak resident set so far, "RssAnon" the
// anonymous memory resident now.
inline long statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// A data row as the HMI writes it, for the i-th second of the recording.
inline int writeRow(char (&row)[96], int i)
{
    const int s = 2 * 3600 + 12 * 60 + 16 + i;
    const int v = i % 97;
    return std::snprintf(row, sizeof row, "2022-7-%d %d:%02d:%02d,%d,%d.%d,%d.%d,%d.%d,%d.%d\r\n", 7 + s / 86400,
                         s / 3600 % 24, s / 60 % 60, s % 60, i % 1000, 20 + v / 10, v % 10, 35 + v / 10, v % 10,
                         50 + v / 10, v % 10, 65 + v / 10, v % 10);
}
