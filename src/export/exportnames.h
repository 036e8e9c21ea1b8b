#pragma once

#include <QDateTime>
#include <QString>

// The name the picture save proposes: the local date and time as 14 digits
// (yyyyMMddhhmmss, hours 00 to 23), no extension.
QString proposedPictureName(const QDateTime& now);

// The name the data copy proposes: the opened path up to its first ".vexo" (exact case,
// folders included), else the loader's path without extension.
QString proposedCopyName(const QString& openedFile, const QString& dz);

// Whether the open command took the path for a recording: it holds ".csv" or ".vexo"
// somewhere, exact case.
bool isRecordingPath(const QString& path);

// The message of a save that failed, with the reason.
QString saveFailedText(const QString& reason);
