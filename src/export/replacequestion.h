#pragma once

#include <QString>

class QWidget;

// Whether a save may write `target`. A file standing there is replaced only when the user
// says so ("是"; "否" is the default): a silent replacement loses data. The opened file
// itself is never asked about: the copy leaves it as it is.
bool mayReplace(QWidget* parent, const QString& target, const QString& openedFile);
