// The program vexu: starts wx with the wx backend and the program's shared state, and shows one
// page window with the editor's view on the page named on the command line (an empty page without
// one). Ctrl+S saves; closing the window asks about unsaved changes first.
#include <memory>
#include <string>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "dialogs/find_dialogs.h"
#include "dialogs/property_dialog_factory.h"
#include "platform/file_document.h"
#include "platform/path.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_window_peer.h"
#include "view/program_state.h"
#include "view/window_view.h"

class TVexuApp : public wxApp {
public:
    bool OnInit() override
    {
        backend_ = std::make_unique<TWxBackend>();
        backend_->Install();
        StartProgramState();
        InstallPropertyDialogs();
        InstallFindDialogs();
        std::string path;
        if (argc > 1)
            path = MakeAbsolute(argv[1].utf8_string());
        document_ = std::make_unique<TFileDocument>(path);
        view_ = std::make_unique<zarnWindowView>(*document_);
        view_->Create();
        wxFrame* frame = TWxWindowPeer::Of(view_.get())->GetFrame();
        frame->SetTitle(wxString::FromUTF8("Zoredadadozu Curvanta - " + (path.empty() ? std::string("Document1") : PathFileName(path))));
        TWxWindowPeer::Of(view_.get())->SetClientSize({ 800, 600 });
        const int save = wxNewId();
        wxAcceleratorEntry keys[] = { { wxACCEL_CTRL, 'S', save } };
        frame->SetAcceleratorTable(wxAcceleratorTable(1, keys));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { view_->CmFileSave(); }, save);
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            if (e.CanVeto() && !view_->CanClose()) {
                e.Veto();
                return;
            }
            view_.reset();  // takes its frame down with it
        });
        view_->Show(true);
        view_->SetFocus();
        return true;
    }

    // The program state is not stopped: fontconfig is shared with GTK, which holds it until the
    // process ends.
    int OnExit() override
    {
        view_.reset();
        document_.reset();
        backend_.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<TWxBackend> backend_;
    std::unique_ptr<TFileDocument> document_;
    std::unique_ptr<zarnWindowView> view_;
};

wxIMPLEMENT_APP(TVexuApp);
