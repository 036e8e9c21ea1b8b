#pragma once

#include "export/pictureoptions.h"

#include <QString>
#include <QStringList>
#include <optional>

// "lumaro --picture OUT FILE": the picture of FILE written to OUT, without a window.
struct PictureRequest {
    QString out; // as given
    PictureFormat format = PictureFormat::Png;
    RangeTexts range;
    std::optional<RecordSpan> records; // none: the whole recording
    TickedCurves curves{true, true, true, true};
    std::optional<QSize> size; // none: the picture's own size, the window's
};

// What the program's arguments ask of a run: open the window (with at most one recording
// to open in it), write a picture, print the help or the version, or refuse the arguments.
struct CommandLine {
    enum class Action { Run, Picture, Help, Version, Refuse };
    Action action = Action::Run;
    QString file; // Run, Picture: the recording named, as an absolute path; empty when none
    QString text; // Help, Version: what to print; Refuse: why, with a pointer to --help
    PictureRequest picture; // Picture
    QStringList columns;    // Run, Picture: --columns, the four columns' names or letters; empty for none

    // The exit status of a run that ends here: 0 after the help or the version, 2 for
    // arguments that are refused.
    int exitStatus() const { return action == Action::Refuse ? 2 : 0; }
};

// Reads the arguments, the program's own name first. Needs no application object, so that
// --help, --version and refused arguments need no display. Qt's own options (-platform
// offscreen, -style=fusion …) and their values are left to the application object.
CommandLine readCommandLine(const QStringList& arguments);
