#pragma once

#include "model/curvecolumns.h"
#include "platform/csvworkbook.h"
#include "platform/textencoding.h"
#include "widgets/commondialog.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class ChartView;
class Navigation;
class OpenedRecording;
class QProgressBar;
class QWidget;
class RecordingFollower;
class RecordingScanner;
class RulerOverlay;
class StageDrives;
struct ChartState;
struct PreparedLoadMemory;
struct ReadTail;
struct RecordingRead;

// The recording in the window: opening it (the open dialog, the command line, a drop),
// staging it, reading it into the record store, reading the records after the store's in the
// background, following a file that grows, reading it again (F5), and the window after a
// load failed. It fills the state record and the opened recording, and has the chart drawn.
class RecordingLoader : public QObject {
    Q_OBJECT

public:
    // window: the parent of the messages, whose caption names the file and which is repainted
    // while a file is read; loadingLabel: "文件加载中......" over the chart.
    RecordingLoader(ChartState& state, OpenedRecording& recording, ChartView& chart, Navigation& navigation,
                    RulerOverlay& ruler, StageDrives& drives, QWidget& window, QWidget& loadingLabel);
    ~RecordingLoader() override;

    CommonDialog openDialog; // the file dialog of "打开文件"

    // "打开文件": a recording chosen in the open dialog; Cancel ends it without a word
    // (opencommand.cpp).
    void openFromDialog();
    // Who hands a file to the open command's road. The open dialog's choice is a recording
    // by its name alone; a file from the command line, the desktop or a drop (and F5 after
    // it) also by its first cell, as the desktop that offered Lumaro for it knew it.
    enum class HandedBy { OpenDialog, Desktop };
    // The open command's road after its dialog, for any path: the command line, a drop
    // and a reload take it too (opencommand.cpp).
    void openRecording(const QString& path, HandedBy handedBy = HandedBy::Desktop);
    // Reads the opened file into the store and draws it (loader.cpp).
    void loadRecords();
    // F5: reads the recording the window shows again, as the open command reads a file chosen
    // in its dialog, so that the newest rows of a file still being written come into view.
    // When the new records still reach the record at the left edge, the view and the zoom and
    // back actions stay as they were; otherwise the load resets them as any load does. A file
    // that is gone or unreadable is reported, and the window keeps what it shows
    // (reloadcommand.cpp).
    void reloadRecording();
    // A quiet load of the opened file after it grew: no loading label, no notices, mark A
    // stays; a view that showed the last record moves with the end (loader.cpp).
    void readGrownRecording();
    bool loadRunning() const { return m_loadRunning; }
    // The records after the store's, read on a thread of their own with a progress bar over
    // the chart; a new load or F5 stops it.
    bool readingWholeRecording() const;
    void waitForWholeRecording(); // for tests and the command line: until that read ends
    // Runs once the whole recording has been read and shown (F5 restores a view there).
    void afterWholeRecording(std::function<void()> then) { m_afterWholeRecording = std::move(then); }
    // The window after a rejected or failed load: it shows no recording.
    void clearRecording();
    // Gives the memory prepared for the first load to the reader and the record store;
    // before the first load.
    void adoptLoadMemory(PreparedLoadMemory&& memory);

    // The columns the curves read: chosen from a switch's menu, or named by --columns for the
    // next file read. A choice holds across F5 and for files with the same header row.
    void chooseCurveColumn(std::size_t slot, int column); // and reads the file again as F5 does
    void setCurveColumnNames(const QStringList& names) { m_curveColumnNames = names; }
    const CurveChoice& curveChoice() const { return m_curveChoice; }

    QProgressBar& scanProgress() { return *m_scanProgress; }

signals:
    // A read took the file's header row and columns: the switches may show other names.
    void headerRead();

private:
    void adoptRead(const RecordingRead& read, const ReadTail& tail);
    CurveColumns curveColumnsFor(const QStringList& header);
    void readWholeRecording(TextEncoding encoding);
    void stopWholeRecording();
    void pickStageRoot(char firstSearched);
    bool endInView() const;
    void showGrownRecording(bool followEnd);

    ChartState& m_state;
    OpenedRecording& m_recording;
    ChartView& m_chart;
    Navigation& m_navigation;
    RulerOverlay& m_ruler;
    StageDrives& m_drives;
    QWidget& m_window;
    QWidget& m_loadingLabel;
    RecordingScanner* m_scanner = nullptr;
    QProgressBar* m_scanProgress = nullptr;
    RecordingFollower* m_follower = nullptr;
    std::function<void()> m_afterWholeRecording;
    CurveChoice m_curveChoice;      // the columns chosen for the curves
    QStringList m_curveColumnNames; // --columns, for the next file read
    QString m_unknownColumnsNotice; // told when --columns named no column of that file
    CsvWorkbook m_workbook;         // the reader, kept so its buffers serve every load
    bool m_loadRunning = false;     // loadRecords is on the stack (its message boxes run an event loop)
};
