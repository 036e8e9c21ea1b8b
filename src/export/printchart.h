#pragma once

// Printing needs Qt Print Support, which a build may lack (the Windows build has none):
// LUMARO_HAVE_PRINT says whether this one has it.
#if LUMARO_HAVE_PRINT

#include <QString>

class QPrinter;
class QWidget;
struct ChartPicture;

// Prints the picture on one page, fitted to the page's printable area at the printer's own
// resolution, on white: nothing of the window's grey stands around the chart. False when the
// printer could not be started.
bool printChartPicture(QPrinter& printer, const ChartPicture& picture);

// What the print preview asks for: the page in the preview, or the page printed once the
// print dialog was accepted. A print to a file (a PDF) follows the rules of the picture save:
// never over the recording on the chart, only over a regular file (not a pipe, a device or a
// link to one), and the whole file or none. A refusal or a failure is told in a message box
// over parent. No question is asked before another file is replaced: the print dialog has
// asked its own.
void printRequestedChart(QWidget* parent, QPrinter& printer, const ChartPicture& picture, const QString& openedFile);

#endif

// The message of Ctrl+P in a build that cannot print.
inline constexpr const char* PrintUnavailableText = "此版本不能打印。";
