// The editor view: the window that shows one page and edits it. It owns the page root and the
// registry of the page's target names, and answers everything elements ask of their view
// (TPageView): the dirty flag, the laid-out page size, relayout, the container for new elements,
// cursors, scroll bars, the hit-counter count, the last created link and the rest. It paints the
// page double-buffered into its back buffer, laying it out first when asked, scrolls with small
// animated steps, reads its document's file when it is set up and writes it on Save.
//
// Saving goes through a temporary file renamed over the page (WriteFileAtomic): a save that fails
// leaves the old file as it was and the page dirty, and says so in a message box.
//
// Ownership: the document and the parent window are not owned and outlive the view; the view owns
// the root (and through it every element of the page), the registry (not the anchors listed in it)
// and a running mouse tracker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_view.h"
#include "model/storage_object_image.h"
#include "model/storage_object_main.h"
#include "model/target_registry.h"
#include "platform/window.h"
#include "view/view_find.h"
#include "settings/app_data.h"
#include "view/command_table.h"

class TFileDocument;
class TSpellChecker;
class TStorageObject;
class TStorageObjectText;

class zarnWindowView : public TWindow, public TPageView {
public:
    // A view of the document with a new, empty page root; the document's dirty flag is cleared.
    // app may be null (no application: no move mode, no recent-files list).
    zarnWindowView(TFileDocument& document, TEditorApp* app = nullptr, TWindow* parent = nullptr);
    ~zarnWindowView() override;

    TFileDocument& GetDocument() { return document_; }

    // What elements ask of their view.
    TStorageObjectMain* GetRoot() override { return root_.get(); }
    int IsDirty() override { return dirty_; }
    int SetDirty() override;
    int GetPageHeight() override { return page_height_; }
    int SetPageHeight(int height) override;
    unsigned GetLayoutWidth() override { return layout_width_; }
    int EnsureWidth(unsigned width) override;
    void Relayout() override;
    void RequestRelayout() override { relayout_pending_ = 1; }
    TSOLayout* GetInsertionContainer() override;
    TSOLayout* GetCurrentList() override;
    TEditorApp* GetApp() override { return app_; }
    TWindow* GetMainWindow() override { return GetTopWindow(); }
    void ShowWaitCursor() override;
    void ShowArrowCursor() override;
    void UpdateScrollBars() override;
    void SetBackgroundColor(TColor color) override { SetBkgndColor(color); }
    void AddCounter() override;
    void RemoveCounter() override;
    int GetCounterCount() override { return counter_count_; }
    int CheckFileName(std::string& name) override;
    int SetLastAnchor(TStorageObjectAnchor* anchor) override;
    TStorageObjectAnchor* GetLastAnchor() override { return last_anchor_; }
    int RequestDelete() override;
    void SetSaveMode(int mode, const std::string& path) override;
    int RegisterTarget(TStorageObjectAnchor* anchor) override { return targets_.Register(anchor, this); }
    int UnregisterTarget(TStorageObjectAnchor* anchor) override { return targets_.Unregister(anchor); }
    int AddTarget(TStorageObjectAnchor* anchor) override { return targets_.Add(anchor); }
    int MakeUniqueTargetName(std::string& name) override { return targets_.MakeUniqueName(name); }
    int ListTargetNames(TTargetNameReceiver* receiver) override { return targets_.ListNames(receiver); }
    std::string GetDocPath() const override;
    bool SwapLinkWarningFlag(bool value) override;

    // The window, as elements draw on it and scroll it.
    std::unique_ptr<TDC> GetClientDC() override;
    TRect GetClientRect() override { return TWindow::GetClientRect(); }
    TPoint ClientToScreen(const TPoint& client) override { return TWindow::ClientToScreen(client); }
    void Invalidate(bool erase) override { TWindow::Invalidate(erase); }
    void InvalidateRect(const TRect& rect, bool erase) override { TWindow::InvalidateRect(rect, erase); }
    void UpdateWindow() override { TWindow::UpdateWindow(); }
    TPoint GetScrollPos() override;
    TSize GetScrollUnit() override;
    void ScrollTo(int x, int y) override;
    void Scroll(int bar, int request) override { ScrollEvent(bar, unsigned(request)); }
    void HideCaret() override;
    void ShowCaret() override;
    void DestroyCaret() override;
    // Runs a page command through the command table (Command).
    void SendCommand(int id) override { Command(id); }
    void BeginTracking(std::unique_ptr<TMouseTracker> tracker, const TPoint& pointer) override;

