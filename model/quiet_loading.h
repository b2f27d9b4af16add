// The quiet state of a page being read or laid out for the first time: while it holds, the
// elements and the view show no warnings (missing pictures, duplicate names), since the user did
// not ask for what they would complain about.
#pragma once

// How many quiet scopes are open; quiet while above 0. Every reader level holds a scope, and so
// does the view during a page's first layout, so a nested scope ending leaves the outer ones quiet.
// Used on the user-interface thread only.
inline int QuietLoading = 0;

class TQuietScope {
public:
    TQuietScope() { ++QuietLoading; }
    ~TQuietScope() { --QuietLoading; }
    TQuietScope(const TQuietScope&) = delete;
    TQuietScope& operator=(const TQuietScope&) = delete;
};
