#include "app/form1.h"
#include "import/stagedrives.h"

// Each procedure accepts its drive when the root lists an entry, and otherwise hands on to
// the next drive; G has no successor and leaves StageRoot as it was.
void Form1::PickStageDriveD()
{
    const QString root = drives().driveRoot('D');
    if (drives().listsAnEntry(root))
        state.StageRoot = root;
    else
        PickStageDriveE();
}

void Form1::PickStageDriveE()
{
    const QString root = drives().driveRoot('E');
    if (drives().listsAnEntry(root))
        state.StageRoot = root;
    else
        PickStageDriveF();
}

void Form1::PickStageDriveF()
{
    const QString root = drives().driveRoot('F');
    if (drives().listsAnEntry(root))
        state.StageRoot = root;
    else
        PickStageDriveG();
}

void Form1::PickStageDriveG()
{
    const QString root = drives().driveRoot('G');
    if (drives().listsAnEntry(root))
        state.StageRoot = root;
}
