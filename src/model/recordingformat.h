#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Cell A1 of a recording: "VEXO  TIME" (two spaces) in the controller's own files,
// "MCGS_Time" in the HMI's exports; exact and case-sensitive, nothing trimmed.
bool isRecordingHeader(QByteArrayView a1Utf8);

// 1-based position of the first occurrence of a file-kind marker (".csv", ".vexo") anywhere
// in a path, folders included; 0 when absent. Case-sensitive.
int markerPosition(const QString& path, QStringView marker);

// The message for a file that is not a recording, by its name or by its header.
inline const QString WrongFormatText = QStringLiteral("文件格式不正确！");

// The staging copy of a controller file, in the root that receives it.
inline const QString StagingFileName = QStringLiteral("TTT.csv");

// The window caption of an opened recording: the program name, six spaces and the whole
// chosen path.
QString captionFor(const QString& path);
