/*
 * Keeps the view actions' switches in step with what a pass decides and with each zoom step. Any
 * change a pass leaves unset keeps the switch's current value.
 */
#include "model/navigationactions.h"

#include "model/pass.h"

void NavigationActions::apply(const NavigationChanges& changes)
{
    if (changes.forward)
        forward = *changes.forward;
    if (changes.back)
        back = *changes.back;
    if (changes.zoomOut)
        zoomOut = *changes.zoomOut;
}

void NavigationActions::loadShown()
{
    forward = zoomOut = recording = true;
}

void NavigationActions::zoomedOutTo(ViewScale now, bool overviewBefore, std::int32_t recordCount)
{
    // Coming from an overview level, zoom out stops only once the level holds the whole recording.
    // Otherwise it stops at the narrowest spacing.
    if (overviewBefore ? holdsAll(now, recordCount) : now.xStep == NarrowestXStep)
        zoomOut = false;
    if (now.xStep < WidestXStep)
        zoomIn = true;
}

void NavigationActions::zoomedInTo(ViewScale now)
{
    if (now.xStep >= WidestXStep)
        zoomIn = false;
}

void NavigationActions::spanShownAt(ViewScale scale, std::int32_t recordCount)
{
    zoomOut = scale.perTwip > 1 ? !holdsAll(scale, recordCount) : scale.xStep > NarrowestXStep;
    zoomIn = scale.xStep < WidestXStep;
}
