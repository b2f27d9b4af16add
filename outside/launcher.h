// Starting other programs: a URI in the desktop's default application (the browser for web
// addresses and local pages), a program named in the settings with its arguments, and a file in
// the desktop's text editor. Programs are always started from an argument vector, never through a
// shell, so nothing in a setting or a file name can change what runs.
//
// The answers keep the numbers the program's messages are chosen by: above 32 the program started;
// LaunchNotFound, LaunchBusy, LaunchNoMemory or LaunchFailed when it did not.
//
// The real launcher (outside/launcher.cpp) goes through GIO; tests install one that records.
#pragma once

#include <string>
#include <vector>

inline constexpr int LaunchNoMemory = 0;
inline constexpr int LaunchNotFound = 2;
inline constexpr int LaunchBusy = 28;
inline constexpr int LaunchFailed = 31;
inline constexpr int LaunchStarted = 42;

class TLauncher {
public:
    virtual ~TLauncher() = default;
    // Opens uri with the desktop's default application for it.
    virtual int OpenUri(const std::string& uri) = 0;
    // Starts argv[0] (looked up in PATH) with the rest as its arguments, without waiting.
    virtual int Run(const std::vector<std::string>& argv) = 0;
    // Opens a local file in the desktop's default text editor.
    virtual int OpenInTextEditor(const std::string& path) = 0;
};

// The installed launcher: the GIO one until a test installs another.
TLauncher& Launcher();
// Installs a launcher (not owned); nullptr goes back to the GIO one.
void SetLauncher(TLauncher* launcher);

// A "file://" URI of an absolute local path, with blanks, "#" and the rest escaped.
std::string FileUri(const std::string& path);
// Splits a command setting into its words by the shell's quoting rules (no expansion of any
// kind); empty when the setting is empty or its quotes do not close.
std::vector<std::string> SplitCommand(const std::string& command);

// Shows the page named in the settings file's "HTTPS" section, key "Current Page", in the
// desktop's browser; a page without a file says so instead. The answer is not needed.
int LaunchURL(const std::string& settings_file);
