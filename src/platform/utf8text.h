#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// UTF-8 bytes as text, every character kept. QString::fromUtf8 drops a leading U+FEFF, which
// would turn a cell holding only that character into an empty one (and end a column there).
// A sequence cut off at the end reads as a replacement character, as a broken one inside does.
inline QString utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// Whether a file's text is UTF-8: valid throughout, or a UTF-8 text with a few broken
// sequences (a cell pasted in another encoding), which then read as replacement characters.
// The rule: fewer than one in ten of its non-ASCII sequences is broken. Text in GB18030, the
// other encoding of the exports, read as UTF-8 is mostly broken sequences (at best a few of
// its two-byte characters pass as UTF-8 by chance).
bool readsAsUtf8(QByteArrayView text);
