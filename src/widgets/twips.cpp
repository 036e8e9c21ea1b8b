/*
 * Reads the horizontal logical DPI only: at 96 DPI a twip is 96/1440 pixel.
 */
#include "widgets/twips.h"

#include <QPaintDevice>

TwipScale TwipScale::of(const QPaintDevice& device)
{
    return TwipScale(device.logicalDpiX() / 1440.0);
}