    // The root's active container, and its current child; null when there is none.
    TSOLayout* CurrentContainer();
    TStorageObject* CurrentElement();

    // Find, replace, spelling and the thesaurus (view_find.cpp). Find and Replace open their
    // modeless dialog; EvFindMsg handles the open dialogs' requests; Find Next (F3) searches again
    // with the Find dialog's entries and options. Spelling walks the page's words and asks about
    // each unknown one; Thesaurus looks up the word at the caret.
    void CmEditFind();
    void CmEditReplace();
    void CmEditFindNext();
    void EvFindMsg();
    void CmSpelling();
    void CmThesaurus();
    // Find, Replace and Spelling: while no find dialog is open and no spelling run is active.
    bool CeEditFind() const;
    // Find Next: while the Find dialog is open.
    bool CeEditFindNext() const { return find_.find_dialog != nullptr; }
    bool IsSpelling() const { return find_.spelling; }
    // Page commands (view/command_table.h). Command runs the command's handler and answers false
    // when the view has none, so that the command goes on to the page window, the frame and the
    // application. CommandState is the command's menu state (nullopt: not the view's), with its
    // tool-bar toggle set; SubmenuStates the submenus' states when a menu opens.
    bool Command(int id);
    std::optional<TCommandState> CommandState(int id);
    std::vector<TSubmenuState> SubmenuStates();
    // What the enablers look at now.
    TCommandContext CommandContext();

    // Element commands the view answers itself.
    // A new paragraph in the insertion container, selected; 0 when there is no container or it
    // refused, else 1.
    int InsertTextElement();
    // Selects the page root: nothing else stays selected.
    void CmUnselectAll();
    // As a press of the Delete key.
    void CmDeleteSelection();
    // Deletes the current element, and every container that asks for its own removal on the way.
    void CmDeleteElement();
    // A new list item after the current one (or in the current list), with a text, selected.
    void CmInsertListItem();
    // Brings back the element deleted last from the current list container or the current list.
    void CmUndelete();
    // The container Undelete takes from, for the active container of a page root; null when
    // neither holds a deleted element.
    static TSOLayout* UndeleteTarget(TSOLayout* root, TSOLayout* active);
    // The page title dialog; OK marks the page changed.
    void CmWebPageTitle();
    // The background picture dialog; OK loads the picture named and shows it when it loaded.
    void CmSetBackgroundImage();

    // Paints rect of the page (page coordinates) into dc as the window shows it, laying the page
    // out first when asked; only rect of dc is drawn on, and dc's state is as it was afterwards.
    void PaintPage(TDC& dc, const TRect& rect);

    // Whether the page's background picture is shown (the background-picture commands flip it).
    bool GetBackgroundShown() const { return background_shown_ != 0; }
    void SetBackgroundShown(bool shown);
    int GetSaveMode() const { return save_mode_; }

    // Inserting elements (view/view_insert.cpp). Block elements go into the insertion container,
    // after its current child, and are selected; inline ones go into the current text at its caret
    // (a new paragraph first when the current element is no text). Picture commands run the picture
    // chooser in their folder setting and store the chosen file's folder back; the working folder
    // is given back however they end.
    void CmInsertHeader();
    void CmInsertPlainRule();
    void CmInsertLibraryRule();
    void CmInsertRawHtml();
    void CmInsertList();
    void CmInsertTable();
    void CmInsertForm();
    void CmInsertImage();
    void CmInsertBullet();
    void CmInsertLibraryButton();
    void CmInsertCustomButton();
    void CmInsertLibraryHeading();
    void CmInsertCustomHeading();
    // The page's one hit counter; a second one is refused with a message.
    void CmInsertCounter();
    // A form field of the type (1-8) in the current text of a form; the types that have a dialog
    // are inserted on its OK. Type 0 inserts a field without a type and opens its dialog afterwards.
    void CmInsertFormField(int type);

    // Loading and saving. The save operations answer IDYES (saved), IDNO (declined or failed) or
    // IDCANCEL (the file dialog was cancelled).
    // Save: a ".bck" copy of the old file first when "Auto Save" is on.
    int CmFileSave();
    // Whether Save is enabled: exactly while the page has unsaved changes.
    bool CeFileSave() const { return dirty_ != 0; }
    // Writes the page to its file, asking for a name when it has none.
    int SaveDocument();
    // Writes the page under a name chosen in the file dialog; a failed save keeps the old name.
    void CmFileSaveAs();
    // Writes the page's plain text beside it (its file with ".txt"), or where the dialog says for a
    // page without a file; the page keeps its own file.
    void CmSaveTextOnly();
    // Reads the page's file again into a new root; unsaved changes are lost.
    void CmReload();
    // Whether Reload is enabled: exactly when the page has a file.
    bool CeReload() const;
    // A page with unsaved changes asks whether to save it first: Cancel, or a save that does not
    // happen, keeps the view open.
    bool CanClose() override;

