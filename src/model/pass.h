#pragma once

#include "model/curveplot.h"
#include "model/curveslots.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class RecordSource;

// The drawing pass as arithmetic: the four curves in twips from the record source, the pan
// step, and how the navigation buttons change, from values the window gathers. The window
// runs it link by link in the curves' order (MainWindow::drawHsvCurve .. drawTpvCurve) and applies
// the result; a pass without a window runs the whole chain (drawingPass).

// Changes to the buttons a pass may switch: ">" with ">>", "<" with "<<", and zoom out.
// Empty where the pass leaves a button as it stands.
struct NavigationChanges {
    std::optional<bool> forward, back, zoomOut;

    bool operator==(const NavigationChanges&) const = default;
};

struct PassInputs {
    TickedCurves ticked{};
    QString rangeMin, rangeMax;  // the range boxes' texts
    bool forwardActs = false;    // ">" as it stands before the pass
    std::int32_t viewStart = 0;
    ViewScale scale;
};

struct PassCurve {
    std::size_t slot; // into CurveSlots
    CurvePlot plot;
};

struct PassResult {
    std::vector<PassCurve> curves; // every ticked curve, in the slots' order
    double yUnit = 0.0;            // value units per twip of height
    std::int32_t pageCount = 0;    // the pan step in records
    NavigationChanges navigation;
};

class DrawingPass {
public:
    // spareBuffers: memory that earlier passes' points left, for the curves' points.
    DrawingPass(const RecordSource& records, PassInputs inputs, std::vector<std::vector<QPoint>> spareBuffers = {});

    // A link of the chain before the last: the slot's curve, then the buttons, which the
    // first ticked curve of the pass decides.
    void drawLink(std::size_t slot);
    // The last link: the slot's curve, the pan step from the widest span drawn, then the buttons.
    void drawLastLink(std::size_t slot);

    double yUnit() const { return m_result.yUnit; }
    // The curves drawn since the last call, in the slots' order: they can be worked on while
    // the pass goes on. takeResult holds those drawn after.
    std::vector<PassCurve> takeCurves() { return std::exchange(m_result.curves, {}); }
    PassResult takeResult() { return std::move(m_result); }

private:
    std::int32_t drawCurve(std::size_t slot);
    void evaluateNavigation(std::size_t slot, std::int32_t stopIndex);

    const RecordSource& m_records;
    PassInputs m_inputs;
    double m_min;
    std::vector<std::vector<QPoint>> m_spareBuffers;
    bool m_navReady = false; // an earlier curve of this pass has decided the buttons
    PassResult m_result;
};

// The whole chain at once.
PassResult drawingPass(const RecordSource& records, PassInputs inputs);
