// The process-wide quiet flag: set while a page is being read and during a page's first layout.
// While it is set, elements and the view show no warnings (missing pictures, duplicate names).
// Used only on the user-interface thread.
#pragma once

inline bool QuietLoading = false;
