#pragma once

// Printing needs Qt Print Support, which a build may lack (the Windows build has none):
// LUMARO_HAVE_PRINT says whether this one has it.
#if LUMARO_HAVE_PRINT

class QPrinter;
struct ChartPicture;

// Prints the picture on one page, fitted to the page's printable area at the printer's own
// resolution. False when the printer could not be started.
bool printChartPicture(QPrinter& printer, const ChartPicture& picture);

#endif

// The message of Ctrl+P in a build that cannot print.
inline constexpr const char* PrintUnavailableText = "此版本不能打印。";
