#pragma once

#include <QDateTime>
#include <QString>

// The name the picture save proposes: the local date and time as 14 digits
// (yyyyMMddhhmmss, hours 00 to 23), no extension.
QString proposedPictureName(const QDateTime& now);

// The name the data copy proposes: the opened path up to its first ".vexo" (in any case,
// folders included), else up to its first ".csv" (for a file read where it lies, the
// loader's path without extension). The opened path itself when it holds neither.
QString proposedCopyName(const QString& openedFile);

// The name the data copy is written under: the chosen name with the copy's suffix added,
// unless the name already ends with that suffix (in any case: "run.CSV" opens in a
// spreadsheet program as it is).
QString copyTargetName(const QString& chosen, const QString& suffix);

// The message of a save that failed, with the reason.
QString saveFailedText(const QString& reason);

// The message of a data copy that was not made because a file of the name exists.
QString copyNotMadeText(const QString& existing);

// The question before a save replaces an existing file.
QString replaceQuestionText(const QString& existing);

// The reason a picture is not written over the recording on the chart.
QString pictureOverRecordingText(const QString& recording);
