// The help stand-in over folders of HTML pages.
#include "platform/help.h"

#include "platform/path.h"

namespace {

// Created on first use, so it can be called during static initialisation; it starts empty, which
// selects the headless record.
THelpViewer& Viewer()
{
    static THelpViewer viewer;
    return viewer;
}

} // namespace

std::vector<std::string>& HelpPagesShown()
{
    static std::vector<std::string> pages;
    return pages;
}

void SetHelpViewer(THelpViewer viewer)
{
    Viewer() = std::move(viewer);
}

std::string HelpPage(std::string_view help_file, unsigned command, unsigned long data)
{
    // For "docs/app.hlp" and context 12 the page is "docs/app/12.html".
    const std::string book = ReplaceExt(help_file, "") + "/";
    switch (command) {
    case HELP_CONTEXT:
        return book + std::to_string(data) + ".html";
    case HELP_HELPONHELP:
        return book + "using.html";
    case HELP_QUIT:
        return {};
    default:
        return book + "index.html";
    }
}

bool WinHelp(std::string_view help_file, unsigned command, unsigned long data)
{
    std::string page = HelpPage(help_file, command, data);
    // HELP_QUIT names no page, so it skips the file test and passes the empty name on as the
    // request to close.
    if (command != HELP_QUIT && !FileExists(page))
        return false;
    if (Viewer())
        Viewer()(page);
    else
        HelpPagesShown().push_back(page);
    return true;
}
