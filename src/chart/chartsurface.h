#pragma once

#include "chart/helperthread.h"
#include "chart/linepixels.h"
#include "chart/rowruns.h"
#include "chart/steepsegments.h"
#include "model/pass.h"

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <atomic>
#include <vector>

class QPainter;
class TwipScale;

// The window's drawing surface: what the drawing pass drew since the surface was last
// cleared, in twips, painted above the chart background, frame and grid.
class ChartSurface {
public:
    // One curve: lines through points (twips), broken before each index in breaks.
    struct Curve {
        QColor colour;
        int penWidth = 1;          // device pixels
        std::vector<QPoint> points;
        std::vector<int> breaks;   // ascending; no segment joins points[b - 1] and points[b]
    };

    void clear();
    bool isEmpty() const;
    void addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks);
    // The curves of a drawing pass, each in its slot's colour and pen.
    void addCurves(std::vector<PassCurve>&& curves);
    const std::vector<Curve>& curves() const { return m_curves; }
    // Memory for the points of new curves, as cleared curves left it. A pass that plots into
    // it writes over pages it had before: fresh pages, some hundred kilobytes a curve at the
    // closest zoom, cost more than the plotting itself.
    std::vector<std::vector<QPoint>> takeBuffers() { return std::move(m_spareBuffers); }

    // Paints the curves: the pixels that drawing every segment with QPainter::drawLine and the
    // curve's pen would ink, but gathered per pixel column into runs of rows and filled as runs
    // one row high (see RowRuns), so a curve costs a few rectangles per column at most however
    // many records fall into it (see SteepSegments and ZigzagMerger). The runs are kept until
    // the curves, the scale or the painter's mapping change, so that repainting a strip of the
    // window refills the whole paint's pixels there rather than working the curves out again.
    // A pass's curves (addCurves) are worked out for a paint like the last one as they come.
    void paint(QPainter& painter, const TwipScale& scale) const;

private:
    // What a paint of the whole device draws of one curve.
    struct Reduced {
        std::vector<QRect> fills;  // runs one row high, device pixels, by row
        std::vector<QRect> shown;  // those of fills that no later curve's fills cover
        std::vector<QLineF> lines; // segments left to the painter, in the painter's coordinates
    };
    // Works out what a paint of the whole device draws of a curve. Its storage is kept between
    // paints so that a repaint allocates nothing, and starts over for each curve: it holds no
    // state that outlives one curve. One reducer works on one thread at a time.
    struct Reducer {
        ColumnRuns runs;          // the open run of rows of every pixel column
        std::vector<QRect> spans; // closed runs, device pixels, one pixel wide
        RowRuns rowRuns;
        ZigzagMerger merger;
        SteepSegments steep;
        std::vector<std::size_t> inexact; // steep segments to ink exactly after all
        std::vector<int> rowStarts;       // for sorting the fills by row
        std::vector<QRect> sorted;
        std::vector<std::size_t> toPainter; // indices of the segments left to the painter
        void reduce(const Curve& curve, const QRect& clip, const QTransform& toDevice, double k, Reduced& reduced);
    };
    // Reduces every curve for a paint of the whole device with this clip and mapping: started
    // on the helper thread where the curves are dense, finished by the painting thread, which
    // takes the curves the helper has not begun.
    void startReducing(const QRect& clip, const QTransform& toDevice, double k) const;
    void finishReducing() const;
    // Leaves a reduction begun undone, once the helper is out of the curves.
    void stopReducing() const;
    void reduceCurves(Reducer& reducer) const;

    std::vector<Curve> m_curves;
    std::vector<std::vector<QPoint>> m_spareBuffers; // points of cleared curves, for takeBuffers

    // Dense curves are reduced on two threads, each taking the next curve left: such a curve
    // takes a millisecond, and the curves do not depend on each other. Reducer 1 works on the
    // helper thread.
    mutable Reducer m_reducers[2];
    mutable std::atomic<std::size_t> m_nextCurve{0}; // the next curve to reduce
    mutable bool m_helped = false;                  // the helper thread reduces curves
    mutable std::vector<QRect> m_fills; // the runs of a repainted strip
    mutable std::vector<QRect> m_covered, m_united; // what later curves' fills cover

    // The curves as the last paint of the whole device drew them, and what that depended on.
    mutable std::vector<Reduced> m_reducedCurves;
    mutable bool m_reduced = false;
    mutable QRect m_reducedClip;            // device pixels
    mutable QTransform m_reducedTransform;  // the painter's device transform
    mutable double m_reducedScale = 0;      // pixels per twip
    mutable bool m_opaque = true;           // every curve's colour is opaque
    // Last of the members, so that it stops before what it reduces goes.
    mutable HelperThread m_helper;
};
