#pragma once

#include <QByteArrayView>
#include <QString>

// Copies the bytes of source onto target. The target is written beside its final name
// and renamed into place only when complete, so an existing target is replaced by a whole
// copy or left as it was, never truncated; a target that is no regular file is refused
// (requireReplaceable). A target that is the source itself (same file
// through any path or link) is left untouched. A source that is no plain file (a folder, a
// pipe, a device) is refused. Throws FileError with the reason on failure, the system's own
// where the system refused (a full disk says so).
void copyFileReplacing(const QString& source, const QString& target);

// Puts the bytes of source at target for a reader that only reads them: a symbolic link to
// the source where the system has them (no time or space spent on a copy of any size), a
// copy as copyFileReplacing makes it elsewhere or when the link cannot be made.
void stageFile(const QString& source, const QString& target);

// Writes bytes to target, replacing a file there in the same whole-or-nothing way.
void writeFileReplacing(const QString& target, QByteArrayView bytes);

// Throws FileError with the reason when target stands and is no regular file once links are
// followed: a pipe, a device, a folder, a link to one of them or a link to nothing. Writes
// go only over regular files or where nothing stands; the two writers above check it first.
void requireReplaceable(const QString& target);

// Whether both paths name one existing file.
bool isSameFile(const QString& a, const QString& b);
