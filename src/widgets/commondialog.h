#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// A common file dialog with the properties the commands use. Nothing is set at creation;
// each command sets what it needs just before showing it.
class CommonDialog {
public:
    enum class Mode { Open, Save };

    explicit CommonDialog(QWidget* parent = nullptr) : m_parent(parent) {}

    bool CancelError = false; // Cancel throws CancelError instead of returning
    QString FileName;         // proposed name before, chosen full path after
    QString Filter;           // "label|pattern|label|pattern…", read back unchanged

    void ShowOpen();
    void ShowSave();

    // Tests answer the dialog instead of a user: the script receives the dialog as set up
    // and returns the chosen path, or nothing for Cancel. An empty function restores the
    // real dialog.
    using Script = std::function<std::optional<QString>(const CommonDialog& dialog, Mode mode)>;
    static void setScript(Script script);

    // The Qt name filters that stand for Filter: "label (pattern pattern…)" per pair, the
    // patterns of a pair being separated by ";"; a label without a pattern lists every file.
    static QStringList nameFilters(const QString& filter);

private:
    void show(Mode mode);
    QWidget* m_parent;
};
