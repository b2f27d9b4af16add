// The image element: one picture on a page (an ordinary image, a picture rule, button, heading or
// bullet, or the page's hit counter). It never stands alone in a container: it sits in a text as
// an embedded character, and that text is its parent and owns it. Its TURL part is the picture's
// link (SRC), held as an absolute path for a local file. The kind changes the marker written into
// the IMG tag, the folder of the picture choosers, the context menu and a few special cases (the
// counter's SRC and ALT come from the settings).
//
// Ownership: the element owns its one screen object, a TMOImage (screen object 0), which holds the
// loaded picture.
#pragma once

#include <cstdint>
#include <string>

#include "model/storage_object.h"
#include "model/url.h"

class TMOImage;

// The kinds of image element; each but ikPlain is written with its marker attribute.
enum TImageKind : int32_t {
    ikPlain = 0,         // an ordinary image
    ikFancyRule = 1,     // a rule picture from the rule library
    ikCustomRule = 2,    // a rule picture made by the user
    ikFancyButton = 3,   // a button picture from the library
    ikCustomButton = 4,  // a button picture made with the button maker
    ikCustomHeading = 5, // a heading picture made with the heading maker
    ikPlainHeading = 6,  // a heading picture from the library
    ikFancyBullet = 7,   // a bullet picture from the library
    ikCustomBullet = 8,  // a bullet picture made by the user
    ikCounter = 9,       // the page's hit counter
    ikPlainBullet = 10,  // a plain bullet picture
};

// Align codes (ALIGN); -1 not set, 0 no alignment.
namespace ImageAlign {
inline constexpr int NotSet = -1;
inline constexpr int None = 0;
inline constexpr int Top = 1;
inline constexpr int Middle = 2;
inline constexpr int Bottom = 3;
inline constexpr int Left = 4;
inline constexpr int Right = 5;
inline constexpr int TextTop = 6;
inline constexpr int AbsMiddle = 7;
inline constexpr int Baseline = 8;
inline constexpr int AbsBottom = 9;
} // namespace ImageAlign

// The anchor state (GetImageFlagA): whether the image lies in a target or a link.
namespace ImageAnchor {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Target = 1;
inline constexpr uint8_t Link = 2;
} // namespace ImageAnchor

// The commands of the image's context menu that reach it through the view.
namespace ImageCommand {
inline constexpr int Resize = 103;
inline constexpr int Properties = 10400;
inline constexpr int DeleteInline = 10415;
inline constexpr int RuleProperties = 30405;
inline constexpr int CustomRuleImage = 30450;
inline constexpr int CustomButtonImage = 30460;
inline constexpr int CustomHeadingImage = 30470;
inline constexpr int CustomBulletImage = 30480;
} // namespace ImageCommand

class TStorageObjectImage : public TStorageObject, public TURL {
public:
    // parent is the text that holds the image (may be null until it is inserted).
    TStorageObjectImage(TSOLayout* parent, TPageView* view);
    // The clipboard's copy: every value of other but the line offset, no parent, a screen object of
    // its own without a picture.
    TStorageObjectImage(const TStorageObjectImage& other, TPageView* view);
    // A hit counter tells its view that the page has one counter fewer.
    ~TStorageObjectImage() override;
    // A hit counter is counted by the page of its new view, no longer by the old one.
    void SetView(TPageView* view) override;

    int GetKind() const override { return ElementKind::Image; }
    // The IMG tag, after publishing the picture beside the page (not for the counter). No line
    // break is written; answers the column, also left in column.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    // The ALT text and a line feed (column 0), or nothing.
    int WriteText(std::ostream& os, int& column) override;
    // The text places the image.
    void Format(int, int) override { }
    // rect is the rectangle of the text line that holds the image; the picture goes at the
    // context's current position.
    void Paint(TDC& dc, const TRect& rect) override;
    bool ValidateLinks(std::string& targets, bool collect) override;
    TSize GetSize() override;
    bool EvMouseMove(unsigned keys, const TPoint& point) override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;

