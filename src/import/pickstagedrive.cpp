#include "app/form1.h"
#include "import/stagedrives.h"

#include <string_view>

namespace {

// The drives a staging copy may go to, in the order the procedures hand on to each other:
// D to E, E to F, F to G. G has no successor.
constexpr std::string_view StageDriveLetters = "DEFG";

// Accepts the first drive from `first` on whose root lists an entry. When none does,
// StageRoot keeps the value it had.
void pickStageDriveFrom(Form1& form, char first)
{
    for (const char letter : StageDriveLetters.substr(StageDriveLetters.find(first))) {
        const QString root = form.drives().driveRoot(letter);
        if (form.drives().listsAnEntry(root)) {
            form.state.StageRoot = root;
            return;
        }
    }
}

} // namespace

void Form1::PickStageDriveD() { pickStageDriveFrom(*this, 'D'); }
void Form1::PickStageDriveE() { pickStageDriveFrom(*this, 'E'); }
void Form1::PickStageDriveF() { pickStageDriveFrom(*this, 'F'); }
void Form1::PickStageDriveG() { pickStageDriveFrom(*this, 'G'); }
