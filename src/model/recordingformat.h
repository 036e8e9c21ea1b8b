#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Cell A1 of a recording: "VEXO  TIME" (two spaces) in the controller's own files,
// "MCGS_Time" in the HMI's exports; exact and case-sensitive, nothing trimmed.
bool isRecordingHeader(QByteArrayView a1Utf8);

// 1-based position of the first occurrence of a file-kind marker (".csv", ".vexo") anywhere
// in a path, folders included; 0 when absent. The marker's ASCII letters match in either
// case: "RUN.CSV" and "Run.Vexo", as panels that write FAT sticks name their exports, are
// recordings too. No other letter folds: "ſ" is no "s".
int markerPosition(const QString& path, QStringView marker);

// Whether a file's first cell says it is a recording, whatever its name: how the desktop
// knows one. Reads no more than the first row (and at most 64 MB of it); false for a file
// that cannot be read.
bool startsAsRecording(const QString& path);

// The message for a file that is not a recording, by its name or by its header.
inline const QString WrongFormatText = QStringLiteral("文件格式不正确！");

// The staging copy of a controller file, in the root that receives it.
inline const QString StagingFileName = QStringLiteral("TTT.csv");

// The window caption of an opened recording: the program name, six spaces and the whole
// chosen path.
QString captionFor(const QString& path);