    // Image commands; each alignment stores its code and lays the enclosing text out again.
    void AlignAbsBottom() override { Realign(ImageAlign::AbsBottom); }
    void AlignAbsMiddle() override { Realign(ImageAlign::AbsMiddle); }
    void ImageLayout() override { EditProperties(); }
    void AlignBaseline() override { Realign(ImageAlign::Baseline); }
    void AlignBottom() override { Realign(ImageAlign::Bottom); }
    void ChangeImage() override { EditProperties(); }
    // A new picture from the heading maker (custom headings).
    void ReplaceFromImageFolder() override;
    // A new picture from the button maker (custom buttons).
    void ReplaceFromImageFolderAlt() override;
    void AlignLeft() override { Realign(ImageAlign::Left); }
    void AlignMiddle() override { Realign(ImageAlign::Middle); }
    void AlignDefault() override { Realign(ImageAlign::None); }
    void ImageFlagOn() override { flag_b_ = 1; }
    void ImageFlagOnAlt() override { flag_b_ = 1; }
    void AlignRight() override { Realign(ImageAlign::Right); }
    void AlignTextTop() override { Realign(ImageAlign::TextTop); }
    void AlignTop() override { Realign(ImageAlign::Top); }
    // Drags a new size with the resize tracker on the view.
    void ResizeImage() override;
    void ImageCommandB() override { }
    // The property sheet; true when it ended with OK. Rule pictures open none.
    bool EditProperties() override;
    int ImageCommandC() override { return 0; }

    uint8_t GetImageFlagA() const { return anchor_state_; }
    void SetImageFlagA(uint8_t state) { anchor_state_ = state; }
    TURL& GetURL() { return *this; }
    uint8_t GetImageFlagB() const { return flag_b_; }
    TImageKind GetImageKind() const { return kind_; }
    int GetAlign() override { return align_; }
    int GetBorder() const { return border_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetVSpace() const { return vspace_; }
    int GetHSpace() const { return hspace_; }
    int GetShownHeight() const { return shown_height_; }
    int GetShownWidth() const { return shown_width_; }
    TSize GetShownSize() const { return TSize(shown_width_, shown_height_); }
    std::string& GetAltText() { return alt_; }
    int GetLineOffset() override { return line_offset_; }
    void SetImageFlagB(uint8_t flag) { flag_b_ = flag; }
    void SetImageKind(TImageKind kind) { kind_ = kind; }
    void SetLineOffset(int offset) override { line_offset_ = int16_t(offset); }
    void SetAlign(int align) { align_ = align; }
    void SetBorder(int border) { border_ = border; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    void SetVSpace(int vspace) { vspace_ = vspace; }
    void SetHSpace(int hspace) { hspace_ = hspace; }
    void SetShownHeight(int height) { shown_height_ = height; }
    void SetShownWidth(int width) { shown_width_ = width; }
    void SetShownSize(int width, int height) { shown_width_ = width; shown_height_ = height; }
    uint8_t GetIsMap() const { return is_map_; }
    void SetIsMap(uint8_t flag) { is_map_ = flag; }
    bool IsCounter() const { return kind_ == ikCounter; }
    // Asked by the text before it deletes the image; always 0.
    int AskPieceBeforeDelete();
    // The screen object.
    TMOImage& GetPiece() const;

    // The marker attribute of a kind (" QVAT_FANCYRULE", ...); empty for ikPlain and unknown kinds.
    static const char* KindMarker(int kind);

private:
    void Realign(int align);
    // Lays the text that holds the image out again after a change of size, alignment or picture.
    void RelayoutText();
    // Makes the image the current element, as a click on it does.
    void SelectSelf();
    // The folder setting of the kind's picture choosers.
    int FolderKey() const;
    // Takes a new picture's path: parses the link from it, loads the picture, lays the text out.
    void TakePicture(const std::string& path);
    // Stores the tracker's size (-1, -1: cancelled).
    void TakeSize(TSize size);

    uint8_t flag_b_ = 1;
    int align_ = ImageAlign::NotSet;
    int border_ = -1;
    int width_ = -1;
    int height_ = -1;
    int vspace_ = -1;
    int hspace_ = -1;
    int shown_width_ = 0;
    int shown_height_ = 0;
    uint8_t anchor_state_ = ImageAnchor::None;
    std::string alt_;
    uint8_t is_map_ = 0;
    TImageKind kind_ = ikPlain;
    // For an image floated to the right end of its line: the width of the floated images of the
    // line up to and including this one.
    int16_t line_offset_ = 0;
};
