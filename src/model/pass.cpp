/*
 * Runs one drawing pass over the four curve slots in order. Each ticked slot's curve is plotted
 * into a reused spare buffer where one is left, and its span widens the pan step. Only the first
 * ticked slot sets the navigation changes. The last slot turns the widest span into the page count
 * before its own evaluation.
 */
#include "model/pass.h"

#include "model/recordsource.h"
#include "platform/vbnumber.h"

#include <algorithm>

DrawingPass::DrawingPass(const RecordSource& records, PassInputs inputs, std::vector<std::vector<QPoint>> spareBuffers)
    : m_records(records), m_inputs(std::move(inputs)), m_min(rangeValue(m_inputs.rangeMin)),
      m_spareBuffers(std::move(spareBuffers))
{
    // Value per twip: the range spread over the 9360-twip height, so range 10 .. 90 gives 80 /
    // 9360. When max equals min this is 0, and plotCurve then draws no points.
    m_result.yUnit = (rangeValue(m_inputs.rangeMax) - m_min) / curvearea::Bottom;
}

// Draws the slot's curve when it is ticked, widens the pan step by its span, and returns its
// stop index (0 when the curve is unticked or its first cell is empty).
std::int32_t DrawingPass::drawCurve(std::size_t slot)
{
    if (!m_inputs.ticked[slot])
        return 0;
    std::vector<QPoint> buffer;
    if (!m_spareBuffers.empty()) {
        // Buffers are taken from the back. With none left, the curve starts from an empty vector.
        buffer = std::move(m_spareBuffers.back());
        m_spareBuffers.pop_back();
    }
    CurvePlot plot = plotCurve(m_records, CurveSlots[slot].fileColumn, m_inputs.viewStart, m_inputs.scale, m_min,
                               m_result.yUnit, std::move(buffer));
    const std::int32_t stop = plot.stopIndex;
    // The span counts the records between viewStart and stop, ends excluded: view 100 and stop 200
    // give 99. A stop of 0 means the curve was skipped, so it adds no span.
    if (stop != 0)
        m_result.pageCount = std::max(m_result.pageCount, std::int32_t(qint64(stop) - m_inputs.viewStart - 1));
    m_result.curves.push_back({slot, std::move(plot)});
    return stop;
}

// The first ticked curve of the pass sets the buttons from how far it reached.
void DrawingPass::evaluateNavigation(std::size_t slot, std::int32_t stopIndex)
{
    // m_navReady makes only the first ticked slot count; later slots, and unticked ones, change
    // nothing.
    if (!m_inputs.ticked[slot] || m_navReady)
        return;
    NavigationChanges& changes = m_result.navigation;
    const std::int32_t count = m_records.count(CurveSlots[slot].fileColumn);
    if (stopIndex == count)
        changes.forward = false;
    if (stopIndex < count && !m_inputs.forwardActs)
        changes.forward = true;
    // The whole column fits from its first record, so there is nothing to go back to and no reason
    // to zoom out.
    if (m_inputs.viewStart == 0 && stopIndex == count) {
        changes.back = false;
        changes.zoomOut = false;
    }
    if (stopIndex < count)
        changes.zoomOut = true;
    m_navReady = true;
}

void DrawingPass::drawLink(std::size_t slot)
{
    evaluateNavigation(slot, drawCurve(slot));
}

void DrawingPass::drawLastLink(std::size_t slot)
{
    const std::int32_t stop = drawCurve(slot);
    m_result.pageCount = pageCountOf(m_result.pageCount);
    evaluateNavigation(slot, stop);
}

PassResult drawingPass(const RecordSource& records, PassInputs inputs)
{
    DrawingPass pass(records, std::move(inputs));
    // Every slot but the last goes through drawLink, so pageCountOf runs only once, after all four
    // spans are in.
    for (std::size_t slot = 0; slot + 1 < CurveSlots.size(); ++slot)
        pass.drawLink(slot);
    pass.drawLastLink(CurveSlots.size() - 1);
    return pass.takeResult();
}
