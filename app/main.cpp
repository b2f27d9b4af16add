// The program vexu: the application (app/zarn_app.h) on screen. wx starts with the wx backend;
// the entry routine (app/program.h) prepares the data folders, makes sure no other program of the
// same data runs, starts the program's shared state and the application, and shows the boxes of
// exceptions that end it. The application's windows appear through the shell
// (platform/wx/shell/wx_shell.h): the splash picture, then the main frame and the welcome dialog,
// or the pages named on the command line.
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>

#include "app/app_frame_host.h"
#include "app/program.h"
#include "app/zarn_app.h"
#include "dialogs/find_dialogs.h"
#include "dialogs/property_dialog_factory.h"
#include "dialogs/template_chooser.h"
#include "platform/wx/shell/wx_shell.h"
#include "platform/wx/wx_backend.h"

class TVexuApp : public wxApp {
public:
    bool OnInit() override
    {
        backend_ = std::make_unique<TWxBackend>();
        backend_->Install();
        wxInitAllImageHandlers();
        InstallPropertyDialogs();
        InstallFindDialogs();
        return true;
    }

    // The program state is not stopped at the end: fontconfig is shared with GTK, which holds it
    // until the process ends.
    int OnRun() override
    {
        std::vector<std::string> files;
        for (int i = 1; i < argc; ++i)
            files.push_back(argv[i].utf8_string());
        return OwlMain([&](zarnApp& app) {
            app.SetTemplateChooser(ChooseTemplateFile);
            TAppFrameHost host(app);
            TWxShell shell(host);
            shell.Start(files);
            return wxApp::OnRun();
        });
    }

    int OnExit() override
    {
        backend_.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<TWxBackend> backend_;
};

wxIMPLEMENT_APP(TVexuApp);
