#include "model/cellbytes.h"

#include "platform/gb18030text.h"
#include "platform/utf8text.h"
#include "platform/vbnumber.h"

#include <limits>

QString cellText(QByteArrayView bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Gb18030 ? decodeGb18030(bytes) : utf8Text(bytes);
}

double cellNumber(QByteArrayView bytes, TextEncoding encoding)
{
    // Most cells are plain decimals, read straight from the bytes: a scan reads tens of
    // millions of them.
    if (double value; vbnumber_detail::plainDecimal(bytes.data(), bytes.data() + bytes.size(), value))
        return value;
    if (bytes.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    // A cell of megabytes of digits is cut to the digits that decide its value before it is
    // decoded: its UTF-16 text would take twice its size in fresh memory.
    if (const QString shortened = shortenedLongDecimal(bytes.trimmed()); !shortened.isEmpty())
        return cellValue(shortened).value_or(std::numeric_limits<double>::quiet_NaN());
    return cellValue(cellText(bytes, encoding)).value_or(std::numeric_limits<double>::quiet_NaN());
}
