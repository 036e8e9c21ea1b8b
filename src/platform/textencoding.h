#pragma once

// How a CSV file's text is written: decided by its byte-order mark, or else by the rows read
// first (UTF-8 when they read as UTF-8, GB18030 otherwise).
enum class TextEncoding { Utf8, Gb18030, Utf16LE, Utf16BE };

inline bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}
