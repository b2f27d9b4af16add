// A scope of quiet reading: while one is open the process-wide QuietLoading flag is set, so the
// elements and the view show no warnings (missing pictures, duplicate names) about a page the user
// is not editing yet.
#pragma once

#include "model/process_flags.h"

// Sets QuietLoading and gives its earlier value back at the end, so scopes nest: a nested scope
// that ends leaves the flag set for the scope around it. Every reader level holds one.
class TQuietScope {
public:
    TQuietScope() : previous_(QuietLoading) { QuietLoading = true; }
    ~TQuietScope() { QuietLoading = previous_; }
    TQuietScope(const TQuietScope&) = delete;
    TQuietScope& operator=(const TQuietScope&) = delete;

private:
    bool previous_;
};
