#pragma once

// Shared by the picture-save suites: run the command with a scripted user at the dialog and
// check what it wrote.

#include "app/mainwindow.h"
#include "chart/picturebox.h"
#include "scripteduser.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <optional>

struct PictureSave {
    QString temporary;            // where the temporary picture went; empty without a dialog
    bool temporaryAtDialog = false; // it was written before the dialog showed
    QString proposed, filter;
    bool cancelError = false;
    QStringList messages;
    QStringList questions;
};

// Clicks the save-picture command; the dialog answers `chosen`, or Cancel for nothing; a
// question whether to replace a file is answered `replace`.
inline PictureSave savePicture(MainWindow& form, std::optional<QString> chosen, bool replace = false)
{
    PictureSave run;
    ScriptedUser user;
    user.answerQuestions(replace);
    user.answerWith([&](const ScriptedUser::Dialog& dialog) {
        // The command chose its staging root before it wrote the temporary picture.
        run.temporary = form.state.StageRoot + QStringLiteral("VEXO_QUXIAN.BMP");
        run.temporaryAtDialog = dialog.mode == CommonDialog::Mode::Save && QFile::exists(run.temporary);
        run.proposed = dialog.fileName;
        run.filter = dialog.filter;
        run.cancelError = dialog.cancelError;
        return chosen;
    });
    click(form, QStringLiteral("保存图片"));
    run.messages = user.messages;
    run.questions = user.questions;
    return run;
}

// The saved file is a 24-bit BMP of pictureCanvas's size showing the chart: its white
// background and a grey grid line where the layout puts them.
inline void verifyChartPicture(const QString& path, MainWindow& form)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QVERIFY(header.startsWith("BM"));
    QCOMPARE(int(uchar(header[28])), 24); // bits per pixel

    const QImage picture(path, "BMP");
    QCOMPARE(picture.size(), form.pictureCanvas->size());
    const TwipScale scale = TwipScale::of(form);
    // Twips: inside the curve area between grid lines, and on the first grid line from the top.
    QCOMPARE(picture.pixelColor(scale.point(1300, 300)), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(scale.point(3000, 720)), systemColour(0x00EAE0E0u));
}
