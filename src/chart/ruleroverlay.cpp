/*
 * Tracks the ruler at the pointer and mark A over the curve area, and keeps only where they are
 * drawn: pixel columns, note rectangles and their texts. pointerAt, setMarkAt and refresh turn
 * window pixels into records through the ruler helpers, then hand new places to moveLine and
 * moveNote. Those update the old and the new place, so the window repaints just the pixels
 * uncovered and covered. paint only reads this state, and Hidden switches it off for a synchronous
 * repaint.
 */
#include "chart/ruleroverlay.h"

#include "chart/chartview.h"
#include "chart/layouttable.h"
#include "model/chartstate.h"
#include "model/curveplot.h"
#include "model/openedrecording.h"
#include "model/rulergeometry.h"
#include "widgets/syscolour.h"
#include "widgets/twips.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr quint32 FrameColour = 0x80000008;      // the chart frame's COLOR_WINDOWTEXT
const QColor RulerColour(0, 128, 128);            // apart from the grid and the four curves
const QColor SelectionColour(0, 128, 128, 48);    // the ruler's, pale: the curves show through
const QColor NoteColour(255, 255, 225);           // a light note yellow
constexpr int PanelStripLeft = 20395;             // twips: the strip over the chart's right edge
constexpr int BoxGap = 12;                        // pixels between the pointer and the box
constexpr int LabelGap = 2;                       // pixels between mark A's line and its label
constexpr int Padding = 4;                        // pixels inside a note's border

// Built once, on first use, from layout::FontFamilies in their order; every later call returns
// that same font.
const QFont& noteFont()
{
    static const QFont font = [] {
        QFont f;
        QStringList families;
        for (const char* family : layout::FontFamilies)
            families << QString::fromUtf8(family);
        f.setFamilies(families);
        f.setPointSizeF(12); // 16 pixels at 96 DPI: read at a glance beside the pointer
        return f;
    }();
    return font;
}

// A curve's line carries a square of the curve's colour before its text; the text itself is
// dark, as the pale note's coloured texts (purple, red) would be too faint to read. The mark
// is as tall as the face's digits, in pixels.
int markSide(const QFontMetrics& metrics)
{
    // Two thirds of the ascent: an ascent of 15 pixels gives a 10 pixel square, and markRoom adds
    // Padding for 14.
    return metrics.ascent() * 2 / 3;
}
int markRoom(const QFontMetrics& metrics)
{
    return markSide(metrics) + Padding;
}

bool anyMarked(const std::vector<RulerLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const RulerLine& line) { return line.colour.has_value(); });
}

// The size of a note holding the lines; the texts stand in one column after the marks.
QSize noteSize(const QFontMetrics& metrics, const std::vector<RulerLine>& lines)
{
    int width = 0;
    for (const RulerLine& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line.text));
    if (anyMarked(lines))
        width += markRoom(metrics);
    return {width + 2 * Padding + 1, int(lines.size()) * metrics.height() + 2 * Padding};
}

void paintNote(QPainter& painter, const QRect& rect, const std::vector<RulerLine>& lines)
{
    painter.fillRect(rect, NoteColour);
    const QColor text = systemColour(FrameColour);
    painter.setPen(text);
    // The border is drawn one pixel inside the right and bottom edges, so it stays within rect,
    // the area that moveNote updated.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(painter.font());
    const int side = markSide(metrics);
    const int textLeft = rect.left() + Padding + (anyMarked(lines) ? markRoom(metrics) : 0);
    // The first baseline sits one ascent below the top padding; each further line steps down by
    // the font height.
    int baseline = rect.top() + Padding + metrics.ascent();
    for (const RulerLine& line : lines) {
        if (line.colour)
            painter.fillRect(QRect(rect.left() + Padding, baseline - side, side, side), QColor::fromRgb(*line.colour));
        painter.drawText(textLeft, baseline, line.text);
        baseline += metrics.height();
    }
}

} // namespace

RulerOverlay::RulerOverlay(QWidget& window, const ChartState& state, const OpenedRecording& recording,
                           const ChartView& chart)
    : QObject(&window), m_window(window), m_state(state), m_recording(recording), m_chart(chart)
{
    setObjectName(QStringLiteral("rulerOverlay"));
}

bool RulerOverlay::chartDrawn() const
{
    // A chart counts as drawn only while it is shown and XStep is positive.
    return m_state.chartShown && m_state.XStep > 0;
}

QRect RulerOverlay::area() const
{
    const TwipScale scale = TwipScale::of(m_window);
    // Both corners are converted from curve-area twips to pixels; a QRect built from two points
    // includes its right and bottom edges.
    return QRect(scale.point(curvearea::Left, 0), scale.point(curvearea::Right, curvearea::Bottom));
}

double RulerOverlay::twipsX(QPoint pos) const
{
    return pos.x() / TwipScale::of(m_window).pixelsPerTwip();
}

