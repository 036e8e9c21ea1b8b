/*
 * Judges whether bytes are UTF-8: valid text passes at once; otherwise a scan counts well-formed
 * multi-byte sequences against non-ASCII bytes that start none.
 */
#include "platform/utf8text.h"

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at text[i], 0 for none.
qsizetype sequenceAt(QByteArrayView text, qsizetype i)
{
    // Bytes past the end read as 0, which fits no continuation range, so a sequence cut off at the
    // end counts as broken.
    const auto byte = [&](qsizetype k) { return i + k < text.size() ? uchar(text[i + k]) : 0u; };
    const auto within = [](uint b, uint low, uint high) { return b >= low && b <= high; };
    const uint lead = byte(0);
    if (within(lead, 0xC2, 0xDF))
        return within(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (within(lead, 0xE0, 0xEF)) {
        // These bounds reject overlong forms (E0 needs A0 or more) and surrogates (ED stops at
        // 9F).
        const uint low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (within(lead, 0xF0, 0xF4)) {
        const uint low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) && within(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

} // namespace

bool readsAsUtf8(QByteArrayView text)
{
    if (text.isValidUtf8())
        return true;
    qsizetype wellFormed = 0, broken = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (uchar(text[i]) < 0x80) {
            ++i;
        } else if (const qsizetype length = sequenceAt(text, i)) {
            ++wellFormed;
            i += length;
        } else {
            ++broken;
            ++i;
        }
    }
    // Example: 9 well-formed sequences with 1 broken byte pass (9 >= 9); 2 broken bytes need 18.
    return wellFormed >= 9 * broken;
}
