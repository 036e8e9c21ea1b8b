#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// Where Qt's catalogues lie: Qt's own folder on Linux (Debian's qt6-translations-l10n); on
// Windows the folder "translations" beside the program, where the zip and the installer put
// them. Qt's own path there is worked out from Qt6Core.dll's folder as if it were the bin
// folder of a Qt installation, and so names a folder beside the program's.
QString qtTranslationsFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// Qt's own texts (the file dialogs, a message box's buttons) in the user's language, from
// Qt's catalogue for the system's locale. Lumaro's own captions are written in Chinese and
// stay so in every language. Where Qt has no catalogue for the language (or a Linux lacks
// qt6-translations-l10n) Qt's texts stay English.
void loadQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsFolder()))
        app.installTranslator(translator);
    else
        delete translator;
}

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
    loadQtTranslations(app);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
#ifdef Q_OS_WIN
    chooseApplicationFont(app);
#endif
    if (QFile::exists(QStringLiteral(":/lumaro.ico")))
        app.setWindowIcon(QIcon(QStringLiteral(":/lumaro.ico")));
}
