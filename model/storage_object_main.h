// The page root: the element at the top of every page. The view makes it and owns it; the reader
// fills it (title, head markup, BODY colours and attributes, background picture, children). It
// lays the page out between the margins, paints it, and writes the whole page file around the
// HTML that its children write, with the page-protection comment at the end of the body.
//
// Ownership: the root owns its children, its three margin bands (screen objects 0-2: top, left,
// right; they paint nothing and make clicks in the margins hit the root) and the tail, the screen
// object that covers the area below the last child.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/so_layout.h"
#include "model/url.h"
#include "platform/charset.h"
#include "platform/color.h"

class TBitmap;

class TStorageObjectMain : public TSOLayout {
public:
    // The colours come from the settings; the root is its own current child and active container.
    explicit TStorageObjectMain(TPageView* view);
    ~TStorageObjectMain() override;

    int GetKind() const override { return ElementKind::Main; }
    // Writes the page file. Answers the column, or -1 when the stream failed (then the file is
    // not a whole page); column holds the running column either way.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    void Format(int left, int right) override;
    void Paint(TDC& dc, const TRect& clip) override;
    bool ValidateLinks(std::string& targets, bool collect) override;
    TColor GetBackgroundColor() override { return background_color_; }
    TColor GetTextColor() override { return text_color_; }
    TColor GetLinkColor() override { return link_color_; }
    TColor GetVisitedLinkColor() override { return visited_link_color_; }
    TColor GetActiveLinkColor() override { return active_link_color_; }
    TColor GetBlinkColor() override { return blink_color_; }
    void Select() override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    bool GetShowBackground() override { return show_background_ != 0; }

    TColor GetTargetColor() const { return target_color_; }
    // Stores the colour; a transparent background picture is composed again on a new colour.
    void SetBackgroundColor(TColor color);
    void SetTextColor(TColor color) { text_color_ = color; }
    void SetLinkColor(TColor color) { link_color_ = color; }
    void SetVisitedLinkColor(TColor color) { visited_link_color_ = color; }
    void SetActiveLinkColor(TColor color) { active_link_color_ = color; }
    void SetBlinkColor(TColor color) { blink_color_ = color; }
    void SetTargetColor(TColor color) { target_color_ = color; }

    // Callers change these in place.
    std::string& GetTitle() { return title_; }
    // Everything of the HEAD but the title, kept verbatim (a DOCTYPE of the page included).
    std::string& GetHeadText() { return head_text_; }
    TURL& GetBackgroundImage() { return background_image_; }
    // The page file's path when the root has no view (the reader stores it).
    std::string& GetDocumentPath() { return document_path_; }
    // The path of the page file: the view's, else the document path; empty for a page without one.
    std::string GetPagePath() const;

    void SetShowBackground(bool show) { show_background_ = show ? 1 : 0; }

    // Copies the background picture beside the page page_path (its file, or its folder ending in
    // "/"), or converts it into a GIF there, and points the background link at the result.
    void PublishBackgroundImage(const std::string& page_path);

    // The background picture prepared for display (a transparent one composed on the background
    // colour), or null when none was loaded.
    const TBitmap* GetBackgroundBitmap() const { return background_bitmap_.get(); }
    // The colour chooser over the view with the caption, color as the first choice and the 16
    // custom colours (which it may change); on OK the custom colours are copied back, color holds
    // the choice and the page is marked modified.
    bool ChooseColor(TColor* custom_colors, TColor& color, std::string_view caption);
    // The page colour commands: each lets the user choose one colour of the page with the custom
    // colours of its settings key, and repaints the view after OK.
    void CmBackgroundColor();  // 24501; also the window's colour, and the picture composed again
    void CmTextColor();        // 24500
    void CmLinkColor();        // 24502
    void CmVisitedLinkColor(); // 24507
    void CmActiveLinkColor();  // 24508
    void CmTargetColor();      // 19109
    void CmBlinkColor();       // 24512; also stored as the setting

    // Loads the background picture again for display; a file that holds no picture it can read
    // gives a warning (none while the page is read quietly) and no bitmap.
    void LoadBackgroundBitmap();

    // The charset the page file was read in (a byte-order mark, a META charset, or bytes that are
    // UTF-8), in which it is written again: the writers write the program's text and the page is
    // encoded from it as a whole. Windows-1252 for a new page.
    const TPageCharset& GetCharset() const { return charset_; }
    void SetCharset(const TPageCharset& charset) { charset_ = charset; }

    // The tail: the screen object below the last child.
    TManipulationObject& GetTail() { return *tail_; }

private:
    // ChooseColor with the custom colours of a settings key; repaints the view after OK.
    bool ChooseColorOf(int custom_key, TColor& color, std::string_view caption);
    void WriteHead(std::ostream& os);
    void WriteBodyTag(std::ostream& os, const std::string& folder, int& column);
    void WriteProtectionComment(std::ostream& os);

    TColor background_color_;
    TColor text_color_;
    TColor link_color_;
    TColor visited_link_color_;
    TColor active_link_color_;
    TColor blink_color_;
    TColor target_color_;
    std::string title_ = "Untitled";
    std::string head_text_;
    TURL background_image_;
    std::shared_ptr<const TBitmap> background_bitmap_;
    int show_background_ = 0;
    std::unique_ptr<TManipulationObject> tail_;
    std::string document_path_;
    TPageCharset charset_;
};
