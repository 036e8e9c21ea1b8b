#include "platform/gb18030text.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#endif

QString decodeGb18030(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    // Windows has GB18030 as code page 54936. Wine lacks it and has only GBK (936), which
    // decodes the same text but for GB18030's four-byte sequences.
    constexpr UINT Gb18030CodePage = 54936, GbkCodePage = 936;
    static const UINT codePage = IsValidCodePage(Gb18030CodePage) ? Gb18030CodePage : GbkCodePage;
    if (bytes.isEmpty() || bytes.size() > qsizetype(INT_MAX))
        return {};
    // Every byte gives at most one UTF-16 unit; bytes that are no character become a
    // replacement character.
    QString text(bytes.size(), Qt::Uninitialized);
    const int units = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()),
                                          reinterpret_cast<wchar_t*>(text.data()), int(text.size()));
    text.resize(units);
    return text;
#else
    QStringDecoder fromGb18030("GB18030");
    return fromGb18030.decode(bytes);
#endif
}
