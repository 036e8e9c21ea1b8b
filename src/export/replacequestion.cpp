#include "export/replacequestion.h"

#include "export/exportnames.h"
#include "platform/filecopy.h"
#include "widgets/messagebox.h"

#include <QFileInfo>

bool mayReplace(QWidget* parent, const QString& target, const QString& openedFile)
{
    const QFileInfo info(target);
    // A folder, a pipe or a device is no file to replace: the write refuses it with the
    // reason, and no question comes first.
    if (!info.exists() || !info.isFile() || isSameFile(target, openedFile))
        return true;
    return MessageBox::ask(parent, replaceQuestionText(target));
}
