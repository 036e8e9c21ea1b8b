#pragma once

#include <QString>
#include <QStringList>

// What the program's arguments ask of a run: open the window (with at most one recording
// to open in it), print the help or the version, or refuse the arguments.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QString file; // Run: the recording named, as an absolute path; empty when none
    QString text; // Help, Version: what to print; Refuse: why, with a pointer to --help

    // The exit status of a run that ends here: 0 after the help or the version, 2 for
    // arguments that are refused.
    int exitStatus() const { return action == Action::Refuse ? 2 : 0; }
};

// Reads the arguments, the program's own name first. Needs no application object, so that
// --help, --version and refused arguments need no display. Qt's own options (-platform
// offscreen, -style=fusion …) and their values are left to the application object.
CommandLine readCommandLine(const QStringList& arguments);
