// One pass of each pipeline worker, on that worker's thread. The conversion pipeline fills them:
// the launcher delivers the front of the send queue or starts a converter instance for it, the
// response worker hands one received text to the reply handling, the merge worker builds a
// requested merge job and the password worker runs the password dialog for one reply. Until
// then the passes leave the queues as they are: page-count queries and jobs wait in them.
#include "MorvaneWnd.h"

void CMorvaneWnd::MergePass() {}

void CMorvaneWnd::ResponsePass() {}

void CMorvaneWnd::LauncherPass() {}

void CMorvaneWnd::PasswordPass() {}
