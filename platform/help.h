// The help stand-in: help files are folders of HTML pages of ours. A help file "X.hlp" is the
// folder "X/" beside it: "index.html" is its contents page, "using.html" the help on help, and
// "<n>.html" the topic of context n (a command's topic has the command's number). The pages are
// shown by the installed help viewer: the wx backend's window, or the headless record that tests
// read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_HELPONHELP = 0x0004;
inline constexpr unsigned HELP_FINDER = 0x000B;
inline constexpr unsigned HELP_PARTIALKEY = 0x0105;

// Shows the page a request names; false (and nothing shown) when the page does not exist.
// HELP_QUIT closes the viewer and answers true.
bool WinHelp(std::string_view help_file, unsigned command, unsigned long data = 0);
// The page a request names, whether or not it exists; empty for HELP_QUIT.
std::string HelpPage(std::string_view help_file, unsigned command, unsigned long data = 0);

// The viewer: shows a page (an existing file) or, with an empty page, closes.
using THelpViewer = std::function<void(const std::string& page)>;
// Installs a viewer; an empty one restores the headless record.
void SetHelpViewer(THelpViewer viewer);
// The pages the headless record was asked to show, oldest first ("" for a close).
std::vector<std::string>& HelpPagesShown();
