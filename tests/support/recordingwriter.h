#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a file, replacing it; fails the running test when that is not possible.
void writeFile(const QString& path, const QByteArray& bytes);

// A recording as the HMI writes it: a header row, then rows of a time stamp such as
// "2022-7-7 2:12:16", a millisecond column and four one-decimal channel values.
QByteArray recordingText(int rows, const QByteArray& header = "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV");

// The time stamp of a data row of recordingText, from 0.
QString recordingTime(int index);
