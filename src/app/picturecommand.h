#pragma once

struct CommandLine;

// "lumaro --picture OUT FILE": reads FILE as the window would, draws its chart as the
// options ask and writes it to OUT, with no window shown and no display needed. Messages go
// to standard error, never into a message box. The exit status: 0 when OUT is written, 1
// when FILE cannot be read or is no recording, or OUT cannot be written or stands and is
// no regular file (a pipe, a device, a link to one); nothing is written then. 2 for a
// request this file or build cannot meet.
int writePictureFromCommandLine(const CommandLine& line, int argc, char* argv[]);