int RulerOverlay::columnOf(std::int32_t record) const
{
    const ChartState& s = m_state;
    return TwipScale::of(m_window).px(ruler::recordX(record, s.ViewStart, viewScaleOf(s).twipsPerRecord()));
}

// The curve area left of the strip that lies over its right edge, inside the window.
QRect RulerOverlay::noteBounds() const
{
    QRect bounds = area();
    // The notes end one pixel left of the strip's first pixel column.
    bounds.setRight(TwipScale::of(m_window).px(PanelStripLeft) - 1);
    return bounds.intersected(m_window.rect());
}

QRect RulerOverlay::lineRect(int column) const
{
    const QRect a = area();
    return QRect(column, a.top(), 1, a.height());
}

QStringList RulerOverlay::valueBoxTexts() const
{
    QStringList texts;
    // An empty box rectangle means the box is hidden, so the property reads no texts.
    if (!m_boxRect.isEmpty())
        for (const RulerLine& line : m_lines)
            texts << line.text;
    return texts;
}

QList<QColor> RulerOverlay::valueBoxColours() const
{
    QList<QColor> colours;
    if (!m_boxRect.isEmpty())
        for (const RulerLine& line : m_lines)
            colours << (line.colour ? QColor::fromRgb(*line.colour) : systemColour(FrameColour));
    return colours;
}

std::optional<std::int32_t> RulerOverlay::lastRecord() const
{
    // An empty recording gives -1, which lies before any view start of 0 or more, so the result is
    // empty.
    const std::int32_t last = m_recording.records().recordCount() - 1;
    if (last < m_state.ViewStart)
        return std::nullopt;
    return last;
}

void RulerOverlay::pointerAt(QPoint pos)
{
    // Kept even outside the area, so refresh can place the ruler again at the last known position.
    m_pointer = pos;
    const std::optional<std::int32_t> last = lastRecord();
    if (!chartDrawn() || !area().contains(pos) || !last) {
        m_record.reset();
        moveLine(m_lineColumn, -1);
        hideValueBox();
        return;
    }
    const ChartState& s = m_state;
    const double xStep = viewScaleOf(s).twipsPerRecord();
    // Right of the last record the ruler stays on it.
    m_record = ruler::nearestRecord(twipsX(pos), s.ViewStart, xStep, *last);
    // Where the pixel column holds several records, the ruler stands on the column and the box
    // tells their span; else on the nearest record.
    m_column = ruler::recordsInColumn(pos.x(), TwipScale::of(m_window).pixelsPerTwip(), s.ViewStart, xStep, *last);
    const bool several = m_column.last > m_column.first;
    // With several records, the line stays on the pointer's own column; otherwise it snaps to the
    // nearest record's column.
    moveLine(m_lineColumn, several ? pos.x() : columnOf(*m_record));
    showValueBox();
}

void RulerOverlay::pointerGone()
{
    m_pointer.reset();
    m_record.reset();
    moveLine(m_lineColumn, -1);
    hideValueBox();
}

void RulerOverlay::setMarkAt(QPoint pos)
{
    const std::optional<std::int32_t> last = lastRecord();
    if (!chartDrawn() || !last)
        return;
    const ChartState& s = m_state;
    m_mark = ruler::nearestRecord(twipsX(pos), s.ViewStart, viewScaleOf(s).twipsPerRecord(), *last);
    refresh();
}

void RulerOverlay::clearMark()
{
    m_mark.reset();
    refresh();
}

void RulerOverlay::loadStarted()
{
    m_mark.reset();
    pointerGone();
    showMark();
}

void RulerOverlay::refresh()
{
    showMark();
    if (m_pointer)
        pointerAt(*m_pointer);
}

void RulerOverlay::moveLine(int& column, int to)
{
    // An unchanged column damages nothing. Otherwise the old and the new line rectangle are each
    // updated where they are not -1.
    if (column == to)
        return;
    if (column >= 0)
        m_window.update(lineRect(column));
    column = to;
    if (column >= 0)
        m_window.update(lineRect(column));
}

void RulerOverlay::moveNote(QRect& rect, const QRect& to)
{
    if (rect == to)
        return;
    // Both the old and the new rectangle are updated, so the note is erased where it was and drawn
    // where it goes.
    m_window.update(rect);
    rect = to;
    m_window.update(rect);
}

