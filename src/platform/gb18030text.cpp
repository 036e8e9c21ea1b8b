#include "platform/gb18030text.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#endif

QString decodeGb18030(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    constexpr UINT Gb18030CodePage = 54936;
    if (bytes.isEmpty() || bytes.size() > qsizetype(INT_MAX))
        return {};
    // Every byte gives at most one UTF-16 unit; bytes that are no character become U+FFFD.
    QString text(bytes.size(), Qt::Uninitialized);
    const int units = MultiByteToWideChar(Gb18030CodePage, 0, bytes.data(), int(bytes.size()),
                                          reinterpret_cast<wchar_t*>(text.data()), int(text.size()));
    text.resize(units);
    return text;
#else
    QStringDecoder fromGb18030("GB18030");
    return fromGb18030.decode(bytes);
#endif
}
