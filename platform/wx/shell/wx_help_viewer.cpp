// The help viewer of the program.
#include "platform/wx/shell/wx_help_viewer.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include "platform/help.h"

// Puts the help requests of the program on screen through one wx frame with an HTML window inside.
// The constructor installs a callback that passes each requested page to Show, and the destructor
// takes it out again before it destroys the frame. Both pointers are null while no window is open,
// so the first request makes the window and later ones reuse it.
TWxHelpViewer::TWxHelpViewer()
{
    SetHelpViewer([this](const std::string& page) { Show(page); });
}

TWxHelpViewer::~TWxHelpViewer()
{
    SetHelpViewer({});
    if (frame_)
        frame_->Destroy();
}

void TWxHelpViewer::Show(const std::string& page)
{
    if (page.empty()) {
        if (frame_)
            frame_->Destroy();
        // Destroy sends no close event, so the handler bound below does not clear the pointers
        // here.
        frame_ = nullptr;
        html_ = nullptr;
        return;
    }
    if (!frame_) {
        frame_ = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("Zoredadadozu Curvanta Help"), wxDefaultPosition, wxSize(640, 520));
        html_ = new wxHtmlWindow(frame_);
        // Esc closes the window, as the close box does.
        frame_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_ESCAPE && frame_)
                frame_->Close();
            else
                e.Skip();
        });
        // The user closes the window: it goes, and the next request makes a new one.
        frame_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            // Skipping lets wx's default handler destroy the frame.
            e.Skip();
            frame_ = nullptr;
            html_ = nullptr;
        });
    }
    html_->LoadFile(wxFileName(wxString::FromUTF8(page)));
    frame_->Show();
    frame_->Raise();
}

std::string TWxHelpViewer::Page() const
{
    if (!html_)
        return {};
    wxString page = html_->GetOpenedPage();
    wxString path;
    if (page.StartsWith("file:", &path)) {
        // The opened page is a file URL; this turns it back into a plain path.
        wxFileName name = wxFileSystem::URLToFileName(page);
        return name.GetFullPath().utf8_string();
    }
    return page.utf8_string();
}