    // Handing the page to other programs and services (view/view_handoff.cpp). Before a hand-off
    // that reads the file, unsaved changes may be saved first.
    void CmViewInBrowser();
    // Pages are printed from the browser, after the print dialog.
    void CmFilePrint();
    void CmLaunchHomePage() { OpenSettingsUrl(AppKey::HomePage); }
    void CmLaunchWhatsNew() { OpenSettingsUrl(AppKey::WhatsNew); }
    void CmLaunchTechSupport() { OpenSettingsUrl(AppKey::TechnicalSupport); }
    // The address of a settings key in the browser; an empty setting says so.
    void OpenSettingsUrl(int key);
    // The address in the "Browser" setting's program, or the desktop's browser without one;
    // answers the launch result (above 32: started), after its message when it did not start.
    int LaunchBrowser(const std::string& address);
    // The page's file in the "Text editor" setting's program.
    void CmViewHtmlText();
    // The keywords dialog on the page's head text.
    void CmSearchKeywords();
    // The head text in what the keywords dialog gave back: without the "<HEAD>" line that
    // started it and the last "</HEAD>", so an unchanged file gives the head text back as it was.
    static std::string HeadTextFromKeywordsFile(std::string_view bytes);
    void CmPublishFirstTime();
    void CmPublishTrial();
    void CmUpdateWebSite();
    void CmChangeAccountInfo();
    void CmCloseAccount();
    void CmViewSiteUrl();
    void CmWebPagePassword();
    void CmValidateLinks();
    // Publish First Time and Trial; Update, Change Account and Close Account; the site address;
    // the page password.
    bool CePublishFirstTime() const;
    bool CeUpdateWebSite() const;
    bool CeViewSiteUrl() const;
    bool CeWebPagePassword() const;

protected:
    // Reads the document's file into the page (".txt" as plain text) and adds the default
    // document type.
    void SetupWindow() override;
    // The window's paint: PaintPage of the update rectangle.
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    // A new size lays the page out again, repaints it and keeps the current element in view.
    void EvSize(unsigned sizeType, const TSize& size) override;
    // Line and page steps shortly after an end of scrolling are animated in parts.
    void EvHScroll(unsigned code, int thumbPos) override;
    void EvVScroll(unsigned code, int thumbPos) override;
    // Keys, characters, mouse and focus (view_input.cpp). While a mouse tracker runs it alone
    // hears keys, moves and button releases, and the page hears nothing.
    void EvKeyDown(const TKeyEvent& event) override;
    void EvSysKeyDown(const TKeyEvent& event) override;
    void EvChar(const TCharEvent& event) override;
    void EvMouseMove(const TMouseEvent& event) override;
    void EvLButtonDown(const TMouseEvent& event) override;
    void EvLButtonUp(const TMouseEvent& event) override;
    void EvLButtonDblClk(const TMouseEvent& event) override;
    void EvRButtonDown(const TMouseEvent& event) override;
    void EvRButtonUp(const TMouseEvent& event) override;
    void EvRButtonDblClk(const TMouseEvent& event) override;
    void EvSetFocus() override;
    void EvKillFocus() override;

private:
    // The find handler's steps (view_find.cpp).
    void OpenFindDialog(bool replace);
    bool HandleFindRequest(std::unique_ptr<TFindReplaceDialog>& dialog, TFindReplaceData& data, bool replace);
    void FindNext(TFindReplaceData& data);
    std::string SearchText(const TFindReplaceData& data);
    // The spelling walk from the page's start; false when it reached the page's end.
    bool SpellCheck(TSpellChecker& checker);
    // Keyboard, mouse and focus, as the window's input handlers hand them on (client
    // coordinates; keys and modifiers are the event's MK_ flags).
    void KeyDown(unsigned key, unsigned modifiers);
    void SysKeyDown(unsigned key);
    void CharTyped(unsigned ch, unsigned modifiers);
    void MouseMove(unsigned keys, const TPoint& client);
    // False when a click on an empty page could not start its first paragraph.
    bool LButtonDown(unsigned keys, const TPoint& client);
    void LButtonUp(unsigned keys, const TPoint& client);
    void LButtonDblClk(unsigned keys, const TPoint& client);
    void RButtonDown(unsigned keys, const TPoint& client);
    void RButtonUp(unsigned keys, const TPoint& client);
    void RButtonDblClk(unsigned keys, const TPoint& client);
    void FocusGained();
    void FocusLost();
    // The page point of a client point.
    TPoint PagePoint(const TPoint& client);
    // Who gets keys and characters: the root's current child, else the current element.
    TStorageObject* KeyTarget();
    // Calls call on the first top-level element under the page point; false when none is.
    bool ToChildAt(const TPoint& page, const std::function<void(TStorageObject&)>& call);
    // Delete Element, when an element asked for it during the message.
    void RunRequestedDelete();
    // Gives an event to the running tracker, which ends when the event answers false; false when
    // no tracker runs.
    bool Tracked(const std::function<bool(TMouseTracker&)>& event);