void RulerOverlay::showValueBox()
{
    // The column form runs when the pointer's pixel column spans several records. Otherwise the
    // form for the single nearest record runs; m_record is set whenever this is called from
    // pointerAt.
    std::vector<RulerLine> lines = m_column.last > m_column.first
        ? columnBoxLines(m_recording.records(), m_chart.tickedCurves(), m_column.first, m_column.last, m_mark)
        : valueBoxLines(m_recording.records(), m_chart.tickedCurves(), *m_record, m_mark);
    if (lines.empty()) {
        hideValueBox();
        return;
    }
    const QSize size = noteSize(QFontMetrics(noteFont(), &m_window), lines);
    const QRect to(ruler::boxBeside(*m_pointer, size, noteBounds(), BoxGap), size);
    // New texts in an unchanged rectangle would make moveNote return early, so the old rectangle
    // is updated here first.
    if (lines != m_lines) {
        m_window.update(m_boxRect); // the same place, new texts
        m_lines = std::move(lines);
    }
    moveNote(m_boxRect, to);
}

void RulerOverlay::hideValueBox()
{
    moveNote(m_boxRect, QRect());
}

void RulerOverlay::showMark()
{
    const ChartState& s = m_state;
    // The mark line stands only when the mark is set, a chart is drawn, and isInView accepts the
    // record against the recording's last index.
    const bool shown = m_mark && chartDrawn()
        && ruler::isInView(*m_mark, s.ViewStart, viewScaleOf(s).twipsPerRecord(), m_recording.records().lastIndex());
    moveLine(m_markColumn, shown ? columnOf(*m_mark) : -1);
    if (!shown) {
        moveNote(m_markLabelRect, QRect());
        return;
    }
    const QString text = markLabelText(m_recording.records(), *m_mark);
    if (text != m_markText) {
        m_window.update(m_markLabelRect);
        m_markText = text;
    }
    // The label is a note with a single line and no colour square.
    const QSize size = noteSize(QFontMetrics(noteFont(), &m_window), {{m_markText, std::nullopt}});
    const QRect bounds = noteBounds();
    moveNote(m_markLabelRect,
             QRect(ruler::boxBeside(QPoint(m_markColumn, bounds.top()), size, bounds, LabelGap), size));
}

void RulerOverlay::setSelection(int fromColumn, int toColumn)
{
    const QRect a = area();
    // The ends are ordered, then clamped to the area: columns 500 and 120 over an area from 100 to
    // 400 give a band from 120 to 400.
    const int left = std::clamp(std::min(fromColumn, toColumn), a.left(), a.right());
    const int right = std::clamp(std::max(fromColumn, toColumn), a.left(), a.right());
    moveNote(m_selection, QRect(QPoint(left, a.top()), QPoint(right, a.bottom())));
}

void RulerOverlay::clearSelection()
{
    moveNote(m_selection, QRect());
}

void RulerOverlay::damageAll()
{
    m_window.update(m_selection);
    // Updates every place now shown without changing any state; Hidden uses it on the way in and
    // on the way out.
    for (int column : {m_lineColumn, m_markColumn})
        if (column >= 0)
            m_window.update(lineRect(column));
    m_window.update(m_boxRect);
    m_window.update(m_markLabelRect);
}

void RulerOverlay::paint(QPainter& painter) const
{
    // While hidden, nothing is painted, but all positions are kept for when Hidden ends.
    if (m_hidden)
        return;
    // Saved and restored, so that the pen and the font do not carry over to the controls the
    // window paints afterwards.
    painter.save();
    const QRect a = area();
    if (!m_selection.isEmpty())
        painter.fillRect(m_selection, SelectionColour);
    if (m_markColumn >= 0) {
        painter.setPen(QPen(systemColour(FrameColour), 1, Qt::DashLine));
        painter.drawLine(m_markColumn, a.top(), m_markColumn, a.bottom());
    }
    // Drawn after the dashed mark line, so the ruler is on top where both share a column.
    if (m_lineColumn >= 0) {
        painter.setPen(QPen(RulerColour, 1));
        painter.drawLine(m_lineColumn, a.top(), m_lineColumn, a.bottom());
    }
    painter.setFont(noteFont());
    if (!m_markLabelRect.isEmpty())
        paintNote(painter, m_markLabelRect, {{m_markText, std::nullopt}});
    if (!m_boxRect.isEmpty())
        paintNote(painter, m_boxRect, m_lines);
    painter.restore();
}

RulerOverlay::Hidden::Hidden(RulerOverlay& overlay) : m_overlay(overlay)
{
    m_overlay.m_hidden = true;
    m_overlay.damageAll();
    // repaint paints at once, before the constructor returns, so a capture taken next finds no
    // ruler.
    m_overlay.m_window.repaint(m_overlay.area());
}

RulerOverlay::Hidden::~Hidden()
{
    m_overlay.m_hidden = false;
    // Only schedules updates: the ruler comes back on the window's next paint.
    m_overlay.damageAll();
}

void RulerOverlay::copyValueBox() const
{
    // Copies m_lines, formatted by valueBoxTabText, only when there is at least one line.
    if (!m_lines.empty())
        QGuiApplication::clipboard()->setText(valueBoxTabText(m_lines));
}
