#pragma once

#include <QString>

// The text for a path that names no file to read, with the system's reason for it: "无法打开
// “/d/run.csv”：No such file or directory", or "…：File name too long" for a name longer
// than the system allows, where a bare "not found" would mislead.
QString openFailureText(const QString& path);
