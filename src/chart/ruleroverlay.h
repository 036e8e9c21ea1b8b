#pragma once

#include "chart/rulervalues.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class Form1;
class QFrame;
class QLabel;

// The ruler over the curve area: a thin line at the record nearest the pointer with a value
// box beside the pointer, and mark A, a dashed line in the frame colour with its own label.
// It is a transparent child of the main window lying over the curve area and under the
// panels beside it. It only reads the state record: moving it repaints the few pixels it
// covers, runs no drawing pass and arms no timer (the window system sees no expose).
//
// The value box and the mark's label are labels with object names ("rulerValueBox" holding
// one "rulerLine" label a line, "rulerMarkLabel"), so that their texts can be read from the
// object tree and by accessibility tools.
class RulerOverlay : public QWidget {
    Q_OBJECT

public:
    explicit RulerOverlay(Form1& form);
    ~RulerOverlay() override;

    // The pointer stands at pos (pixels of the overlay): the ruler goes to the nearest
    // record when a chart is drawn.
    void pointerAt(QPoint pos);
    // The pointer left the curve area, or the window was blocked by a message or dialog.
    void pointerGone();
    // Sets mark A at the record nearest to pos (pixels of the overlay).
    void setMarkAt(QPoint pos);
    void clearMark();
    // A load starts: the ruler goes and mark A is cleared.
    void loadStarted();
    // The view or the ticked curves changed: the ruler and the mark follow.
    void refresh();

    // Whether the ruler can stand: a chart has been drawn (and a zoom set).
    bool chartDrawn() const;
    // Twips of the window for a position of the overlay; pixels of the overlay for a
    // record's x.
    double twipsX(QPoint pos) const;

    std::optional<std::int32_t> rulerRecord() const { return m_record; }
    std::optional<std::int32_t> markRecord() const { return m_mark; }

    // Keeps the overlay off the screen while it lives: the window is repainted without it at
    // once, so that a screen capture taken meanwhile does not hold it.
    class Hidden {
    public:
        explicit Hidden(RulerOverlay& overlay);
        ~Hidden();
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        RulerOverlay& m_overlay;
        bool m_wasVisible;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TickedCurves tickedCurves() const;
    int columnOf(std::int32_t record) const; // pixel column in the overlay
    void moveLine(int& column, int to);
    void showValueBox();
    void showMark();

    Form1& m_form;
    std::optional<QPoint> m_pointer;         // pixels of the overlay
    std::optional<std::int32_t> m_record;    // the ruler's record
    std::optional<std::int32_t> m_mark;      // mark A's record
    int m_lineColumn = -1, m_markColumn = -1; // pixel columns drawn, -1 for none
    QFrame* m_box;
    std::vector<QLabel*> m_lines;
    std::vector<RulerLine> m_shownLines;
    QLabel* m_markLabel;
};
