// The program's entry routine: the data folders, the single-instance check, and the application's
// run, with the boxes of exceptions that reach it.
#pragma once

#include <functional>

class zarnApp;

// Runs the application: builds its main window, runs the message loop, answers the exit code.
using TRunApp = std::function<int(zarnApp& app)>;

// Answers the run's result, or -1 when another program of the same data folders runs (after
// "Cannot run multiple copies of Zoredadadozu Curvanta") or an exception ends the run.
int OwlMain(const TRunApp& run);
