#pragma once

#include "model/rulergeometry.h"
#include "model/rulervalues.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class ChartView;
class OpenedRecording;
class QWidget;
struct ChartState;
class QPainter;

// The ruler over the curve area: a thin line at the record nearest the pointer with a value
// box beside the pointer, and mark A, a dashed line in the frame colour with its own label.
// It is a layer that the window paints above the curves and below its controls; it adds no
// control to the window. It only reads the state record: moving it repaints the few pixels
// it covers and uncovers, which runs no drawing pass and arms no timer (the window system
// sees no expose).
//
// The texts it shows can be read from the object tree: the object "rulerOverlay" of the
// window, with the properties valueBoxTexts and markLabel (empty while not shown).
class RulerOverlay : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList valueBoxTexts READ valueBoxTexts)
    Q_PROPERTY(QString markLabel READ markLabel)

public:
    RulerOverlay(QWidget& window, const ChartState& state, const OpenedRecording& recording, const ChartView& chart);

    // The pointer stands at pos (pixels of the window) over the window's own surface: the
    // ruler goes to the nearest record when pos lies in the curve area and a chart is drawn.
    void pointerAt(QPoint pos);
    // The pointer left the curve area, or the window was blocked by a message or dialog.
    void pointerGone();
    // Sets mark A at the record nearest to pos (pixels of the window).
    void setMarkAt(QPoint pos);
    void clearMark();
    // A load starts: the ruler goes and mark A is cleared.
    void loadStarted();
    // The view or the ticked curves changed: the ruler and the mark follow, the value box
    // showing the record under the pointer (a load has taken both away). The window calls it after every drawing pass.
    void refresh();

    // The span a Shift+drag selects: the curve area between two pixel columns of the window,
    // drawn as a pale band; cleared by clearSelection.
    void setSelection(int fromColumn, int toColumn);
    void clearSelection();
    QRect selectionRect() const { return m_selection; }

    // Whether the ruler can stand: a chart has been drawn (and a zoom set).
    bool chartDrawn() const;
    // The curve area in pixels of the window, its right and bottom edges included.
    QRect area() const;
    // The twips of the window's x for a position in pixels of the window.
    double twipsX(QPoint pos) const;

    std::optional<std::int32_t> rulerRecord() const { return m_record; }
    std::optional<std::int32_t> markRecord() const { return m_mark; }
    // What the value box and mark A's label show, and where (pixels of the window).
    QStringList valueBoxTexts() const;
    // Ctrl+Shift+C: the value box's lines on the clipboard as tab-separated text; nothing
    // while there is no ruler.
    void copyValueBox() const;
    QList<QColor> valueBoxColours() const;
    QRect valueBoxRect() const { return m_boxRect; }
    QString markLabel() const { return m_markLabelRect.isEmpty() ? QString() : m_markText; }

    // Paints the ruler, the mark and their notes; the window calls it after the curves.
    void paint(QPainter& painter) const;

    // Keeps the ruler off the screen while it lives: the window is repainted without it at
    // once, so that a screen capture taken meanwhile does not hold it.
    class Hidden {
    public:
        explicit Hidden(RulerOverlay& overlay);
        ~Hidden();
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        RulerOverlay& m_overlay;
    };

private:
    int columnOf(std::int32_t record) const; // pixel column of the window
    // The recording's last record, where the view starts at or before it: the ruler and
    // mark A stand on no record past it, and on none while the view lies beyond it.
    std::optional<std::int32_t> lastRecord() const;
    QRect noteBounds() const; // where the notes may stand
    QRect lineRect(int column) const;
    void moveLine(int& column, int to);
    void moveNote(QRect& rect, const QRect& to);
    void showValueBox();
    void hideValueBox();
    void showMark();
    void damageAll();

    QWidget& m_window; // the window the chart is painted on
    const ChartState& m_state;
    const OpenedRecording& m_recording;
    const ChartView& m_chart;
    std::optional<QPoint> m_pointer; // pixels of the window
    std::optional<std::int32_t> m_record; // the ruler's record: the one nearest the pointer
    ruler::RecordRange m_column; // the records of the pointer's pixel column
    std::optional<std::int32_t> m_mark; // mark A's record
    int m_lineColumn = -1, m_markColumn = -1; // pixel columns drawn, -1 for none
    std::vector<RulerLine> m_lines; // the value box's lines
    QRect m_boxRect, m_markLabelRect; // empty while not shown
    QRect m_selection; // the Shift+drag band, empty while none
    QString m_markText;
    bool m_hidden = false; // off the screen for a capture
};
