#pragma once

#include <QString>
#include <memory>

// The file system as the staging rules see it: drive roots such as "D:\" that can be
// listed. On this machine one private staging folder plays every drive root.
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
    // Why a file has no root to go to (rootOfFile and driveRoot give none), in the system's
    // words; empty where the roots need no making.
    virtual QString missingRootReason() const { return {}; }
};

// This machine's drives: on Windows its drive letters (WindowsDrives); elsewhere a private
// folder (owner-only rights, removed with the object) in the system's temporary location is
// the root of every drive.
std::unique_ptr<StageDrives> makeMachineDrives();
