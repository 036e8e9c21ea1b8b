#include "app/mainwindow.h"
#include "import/stagerootchoice.h"
#include "import/stagedrives.h"

#include <string_view>

namespace {

// The drives a staging copy may go to, in the order the procedures hand on to each other:
// D to E, E to F, F to G. G has no successor.
constexpr std::string_view StageDriveLetters = "DEFG";

} // namespace

// The drive rules, then the private folder: where the rules end on a root that takes no file
// (drive C without a D: to G: in use, a write-protected drive), the temporary file goes to
// the private folder. Keeping that root would fail on the copy, or, on a laptop with only
// drive C, on every save.
void MainWindow::pickStageRoot(char firstSearched)
{
    StageRootRequest request{state.StageRoot, {}, drives().privateRoot()};
    if (firstSearched != 0) {
        for (const char letter : StageDriveLetters.substr(StageDriveLetters.find(firstSearched)))
            request.searched << drives().driveRoot(letter);
    }
    const StageDrives& seen = drives();
    state.StageRoot = chooseStageRoot(request, {[&](const QString& root) { return seen.listsAnEntry(root); },
                                                [&](const QString& root) { return seen.takesFiles(root); }});
}

void MainWindow::pickStageDriveD() { pickStageRoot('D'); }
void MainWindow::pickStageDriveE() { pickStageRoot('E'); }
void MainWindow::pickStageDriveF() { pickStageRoot('F'); }
void MainWindow::pickStageDriveG() { pickStageRoot('G'); }
