#pragma once

#include <QString>

// Copies a controller file byte for byte onto the staging file, replacing an older copy.
// Throws FileError when the source is not a readable plain file or the copy fails; the
// target is only touched once the source is known to be there, and is only ever the
// staging file, never the user's own.
void copyForStaging(const QString& source, const QString& target);
