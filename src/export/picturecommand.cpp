#include "export/picturecommand.h"

#include "app/application.h"
#include "app/commandline.h"
#include "app/form1.h"
#include "export/chartpicture.h"
#include "export/exportnames.h"
#include "export/picturefile.h"
#include "import/loadmemory.h"
#include "platform/errors.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <future>

namespace {

void printError(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Loads the file into an unshown window and sets the view the request asks for. The exit
// status when it cannot (the reason is on standard error by then), else 0.
int drawRequestedChart(Form1& form, const CommandLine& line)
{
    const PictureRequest& request = line.picture;
    form.setCurveColumnNames(line.columns);
    form.openRecording(line.file);
    form.waitForWholeRecording();
    if (form.state.DDFF == False)
        return 1; // the load said why
    form.Text16->setText(request.range.low);
    form.Text17->setText(request.range.high);
    for (std::size_t slot = 0; slot < request.curves.size(); ++slot)
        form.curveSwitches()[slot]->setChecked(request.curves[slot]);
    if (!request.records) {
        form.showWholeRecording();
        return 0;
    }
    const std::int32_t count = form.records().recordCount();
    if (request.records->first > count) {
        printError(QStringLiteral("--records: the recording has %1 records.").arg(count));
        return 2;
    }
    form.showRecords(request.records->first - 1, std::min(request.records->last, count) - 1);
    return 0;
}

} // namespace

int writePictureFromCommandLine(const CommandLine& line, int argc, char* argv[])
{
    // Nothing is shown, so no display is needed: Qt's platform without a screen, unless the
    // arguments name another.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The memory of the load is touched on the second core while the toolkit starts, as the
    // splash window touches it while it stands: fresh pages cost more than the reading.
    std::future<PreparedLoadMemory> loadMemory = std::async(std::launch::async, prepareLoadMemory);
    QApplication app(argc, argv);
    configureApplication(app);
    const PictureRequest& request = line.picture;
    // A message box would wait for a click no one gives: every message goes to standard
    // error, and a question gets "否".
    MessageBox::setScript(printError);
    MessageBox::setQuestionScript([](const QString& text) {
        printError(text);
        return false;
    });
    if (!pictureFormatAvailable(request.format)) {
        printError(QStringLiteral("This build cannot write SVG pictures (it has no Qt SVG)."));
        return 2;
    }
    if (isSameFile(request.out, line.file)) {
        printError(pictureOverRecordingText(request.out));
        return 2;
    }
    Form1 form;
    form.adoptLoadMemory(loadMemory.get());
    if (const int status = drawRequestedChart(form, line))
        return status;
    try {
        const QByteArray bytes = chartPictureFile(form.chartPicture(), request.format,
                                                  request.size.value_or(chartPictureSize()));
        writeFileReplacing(request.out, bytes);
    } catch (const FileError& error) {
        printError(saveFailedText(error.reason()));
        return 1;
    }
    return 0;
}
