#pragma once

#include "chart/coveragefill.h"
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
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

class QImage;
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

    ChartSurface() = default;
    ~ChartSurface();
    void clear();
    // Clears the surface for a drawing pass. Where the last pass's curves were dense, the
    // helper thread wakes now for the new ones: waking takes a tenth of a millisecond or more,
    // while the pass plots its first curve.
    void beginPass();
    bool isEmpty() const;
    void addCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks);
    // The curves of a drawing pass, each in its slot's colour and pen. passGoesOn: more of the
    // pass's curves follow.
    void addCurves(std::vector<PassCurve>&& curves, bool passGoesOn = false);
    const std::vector<Curve>& curves() const { return m_curves; }
    // Memory for the points of new curves, as cleared curves left it. A pass that plots into
    // it writes over pages it had before: fresh pages, some hundred kilobytes a curve at the
    // closest zoom, cost more than the plotting itself.
    std::vector<std::vector<QPoint>> takeBuffers() { return std::move(m_spareBuffers); }

    // Paints the curves: the pixels that drawing every segment with QPainter::drawLine and the
    // curve's pen would ink, but gathered per pixel column into runs of rows and filled as runs
    // one row high (see RowRuns), or as the columns' runs where they are short, so a curve costs
    // a few rectangles per column at most however many records fall into it (see SteepSegments
    // and ZigzagMerger). The runs are kept until the curves, the scale or the painter's mapping
    // change, so that repainting a strip of the window refills the whole paint's pixels there
    // rather than working the curves out again.
    // A pass's curves (addCurves) are worked out for a paint like the last one as they come,
    // on a second thread while the pass draws the next ones. A paint first brings what is kept
    // (Layer) up to date for its painter, then paints from it.
    void paint(QPainter& painter, const TwipScale& scale);

