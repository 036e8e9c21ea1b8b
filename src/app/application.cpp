#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStyleFactory>

void configureApplication(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("Lumaro"));
    if (QFile::exists(QStringLiteral(":/lumaro.ico")))
        app.setWindowIcon(QIcon(QStringLiteral(":/lumaro.ico")));
}
