#pragma once

#include <QString>
#include <memory>

// The file system as the staging rules see it: drive roots such as "D:\" that can be
// listed and written, and the program's private folder for when none will do. On this
// machine the private folder plays every drive root.
class StageDrives {
public:
    virtual ~StageDrives() = default;
    // The root of the drive a file lies on: its first three characters where paths carry
    // drive letters.
    virtual QString rootOfFile(const QString& path) const = 0;
    // The root of drive D, E, F or G ("D:\" where paths carry drive letters).
    virtual QString driveRoot(char letter) const = 0;
    // Whether listing the root (folders included, hidden and system entries left out)
    // yields a name; a listing that fails yields none.
    virtual bool listsAnEntry(const QString& root) const = 0;
    // Whether a file can be made at the root: false for a drive that is missing or
    // read-only, or closed to the user (the root of C: to anyone but an administrator).
    virtual bool takesFiles(const QString& root) const = 0;
    // The private folder (owner-only, in the user's temporary location, ending in a
    // separator) for the staging copy and the temporary picture where no drive root will
    // do; empty when it could not be made.
    virtual QString privateRoot() const = 0;
    // Why there is no private folder, in the system's words; empty where there is one.
    virtual QString missingRootReason() const { return {}; }
};

// This machine's drives: on Windows its drive letters (WindowsDrives) and a private folder
// in the user's temporary location; elsewhere a private folder (owner-only rights, removed
// with the object) in the system's temporary location is the root of every drive.
std::unique_ptr<StageDrives> makeMachineDrives();

// Where the staging copy and the temporary picture go (StageRoot): the first of the drives
// from firstSearched on (D, E, F, G) whose root lists an entry and takes files; else `current`
// where it takes files; else the private folder; by the rules of platform/stagerootchoice.h.
// firstSearched 0 searches no drive. Empty only when no private folder exists either.
QString pickStageRoot(const StageDrives& drives, const QString& current, char firstSearched);
