#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QStyleFactory>
#include <algorithm>

namespace {

#ifdef Q_OS_WIN
// Qt's default face on Windows is "MS Shell Dlg 2", a name the system resolves as it likes;
// Wine resolves it to a CJK face whose Latin letters are thin. The window's own face is
// "宋体" (SimSun) where the system has it; elsewhere the default face is named explicitly.
void chooseApplicationFont(QApplication& app)
{
    QFont font = QApplication::font();
    const QStringList families = QFontDatabase::families();
    const QString simSun[] = {QStringLiteral("宋体"), QStringLiteral("SimSun")};
    const auto found = std::find_if(std::begin(simSun), std::end(simSun),
                                    [&families](const QString& name) { return families.contains(name); });
    font.setFamilies(QStringList{found != std::end(simSun) ? *found : QFontInfo(font).family()});
    app.setFont(font);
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
