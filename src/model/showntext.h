#pragma once

#include <QString>
#include <QStringView>

// No screen shows more than a few hundred characters of one line of label text, so a cell
// text is shown up to this many UTF-16 code units. Laying out a whole cell of megabytes would
// hold the window for seconds and show nothing more.
inline constexpr qsizetype MaxShownTextLength = 1024;

// A cell text as a label or the ruler's box shows it: whole up to MaxShownTextLength, else cut
// there (never inside a surrogate pair).
inline QString shownText(QStringView text)
{
    if (text.size() <= MaxShownTextLength)
        return text.toString();
    const qsizetype cut = text[MaxShownTextLength - 1].isHighSurrogate() ? MaxShownTextLength - 1 : MaxShownTextLength;
    return text.first(cut).toString();
}
