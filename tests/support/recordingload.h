#pragma once

#include "app/mainwindow.h"
#include "import/recordingloader.h"
#include "recordingwriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Loads a recording of `rows` rows as recordingText writes it (time stamps from
// "2022-7-7 2:12:16", one a second; HSV = 20.0 + (row % 97) / 10, HPV, TSV and TPV 15, 30
// and 45 above it) through loadRecords, as the open command would.
inline void loadRecording(MainWindow& form, const QTemporaryDir& dir, int rows)
{
    const QString stem = dir.filePath(QStringLiteral("run"));
    writeFile(stem + QStringLiteral(".csv"), recordingText(rows));
    form.state.workbookPath = stem;
    form.loader().loadRecords();
}
