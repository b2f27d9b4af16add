// The single-instance check: a lock on a file of the user's runtime folder, held by the running
// program for as long as it lives. The lock belongs to the open file, so a program that ends in
// any way, a crash included, leaves no lock behind, and a file left over is never mistaken for a
// running program. One lock guards one data root (VEXU_HOME), so programs of separate data roots
// (as tests use) do not see each other.
#pragma once

#include <string>

class TSingleInstanceLock {
public:
    // The lock file of the data root in $XDG_RUNTIME_DIR (the Windows folder when there is none).
    TSingleInstanceLock();
    explicit TSingleInstanceLock(std::string lock_path);
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    // Takes the lock: false exactly when another program holds it. A lock file that cannot be
    // made does not stop the program (true: no other program is known to run).
    bool Acquire();
    // Gives the lock up (the destructor does too).
    void Release();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};