    // The container above the current list of an active container (GetCurrentList).
    static TSOLayout* CurrentListOf(TSOLayout* active);
    // Sets the scroller's line steps to the height of a blank in the default font.
    void SetLineSteps();
    // Fills rect (page coordinates) with the tiled background picture or the background colour.
    void PaintBackground(TDC& dc, const TRect& rect);
    // The animated scroll of one bar (SB_HORZ, SB_VERT).
    void AnimatedScroll(int bar, unsigned code, int thumbPos);
    // The insert steps (view/view_insert.cpp): a block element into the insertion container,
    // selected when it went in; the text that takes an inline element (headings want one that holds
    // at most a blank); an inline element into it at the caret; a picture element of the kind for
    // the chosen file.
    bool InsertBlock(std::unique_ptr<TStorageObject> element, bool redraw);
    TStorageObjectText* InlineText(bool wantsEmpty);
    void InsertInline(TStorageObjectText& text, std::unique_ptr<TStorageObject> element);
    std::unique_ptr<TStorageObjectImage> NewPicture(TStorageObjectText& text, const std::string& path,
                                                    const std::string& alt, TImageKind kind);
    // A picture chosen in the folder of folderKey, inserted inline as kind.
    void InsertChosenPicture(int folderKey, TImageKind kind);
    // Reads the document's file into the (empty) root; false when there is no file to read.
    bool ReadDocument();
    // The root's background picture loaded and shown exactly when the page names one that loads.
    void LoadBackground(bool show);
    // The Save As dialog and the checks of the chosen name: IDYES with the document given the new
    // name, IDNO when a question was declined, IDCANCEL when the dialog was cancelled.
    int AskFileName();
    // Writes the page to the document's file; on failure shows failure (one %s: the path) under
    // "Save error" and answers IDNO.
    int WritePage(std::string_view failure);
    // SaveDocument and Save As: asks for a name and writes; a failed write takes the old name back.
    int SaveUnderNewName(std::string_view failure);
    // The save question before a hand-off: IDYES (saved), IDNO (nothing to save, or not saved)
    // or IDCANCEL (stop: cancelled, or the save did not happen).
    int AskSaveBeforeHandOff(int question, int caption);
    // Publishes the page and what it links to in a mode of UX_Publish.
    void Publish(int mode);

    TFileDocument& document_;
    TEditorApp* app_;
    int loading_ = 0;            // a file is being read, until the first layout after it ends
    std::unique_ptr<TStorageObjectMain> root_;
    int background_shown_ = 0;
    int dirty_ = 0;
    int page_height_ = 1;        // pixels
    unsigned layout_width_ = 1;  // pixels
    int relayout_pending_ = 1;
    int first_layout_ = 1;       // the next layout is the first since construction or reload
    int updating_scroll_bars_ = 0;
    int delete_requested_ = 0;
    int handling_ = 0;           // depth of key, character and command handlers running now
    TStorageObjectAnchor* last_anchor_ = nullptr;
    TTargetRegistry targets_;
    int8_t counter_count_ = 0;   // never below 0
    bool link_warning_ = false;
    int save_mode_ = 0;          // 0 normal; else the page belongs to the publishing folder
    std::string save_mode_path_;
    std::unique_ptr<TMouseTracker> tracker_;
    TPoint tracker_pointer_;     // client coordinates
    TFindState find_;
    TPoint last_pointer_;        // where the last mouse move was, client coordinates
    // Calls posted for later hold a weak reference: a view gone by then is not called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
