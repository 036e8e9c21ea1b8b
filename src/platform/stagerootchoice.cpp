#include "platform/stagerootchoice.h"

QString chooseStageRoot(const StageRootRequest& request, const RootLooks& looks)
{
    // A searched root that lists nothing counts as a drive not in use, however writable.
    for (const QString& root : request.searched) {
        if (looks.listsAnEntry(root) && looks.takesFiles(root))
            return root;
    }
    // Kept on purpose: a root the rules kept is used wherever a file can be made there, the
    // root of drive C too when the user may write it (an administrator): technicians find the
    // staging copy and the temporary picture where they always have.
    if (!request.current.isEmpty() && looks.takesFiles(request.current))
        return request.current;
    return request.privateRoot;
}
