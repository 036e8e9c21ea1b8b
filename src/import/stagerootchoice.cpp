#include "import/stagerootchoice.h"

QString chooseStageRoot(const StageRootRequest& request, const RootLooks& looks)
{
    // A searched root that lists nothing counts as a drive not in use, however writable.
    for (const QString& root : request.searched) {
        if (looks.listsAnEntry(root) && looks.takesFiles(root))
            return root;
    }
    if (!request.current.isEmpty() && looks.takesFiles(request.current))
        return request.current;
    return request.privateRoot;
}
