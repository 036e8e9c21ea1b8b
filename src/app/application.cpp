#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStyleFactory>

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMARO_VERSION));
}

void configureApplication(QApplication& app)
{
    nameApplication();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QFile::exists(QStringLiteral(":/lumaro.ico")))
        app.setWindowIcon(QIcon(QStringLiteral(":/lumaro.ico")));
}
