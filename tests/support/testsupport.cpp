#include "testsupport.h"

#include "app/application.h"

void lumaroTestSetUp(QApplication& app)
{
    configureApplication(app);
}
