// The program's document manager: the four document templates (HTML pages, page templates, text
// files, form templates, in that order) and a page window with one editor view for each document.
// The page window (zarnMDIChild) keeps a page at least as wide as its two margins.
#pragma once

#include <memory>

#include "platform/doc_manager.h"
#include "view/window_view.h"

class TEditorApp;

// Places in the template list.
namespace DocTemplate {
inline constexpr int Html = 0;
inline constexpr int Tpl = 1;
inline constexpr int Txt = 2;
inline constexpr int Frm = 3;
} // namespace DocTemplate

// The page window of one document: its view fills it.
class zarnMDIChild : public TWindow {
public:
    zarnMDIChild(TWindow* client, TFileDocument& document, TEditorApp* app);
    ~zarnMDIChild() override;

    zarnWindowView& GetView() { return *view_; }
    // The view's close check.
    bool CanClose() override { return view_->CanClose(); }
    // Whether a new width is accepted: not below the sum of the left and right margins
    // ("Left Margin", "Right Margin"); a refused size keeps the window's width and height.
    static bool AcceptsWidth(int width);
    // Resizes the window and its view, unless the width is refused; answers whether it did.
    bool Resize(const TSize& size);

    // The menu and accelerator table of a page window.
    static constexpr int MenuId = 10200;

private:
    std::unique_ptr<zarnWindowView> view_;
};

class TMyDocManager : public TDocManager {
public:
    // client: the frame's client window, the parent of every page window; app: what the views
    // ask of the application.
    TMyDocManager(TWindow& client, TEditorApp& app);
    ~TMyDocManager() override;

    // The view of a document; null for a document that is not open.
    zarnWindowView* GetView(const TFileDocument& document) const;
    zarnWindowView* GetCurrentView() const;
    // Template lookup: the first template whose filter matches, except that a match of the HTML
    // template gives the page-template template; -1 when none matches.
    int TemplateLookup(std::string_view path) const;

protected:
    std::unique_ptr<TWindow> MakePageWindow(TFileDocument& document) override;

private:
    TWindow& client_;
    TEditorApp& app_;
};
