// The application object: start-up (settings, fonts, documents, the recent-files list, the
// splash picture), the main window, the welcome dialog's choice, the file commands (New, Open,
// Open Template with the pages it links to, Open Form, Import text, the recent files, dropped
// files), context help (F1, Shift+F1 help mode), move mode, and shutdown in its order.
//
// Ownership: the application owns the frame, the recent-files list and the document manager (and
// through it every page); the settings object and the font cache are the process's.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_message.h"
#include "app/frame.h"
#include "app/my_doc_manager.h"
#include "app/splash.h"
#include "dialogs/program_dialogs.h"
#include "model/editor_app.h"
#include "platform/recent_files.h"
#include "view/paste_jar.h"

class zarnApp : public TEditorApp {
public:
    // The dialogs the application runs, answered by the backend or, in tests, by a script. The
    // welcome dialog answers one of WelcomeChoice; the template chooser a full path or "".
    using TWelcomeDialog = std::function<int(TWindow& owner)>;
    using TTemplateChooser = std::function<std::string(TWindow& owner)>;

    // Start-up up to the main window: recent files, pictures, the splash, settings and fonts.
    zarnApp();
    // Shutdown: the working folder becomes the publishing folder, the settings are saved and the
    // picture support shuts down.
    ~zarnApp() override;

    // Builds the main window (InitMainWindow), then opens the files named (as dropped files) or,
    // when there are none, runs the welcome dialog and acts on its choice.
    void InitInstance(const std::vector<std::string>& files = {});
    void InitMainWindow();
    // The close check: every page first; then help is closed and the frame's place stored.
    bool CanClose();
    // Exit: closes every page and ends the program when CanClose agrees.
    bool CloseMainWindow();
    // Whether the program has been told to end.
    bool QuitRequested() const { return quit_; }

    // Context help and the Insert key's Overtype indicator, before a message is dispatched:
    // true when the message was consumed.
    bool ProcessAppMsg(const TAppMsg& msg);
    // A command from a menu, accelerator or tool bar: help mode first, then the application's
    // own commands, the recent files, Close and Exit; the rest goes to the active page's view.
    void Command(int id);
    // The command of a key: the active page's accelerators first, then the frame's; 0 for none.
    int AcceleratorCommand(unsigned key, unsigned modifiers) const;
    // The commands the application answers; false for any other command.
    bool AppCommand(int id);
    // A command's menu and tool-bar state as the frame shows it: the application's commands and
    // the recent files are enabled, Close while a page is open; any other command is the active
    // page's (its view decides) and greyed while no page is open or the view has no such command.
    TCommandState CommandState(int id);

    // File commands.
    void CmFileNew();
    void CmFileOpen();
    void CmOpenTemplate();
    void CmOpenForm();
    void CmImportTextFile();
    // A recent-files entry was chosen (its menu command).
    void CmFileSelected(int command);
    // Opens dropped files (and files named on the command line), each through the template its
    // name matches; a file of no template is skipped.
    void AddFiles(const std::vector<std::string>& files);
    // Opens a page by path through the HTML template, unless it is open already (then it gets the
    // focus after a warning); answers the page's document.
    TFileDocument* OpenPage(const std::string& path);

    // Help commands.
    void CmHelpContents();
    void CmHelpUsing();
    void CmHelpSearch();
    void CmResumeTips();
    void CmCareerSitesWizard();
    void CmHelpAbout();
    void CmPreferences();
    // The international characters palette: made on first use and kept; its window is made again
    // when the user closed it. Its buttons type into the active page.
    void CmInternationalChars();
    // Enabled while the palette's window is not open.
    bool CeInternationalChars() const;
    // The font dialog for the fixed or the proportional face and the base height; OK fills the
    // font cache again and lays every open page out again with it.
    void CmSelectFixedFont();
    void CmSelectPropFont();

    // TEditorApp.
    bool StartMove(TStorageObject* element) override;
    void EndMove() override;
    bool CancelMove() override;
    TStorageObject* GetMovingObject() override { return moving_; }
    bool IsMoving() override { return moving_ != nullptr; }
    void TrackMoveTarget(TStorageObject* element) override;
    // The clipboard exchange, made on first use.
    TTextClipboard* GetPasteJar() override;
    // After Save As: the page's untitled entry gives way to its new path.
    void ReplaceRecentFirst(const std::string& path) override;
    // A page without a file closes: its title leaves the list.
    void ForgetRecentFile(const std::string& title) override;

    zarnFrame& GetMainWindow() { return frame_; }
    TMyDocManager& GetDocManager() { return *doc_manager_; }
    TRecentFiles& GetRecentFiles() { return recent_files_; }
    const std::optional<TSplash>& GetSplash() const { return splash_; }
    // The palette; null until it is first shown.
    TVirtualKeyboardDlg* GetPalette() const { return palette_.get(); }
    bool IsHelpMode() const { return help_mode_; }
    // Whether the last help request of a menu command or help button succeeded.
    bool GetHelpUsed() const { return help_used_; }
    // The help file of the program and of the résumé tips.
    const std::string& GetHelpFilePath() const { return help_file_path_; }
    const std::string& GetIniFilePath() const { return ini_file_path_; }

    void SetWelcomeDialog(TWelcomeDialog dialog) { welcome_dialog_ = std::move(dialog); }
    void SetTemplateChooser(TTemplateChooser chooser) { template_chooser_ = std::move(chooser); }

private:
    // The welcome dialog's choice.
    void Welcome(int choice);
    // The template chooser: the chosen template's full path, or "" when cancelled.
    std::string ChooseTemplate();
    // Creates a document through a template; a ".txt" file asked for through the HTML template
    // goes through the text template, so it is imported and keeps no path.
    TFileDocument* CreateThrough(int template_index, const std::string& path);
    // Closes the first page when it is "Document1" and unchanged (and still open).
    void CloseUntouchedFirstPage(TFileDocument* before);
    // Adds an untitled page's title to the recent files, remembering it for ReplaceRecentFirst.
    void AddRecentTitle(TFileDocument& document, const std::string& title);
    void OpenTemplatePages(TFileDocument& template_document);
    void OpenFormTemplate(int folder_key, const std::string& filter, const std::string& caption);
    void Focus(TFileDocument& document);
    void SetHelpCursor(bool on);
    void SelectFont(int face_key, const std::string& caption);

    // What the data wizard answered at start-up: 0 when it is usable.
    int wizard_unavailable_ = 1;
    bool help_mode_ = false;
    bool help_used_ = false;
    bool quit_ = false;
    std::string help_file_path_;
    std::string ini_file_path_;
    std::optional<TSplash> splash_;
    TStorageObject* moving_ = nullptr;
    TStorageObject* move_target_ = nullptr;
    TWelcomeDialog welcome_dialog_;
    TTemplateChooser template_chooser_;
    TRecentFiles recent_files_;
    zarnFrame frame_;
    // A window of the frame: destroyed before it.
    std::unique_ptr<TVirtualKeyboardDlg> palette_;
    // The recent-files title of each open untitled page, as the list holds it.
    std::map<const TFileDocument*, std::string> recent_titles_;
    std::unique_ptr<TPasteJar> paste_jar_;
    std::unique_ptr<TMyDocManager> doc_manager_; // destroyed first: its views call back
};
