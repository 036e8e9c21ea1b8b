#pragma once

#include "platform/textencoding.h"

#include <QByteArrayView>
#include <QString>

// A cell read from a file as bytes: UTF-8, or GB18030 in a file of that encoding (a UTF-16
// file's text is decoded to UTF-8 before its cells are found).
QString cellText(QByteArrayView bytes, TextEncoding encoding);
// Its value as cellValue reads its text; NaN where it is no number.
double cellNumber(QByteArrayView bytes, TextEncoding encoding);
