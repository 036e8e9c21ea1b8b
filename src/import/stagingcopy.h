#pragma once

#include <QString>

// Copies a controller file byte for byte onto the staging file, replacing an older copy.
// Throws FileError when the source is not a plain file (a pipe would never end) or the
// copy fails; the target is only touched once the source is known to be there, and is
// replaced only by a complete copy.
void copyForStaging(const QString& source, const QString& target);
