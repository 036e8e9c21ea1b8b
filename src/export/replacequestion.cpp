#include "export/replacequestion.h"

#include "export/exportnames.h"
#include "platform/filecopy.h"
#include "platform/messagebox.h"

#include <QFileInfo>

bool mayReplace(QWidget* parent, const QString& target, const QString& openedFile)
{
    const QFileInfo info(target);
    // A folder is no file to replace: the write fails with the system's reason.
    if (!info.exists() || info.isDir() || isSameFile(target, openedFile))
        return true;
    return MessageBox::ask(parent, replaceQuestionText(target));
}
