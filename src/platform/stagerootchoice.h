#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the staging rules learn of a drive root by looking at it. Each look costs a listing
// or a file made and removed there, so they are asked one root at a time and only as far as
// the rules need.
struct RootLooks {
    // Listing the root (folders included, hidden and system entries left out) yields a name.
    std::function<bool(const QString& root)> listsAnEntry;
    // A file can be made at the root: a drive that is there and open to the user's writes.
    std::function<bool(const QString& root)> takesFiles;
};

// Where a staging copy or a temporary picture goes.
struct StageRootRequest {
    // StageRoot as the command has it: the root of the chosen file's drive for the open
    // command, what earlier commands left for a save (empty when nothing did).
    QString current;
    // The drive roots searched first, in order (those of D, E, F and G from the first one
    // named on); none when the rules keep the file's own drive.
    QStringList searched;
    // The program's private folder in the user's temporary location; empty when none could
    // be made.
    QString privateRoot;
};

// The first searched root that lists an entry and takes files; else the current root when it
// takes files; else the private folder. A PC with only drive C, whose root a user cannot
// write, or drives that are read-only or missing, thus stage in the private folder instead
// of failing on the copy. Empty only when no private folder exists either.
QString chooseStageRoot(const StageRootRequest& request, const RootLooks& looks);
