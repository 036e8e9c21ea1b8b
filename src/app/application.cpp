#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QStyleFactory>

namespace {

#ifdef Q_OS_WIN
// Qt's default face on Windows is "MS Shell Dlg", a name the system resolves as it likes;
// Wine resolves it, and every common Windows face it lacks, to a CJK face whose Latin
// letters are thin. Dialogs and message boxes take the window's own face "宋体" (SimSun)
// where the system has it, else the first Latin face found: Windows 10 and 11's, older
// Windows', and the one Wine finds on Linux. The size stays Qt's default.
void chooseApplicationFont(QApplication& app)
{
    const QStringList present = QFontDatabase::families();
    for (const char* family : {"宋体", "SimSun", "Segoe UI", "Tahoma", "DejaVu Sans"}) {
        const QString name = QString::fromUtf8(family);
        if (present.contains(name)) {
            QFont font = QApplication::font();
            font.setFamilies({name});
            app.setFont(font);
            return;
        }
    }
}
#endif

} // namespace

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMARO_VERSION));
}

void configureApplication(QApplication& app)
{
    nameApplication();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
#ifdef Q_OS_WIN
    chooseApplicationFont(app);
#endif
    if (QFile::exists(QStringLiteral(":/lumaro.ico")))
        app.setWindowIcon(QIcon(QStringLiteral(":/lumaro.ico")));
}
