#pragma once

#include <QByteArray>
#include <QString>

// What is known of the bytes a read took from a recording: how many there were and the last
// of them. A file that only grew still holds those bytes where they were; one rewritten in
// place (the same file given other text, of any size) almost never does, since its time
// stamps differ.
struct ReadTail {
    static constexpr qint64 TailBytes = 4096;

    qint64 size = -1; // bytes of the file when it was read
    QByteArray bytes; // its last TailBytes bytes then, all of them for a smaller file
};

// The file's size and last bytes now, taken before it is read. Without its bytes when it
// cannot be opened just now.
ReadTail readTailOf(const QString& path);

// Whether the file at path no longer holds the bytes a read took: it is shorter, or those
// bytes changed. False when it cannot tell, the file not being readable just now.
bool rewrittenSince(const QString& path, const ReadTail& tail);
