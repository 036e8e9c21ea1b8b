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

} // namespace

ReadTail readTailOf(const QString& path)
{
    ReadTail tail;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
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
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() < tail.size)
        return true;
    return bytesAt(file, tail.size - tail.bytes.size(), tail.bytes.size()) != tail.bytes;
}
