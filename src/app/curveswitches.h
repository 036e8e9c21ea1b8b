#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>

class OpenedRecording;
class QCheckBox;
class QWidget;
class RecordingLoader;
struct ChartState;

// The four curve switches as the legend of the file's columns. A right-click on a switch
// lists the file's columns by their header names; the one chosen feeds that curve, and the
// file is read again as F5 reads it, keeping the view. A switch whose curve reads another
// column than its own shows that column's name.
class CurveSwitches : public QObject {
    Q_OBJECT

public:
    // switches: in the order of the curve slots (HSV, HPV, TSV, TPV).
    CurveSwitches(const std::array<QCheckBox*, 4>& switches, const ChartState& state, const OpenedRecording& recording,
                  RecordingLoader& loader, QWidget& window);

    // The menu of the file's columns for a switch, at globalPos.
    void showCurveColumnMenu(std::size_t slot, QPoint globalPos);
    // Each switch's caption: its own, or the name of the column chosen for it, cut with "…"
    // where it does not fit; the switch keeps its colour.
    void showCurveNames();

private:
    std::array<QCheckBox*, 4> m_switches;
    const ChartState& m_state;
    const OpenedRecording& m_recording;
    RecordingLoader& m_loader;
    QWidget& m_window;
    std::array<QString, 4> m_captions; // the switches' own captions
};
