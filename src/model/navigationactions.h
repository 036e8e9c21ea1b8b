#pragma once

#include "model/viewsteps.h"

#include <cstdint>

struct NavigationChanges;

// Which of the window's actions on the view may act now. The buttons show it and the keys,
// the wheel and the menus ask it; it is worked out here, from the view, the recording and
// the last pass, and never read back from a widget.
struct NavigationActions {
    bool forward = false;   // ">" and ">>"
    bool back = false;      // "<" and "<<"
    bool zoomIn = false;    // "放大"
    bool zoomOut = false;   // "缩小"
    bool recording = false; // a loaded recording's own controls: the curve switches, "另存Excel"

    bool operator==(const NavigationActions&) const = default;

    // What a drawing pass decided.
    void apply(const NavigationChanges& changes);
    // A load starts, or the window shows no recording: nothing acts on a view.
    void loadStarted() { *this = {}; }
    // After a load's first pass. Kept on purpose: ">" and ">>" act even when the pass found no
    // further records, as users have always found them after a load; "<", "<<" and zoom in
    // stay as the pass left them.
    void loadShown();
    // Zoom out has taken the view to `now`; `overviewBefore`: it started at 1 twip or beyond.
    // Switched off at 1 twip, and among the overview levels at the one that holds the whole
    // recording. Zoom in acts again below the widest spacing.
    void zoomedOutTo(ViewScale now, bool overviewBefore, std::int32_t recordCount);
    // Zoom in has taken the view to `now`: switched off at the widest spacing.
    void zoomedInTo(ViewScale now);
    // A span shown at the widest level that holds it (Shift+drag, Home): both zooms as the
    // buttons would leave them at that level; the pass then sets zoom out from what it drew.
    void spanShownAt(ViewScale scale, std::int32_t recordCount);
};

// Home and End act while a loaded recording's chart is drawn.
inline bool wholeAndEndAct(bool chartShown, const NavigationActions& actions)
{
    return chartShown && actions.recording;
}
