// The state every page shares for the whole process, made from the settings the way the program
// starts: the settings of VEXU_HOME loaded (defaults where it has none), the font cache filled
// from their font names and size, and the imaging layer started with the program's palette. The
// application calls these at start-up and shutdown, and so do the test tools, the view's test
// fixture and the benchmarks, so that each sees exactly what the program sees.
#pragma once

// Loads the settings (which makes the program's folder the working folder) and starts the font
// cache and the imaging layer from them.
void StartProgramState();
// Shuts the imaging layer down and frees fontconfig's configuration; the settings and the font
// cache live until the process ends.
void StopProgramState();

// The program state for the life of a scope: started when made, stopped when it ends.
struct TProgramState {
    TProgramState() { StartProgramState(); }
    ~TProgramState() { StopProgramState(); }
    TProgramState(const TProgramState&) = delete;
    TProgramState& operator=(const TProgramState&) = delete;
};
