#include "import/readtail.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// `length` bytes of the file from `from`; fewer when it is shorter than that.
QByteArray bytesAt(QFile& file, qint64 from, qint64 length)
{
    if (!file.seek(from))
        return {};
    return file.read(length);
}

// Opens a regular file only: opening a named pipe would wait for a program to write into it.
bool openRegular(QFile& file)
{
    return !file.fileName().isEmpty() && QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

ReadTail readTailOf(const QString& path)
{
    ReadTail tail;
    QFile file(path);
    if (!openRegular(file)) {
        tail.size = QFileInfo(path).size();
        return tail;
    }
    tail.size = file.size();
    const qint64 length = std::min(tail.size, ReadTail::TailBytes);
    tail.bytes = bytesAt(file, tail.size - length, length);
    tail.size = tail.size - length + tail.bytes.size(); // shortened meanwhile: what was read
    return tail;
}

bool rewrittenSince(const QString& path, const ReadTail& tail)
{
    QFile file(path);
    if (!openRegular(file))
        return false;
    if (file.size() < tail.size)
        return true;
    return bytesAt(file, tail.size - tail.bytes.size(), tail.bytes.size()) != tail.bytes;
}
