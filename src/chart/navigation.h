#pragma once

#include <QObject>
#include <cstdint>

class ChartView;
class OpenedRecording;
class QPushButton;
class QWidget;
struct ChartState;
struct ViewMove;

// The buttons that move the view, and the controls that act on a loaded recording.
struct NavigationControls {
    QPushButton* backButton = nullptr;        // "<"
    QPushButton* forwardButton = nullptr;     // ">"
    QPushButton* leapBackButton = nullptr;    // "<<": six steps back
    QPushButton* leapForwardButton = nullptr; // ">>": six steps forward
    QPushButton* zoomInButton = nullptr;      // "放大": fewer records in view
    QPushButton* zoomOutButton = nullptr;     // "缩小": more records in view
    QList<QWidget*> recordingControls;        // the curve switches and "另存Excel"
};

// Moving the view: the pan and zoom buttons, and the same moves from the keys, the wheel,
// a drag and a selection. Each move sets ViewStart and the level in the state record, the
// actions that may act next (model/navigationactions.h), the time labels, and runs a pass;
// the buttons show the actions after every change.
class Navigation : public QObject {
    Q_OBJECT

public:
    Navigation(ChartState& state, const OpenedRecording& recording, ChartView& chart,
               const NavigationControls& controls);

    void stepForward(); // ">"
    void stepBack();    // "<"
    void leapForward(); // ">>"
    void leapBack();    // "<<"
    void zoomOut();     // "缩小": beyond XStep 1 to the overview levels
    void zoomIn();      // "放大"
    // A drag's pan: ViewStart moves to start (held to the recording), the time labels follow,
    // "<" and "<<" act as after ">" (the chart moved on) or "<<" (it moved back), and a pass
    // runs.
    void panTo(std::int32_t start);
    // Ctrl+wheel: zoom in or out as the button would, with the record under twipsX (the
    // pointer, twips) kept under it instead of the left edge; nothing while that zoom cannot act.
    void zoomAround(double twipsX, bool in);
    // Records first .. last in one view, from first on, at the widest level that holds them:
    // a Shift+drag's span, and "Home" with the whole recording.
    void showRecords(std::int32_t first, std::int32_t last);
    void showWholeRecording(); // "Home"
    void showEnd();            // "End": the last records at the level in use

    // The buttons and the recording's controls as the state record's actions say.
    void showActions();

private:
    void pan(const ViewMove& move, bool strideFirst = false);

    ChartState& m_state;
    const OpenedRecording& m_recording;
    ChartView& m_chart;
    NavigationControls m_controls;
};