private:
    // What a paint of the whole device draws of one curve, or of a piece of it. Each on cache
    // lines of its own: the two threads fill neighbouring ones at once.
    struct alignas(64) Reduced {
        std::vector<QRect> fills;  // runs one row high, device pixels, by row
        std::vector<QLineF> lines; // segments left to the painter, in the painter's coordinates
        // The runs of each pixel column, one pixel wide, where the fills are not made yet: a
        // piece whose runs are short is filled from them (see CoverageFill::fillColumns), and
        // turned into fills only where a paint needs them (see Reducer::makeRows). Empty once
        // the fills hold the piece's runs.
        std::vector<QRect> spans;
        std::size_t spanPixels = 0; // the pixels of the spans
        // Empty, its storage kept for the next pass.
        void clear()
        {
            fills.clear();
            lines.clear();
            spans.clear();
            spanPixels = 0;
        }
    };
    // Works out what a paint of the whole device draws of a curve. Its storage is kept between
    // paints so that a repaint allocates nothing, and starts over for each curve: it holds no
    // state that outlives one curve. One reducer works on one thread at a time.
    struct Reducer {
        ColumnRuns runs;          // the open run of rows of every pixel column
        RowRuns rowRuns;
        ZigzagMerger merger;
        SteepSegments steep;
        std::vector<std::size_t> inexact; // steep segments to ink exactly after all
        std::vector<int> rowStarts;       // for sorting the fills by row
        std::vector<QRect> sorted;
        std::vector<std::size_t> toPainter; // indices of the segments left to the painter
        // Segments from .. to - 1 of the curve (segment i joins points i - 1 and i): their
        // fills and the lines left to the painter.
        void reduce(const Curve& curve, std::size_t from, std::size_t to, const QRect& clip, const QTransform& toDevice,
                    double k, Reduced& reduced);
        // Turns a piece's column runs into its fills, where not done yet.
        void makeRows(const QRect& clip, Reduced& reduced);
    };
    // Dense curves are reduced on two threads, each taking the next piece of a curve left: such
    // a curve takes a millisecond, and its pieces do not depend on each other, nor the curves.
    // Pieces even out the threads' shares: the thread that runs out of them waits for the other
    // at most a piece's time, so the last curve's are smaller. Their fills meet in a column or
    // two, and are only joined where a paint needs one list a curve. Reducer 1 works on the
    // helper thread.
    static constexpr std::size_t Pieces = 8; // at most, a curve

    // What a paint of the whole device draws of the curves, for the clip and mapping of the
    // last such paint: worked out once a pass, while the pass hands its curves over or by the
    // first paint after it, and kept for the repaints that follow until the curves, the scale
    // or the painter's mapping change. The pass's steps and refresh bring it up to date; the
    // rest of a paint reads it, and writes only the working storage of the fills.
    struct Layer {
        // What it is worked out for.
        QRect clip;          // device pixels
        QTransform toDevice; // the painter's device transform
        double scale = 0;    // pixels per twip; none before the first paint
        int middleRow = 0;   // the rows above it and those from it on are worked on apart
        bool opaque = true;  // every curve's colour is opaque
        // How far it is: every piece reduced; the pieces joined into curves; what later curves
        // cover left out (shown).
        bool reduced = false, joined = false, hidden = false;

        // The reduction under way; the helper thread takes part while helped.
        bool helped = false;
        std::vector<std::size_t> piecesOf;       // of each curve, set before it is handed over
        std::atomic<std::size_t> nextPiece{0};   // the next piece to reduce: curve c's are Pieces c on
        std::atomic<std::size_t> readyPieces{0}; // pieces that may be reduced
        std::atomic<bool> moreComing{false};     // the pass adds more curves
        // The helper sleeps on handedOver while it waits for the pass's next curves.
        std::mutex handing;
        std::condition_variable handedOver;
        Reducer reducers[2];

        std::vector<Reduced> pieces; // Pieces a curve
        std::vector<Reduced> curves; // joined, where joined
        std::vector<QRect> joining;
        // Where the curves are opaque and painted in order, the fills of each curve that no
        // later curve's cover, in each half of the rows (see middleRow).
        std::vector<std::vector<QRect>> shown[2];
        std::vector<QRect> covered[2], united[2]; // what later curves' fills cover
        CoverageFill coverage[2];
        std::vector<QRect> fills; // the runs of a repainted strip

        // Last of the members, so that it stops before what it reduces goes.
        HelperThread helper;
    };

    // Brings the layer up to date for a paint of the whole device with this clip and mapping.
    // fresh: the first paint of what the pass drew. helperAwake: the helper has just reduced
    // curves, and takes a job at once.
    struct Refreshed {
        bool fresh, helperAwake;
    };
    Refreshed refresh(const QRect& whole, const QTransform& toDevice, double k);
    // Reduces every curve for a paint of the whole device with this clip and mapping: started
    // on the helper thread where the curves are dense, finished by the painting thread, which
    // takes the pieces the helper has not begun. moreComing: the pass goes on adding curves,
    // which the helper takes as they come.
    // dense: the helper thread takes part, whatever the curves so far.
    void startReducing(const QRect& clip, const QTransform& toDevice, double k, bool moreComing = false,
                       bool dense = false);
    void finishReducing();
    // Leaves a reduction begun undone, once the helper is out of the curves.
    void stopReducing();
    // Reduces the curves left, each piece taken by one thread; the helper waits for the pass's.
    void reduceCurves(Reducer& reducer, bool helper);
    // Wakes a helper waiting for curves: call after readyPieces, nextPiece or moreComing changed.
    void handOver();
    // The reduced curves from their pieces (Layer::curves), where not done yet: what is
    // painted otherwise than straight into an image's pixels, and repaints.
    void joinPieces();
    Reduced& piece(std::size_t curve, std::size_t p) { return m_layer.pieces[curve * Pieces + p]; }
    void appendCurve(const QColor& colour, int penWidth, std::vector<QPoint> points, std::vector<int> breaks);
    // The pieces a curve of so many points is reduced in. A piece costs a pass over the
    // columns; the last curve's are smaller, so that the thread that ends first waits less
    // for the other.
    static std::size_t piecesFor(std::size_t points, bool last);
    std::size_t pointCount() const; // of all curves

    // Where the curves are opaque and painted in order, what later curves cover is left out.
    // The rows above the middle row and those from it on are worked on apart, by two threads
    // where the fills are many. A dense paint fills some hundred thousand pixels.
    //
    // Where the whole device is filled straight into its pixels (see directlyFillable) and the
    // painter draws no lines, the curves are filled from the last on, each pixel once (see
    // CoverageFill). Otherwise the fills of each curve that no later curve's cover are worked
    // out as lists, kept for the repaints that follow.
    void fillUncovered(QImage& image, const QRect& clip, bool helperAwake);
    void hideCovered(int half);
    // Works out Layer::shown; helperAwake as for refresh.
    void hide(bool helperAwake);
    // Runs job for each half of the rows, on two threads where the fills are many.
    void byHalves(const std::function<void(int)>& job, bool helperAwake);
    // The fills of a curve in a half of the rows.
    std::span<const QRect> rowsOf(const std::vector<QRect>& fills, int half) const;

    std::vector<Curve> m_curves;
    std::vector<std::vector<QPoint>> m_spareBuffers; // points of cleared curves, for takeBuffers
    // Last of the members, so that its helper stops before the curves go.
    Layer m_layer;
};
