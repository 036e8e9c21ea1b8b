#include "widgets/commondialog.h"

#include "platform/errors.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
CommonDialog::Script& script()
{
    static CommonDialog::Script instance;
    return instance;
}
} // namespace

void CommonDialog::setScript(Script stand_in)
{
    script() = std::move(stand_in);
}

QStringList CommonDialog::nameFilters(const QString& filter)
{
    QStringList result;
    if (filter.isEmpty())
        return result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // Patterns of one entry are separated by ";", Qt's by spaces.
        QString pattern = i + 1 < parts.size()
            ? parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '))
            : QString();
        if (pattern.isEmpty())
            pattern = QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return result;
}

void CommonDialog::ShowOpen()
{
    show(Mode::Open);
}
void CommonDialog::ShowSave()
{
    show(Mode::Save);
}

void CommonDialog::show(Mode mode)
{
    std::optional<QString> chosen;
    if (script()) {
        chosen = script()(*this, mode);
    } else {
        QFileDialog dialog(m_parent);
        dialog.setAcceptMode(mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The commands take the path exactly as typed: the open dialog accepts a name that
        // does not exist (the command then tells the user it cannot be read), nothing is
        // added to a typed name, and saving over a file asks nothing. A desktop's own dialog
        // may refuse a missing name, add the filter's extension or ask before replacing, so
        // the dialog is always this toolkit's own.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        const QStringList filters = nameFilters(Filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!FileName.isEmpty()) {
            const QFileInfo proposed(FileName);
            if (proposed.isAbsolute())
                dialog.setDirectory(proposed.absolutePath());
            dialog.selectFile(proposed.fileName());
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen) {
        if (CancelError)
            throw ::CancelError();
        return;
    }
    // Paths in the platform's own form: drive letters and backslashes on Windows, where the
    // staging rules read a file's drive from the first three characters ("C:\").
    FileName = QDir::toNativeSeparators(*chosen);
}
