// The document manager: the document templates, the open documents with their page windows, the
// current document and the counter of untitled pages. A program derives from it to make the page
// window of a new document (MakePageWindow).
//
// Ownership: the manager owns every open document and its page window; a page window is destroyed
// before its document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_document.h"
#include "platform/window.h"

// Template flags.
inline constexpr unsigned dtAutoDelete = 0x0001;   // the document goes with its last view
inline constexpr unsigned dtUpdateDir = 0x0002;    // the folder chosen in a dialog becomes the template's
inline constexpr unsigned dtFileMustExist = 0x0004;
inline constexpr unsigned dtPathMustExist = 0x0008;
inline constexpr unsigned dtNewDoc = 0x0010;       // a new document without a path

struct TDocTemplate {
    std::string description; // "HTML files (*.html)"
    std::string filter;      // patterns separated by ";": "*.tpl;template.htm"
    std::string default_ext;
    unsigned flags = 0;

    // Whether a file's name (its folder left out) matches one of the patterns; case is ignored.
    bool Matches(std::string_view path) const;
};

// Whether a name matches a pattern of "*" and "?", ignoring ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

class TDocManager {
public:
    explicit TDocManager(std::vector<TDocTemplate> templates);
    virtual ~TDocManager();
    TDocManager(const TDocManager&) = delete;
    TDocManager& operator=(const TDocManager&) = delete;

    const std::vector<TDocTemplate>& GetTemplates() const { return templates_; }
    // The first template, in list order, whose filter matches the path; -1 for none.
    int MatchTemplate(std::string_view path) const;

    // The counter of untitled pages: giving a document without a path its title adds 1 and names
    // it "Document" and the number.
    int GetUntitledIndex() const { return untitled_index_; }
    void SetUntitledIndex(int index) { untitled_index_ = index; }
    void IncUntitledIndex() { ++untitled_index_; }
    void DecUntitledIndex() { --untitled_index_; }
    // Clears the document's path and gives it the next untitled title.
    void ClearDocPath(TFileDocument& document);

    // Opens a document through a template: a path (dtNewDoc: none) and its page window, which
    // becomes current. A path that must exist and does not is refused with a message; answers the
    // document, or null.
    TFileDocument* CreateDoc(int template_index, std::string path, unsigned flags);
    // Closes a document with its page window; with ask, only when the window agrees (CanClose).
    bool CloseDoc(TFileDocument& document, bool ask = false);
    // Asks every page window, oldest first, whether it may close; the first refusal stops.
    bool CanCloseAll();

    // The active document (the page window that has the focus); null when there is none.
    TFileDocument* GetCurrentDoc() const { return current_; }
    // Activates a document's page window.
    void SetCurrentDoc(TFileDocument* document);
    // The open document of a file: paths compared canonically and with case; null when none.
    TFileDocument* FindDocument(std::string_view path) const;
    std::vector<TFileDocument*> GetDocuments() const;
    TWindow* GetPageWindow(const TFileDocument& document) const;

protected:
    // Makes and sets up the page window of a new document (which may read its file); answers it.
    virtual std::unique_ptr<TWindow> MakePageWindow(TFileDocument& document) = 0;
    // A document was opened, activated or is about to close (the backend shows it).
    virtual void DocumentOpened(TFileDocument& document) { (void)document; }
    virtual void DocumentActivated(TFileDocument& document) { (void)document; }
    virtual void DocumentClosing(TFileDocument& document) { (void)document; }

private:
    struct TEntry {
        std::unique_ptr<TFileDocument> document;
        std::unique_ptr<TWindow> window; // destroyed before the document
    };

    std::vector<TDocTemplate> templates_;
    std::vector<TEntry> entries_;
    TFileDocument* current_ = nullptr;
    int untitled_index_ = 0;
};
