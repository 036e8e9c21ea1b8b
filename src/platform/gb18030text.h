#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes GB18030 text (which covers GBK and GB2312, the encoding of Chinese Windows
// exports). Qt reaches GB18030 through ICU, which the Windows build leaves out; there the
// system's own code page decodes it.
QString decodeGb18030(QByteArrayView bytes);
