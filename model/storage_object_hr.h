// The horizontal rule: a plain rule (an HR tag, drawn as an engraved or solid bar) or a picture
// rule (a rule picture from the rule library, written as a paragraph carrying the rule attributes
// followed by its IMG tag), and its screen object, which measures and draws it and, for a picture
// rule, holds the picture and publishes its file beside the page.
//
// Ownership: the rule owns its picture link and its one screen object; the screen object shares
// the picture and its mask, which are never changed (a placeholder's pair is one for every picture
// that shows it). The screen object's pointer to the rule is not owned.
#pragma once

#include <memory>
#include <string>

#include "model/manipulation_object.h"
#include "model/storage_object.h"
#include "model/url.h"

class TBitmap;
class TMOHR;

// Values of the rule's fields.
namespace RuleValue {
inline constexpr int Plain = 1;     // rule type
inline constexpr int Picture = 2;
inline constexpr int Pixels = 1;    // width unit
inline constexpr int Percent = 2;
inline constexpr int Left = 4;      // alignment
inline constexpr int Right = 5;
inline constexpr int Center = 10;
inline constexpr int Engraved = 1;  // shade
inline constexpr int Solid = 2;
inline constexpr int Unset = -1;
} // namespace RuleValue

class TStorageObjectHR : public TStorageObject {
public:
    TStorageObjectHR(TSOLayout* parent, TPageView* view);
    ~TStorageObjectHR() override;

    int GetKind() const override { return ElementKind::Rule; }
    // HR, or the picture rule's P and IMG tags after the picture was published into folder.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override { return GetBottom(); }
    int GetFlowBottom() override { return GetTop(); }
    TSize GetSize() override;
    // A rule is centred by its alignment, not by the element's centred flag.
    bool IsCentered() override { return align_ == RuleValue::Center; }
    // Centred: alignment centre; not centred: a centred rule becomes left-aligned, any other
    // alignment stays.
    void SetCentered(int centered) override;
    bool IsCenteredInherited() override;
    // Centre becomes left, anything else centre.
    void ToggleCenter() override;
    bool EvLButtonDblClk(unsigned keys, const TPoint& point) override;
    bool EvLButtonDown(unsigned keys, const TPoint& point) override;
    bool EvRButtonDown(unsigned keys, const TPoint& point) override;
    bool EditProperties() override;

    int GetRuleValueA() const { return value_a_; }
    int GetRuleSize() const { return size_; }
    int GetRuleWidth() const { return width_; }
    int GetWidthUnit() const { return width_unit_; }
    int GetAlign() const { return align_; }
    int GetShade() const { return shade_; }
    // The picture of a picture rule; null until one is set.
    TURL* GetImage() const { return image_.get(); }
    void SetRuleValueA(int value) { value_a_ = value; }
    void SetRuleSize(int size) { size_ = size; }
    void SetRuleWidth(int width) { width_ = width; }
    void SetWidthUnit(int unit) { width_unit_ = unit; }
    void SetAlign(int align) { align_ = align; }
    void SetShade(int shade) { shade_ = shade; }
    // A new picture link parsed from the path.
    void SetImagePath(const std::string& path);
    int GetRuleType() const { return rule_type_; }
    void SetRuleType(int type) { rule_type_ = type; }

    TMOHR* GetPiece() const;

private:
    bool EditPlainRule();
    bool EditPictureRule();
    void Repaint();

    int value_a_ = 0;                    // spare value
    int size_ = RuleValue::Unset;        // plain: thickness in pixels; picture: its height
    int width_ = RuleValue::Unset;       // plain: in the width unit; picture: its width in pixels
    int width_unit_ = RuleValue::Percent;
    int align_ = RuleValue::Unset;
    int shade_ = RuleValue::Unset;       // unset draws engraved
    std::unique_ptr<TURL> image_;
    int rule_type_ = RuleValue::Plain;
};

// The rule's screen object: one piece spanning the rule's row of the page.
class TMOHR : public TMeasuredPiece {
public:
    explicit TMOHR(TStorageObjectHR* rule);
    ~TMOHR() override;

    void Paint(TDC& dc) override;
    void PaintForPrinter(TDC& dc) override;
    int GetKind() const override { return PieceKind::Rule; }
    TSize GetSize() override;
    void Measure() override;

    // Sets the height from the blank of the view's font and the rule's size; answers it.
    int MeasureRule();
    int RuleQuery() { return 0; }
    // The bar of a plain rule inside the piece, for a context whose current font gives the blank.
    void CalcRuleRect(TDC& dc, int& left, int& right, int& top, int& bottom);
    // Loads the picture rule's picture (a placeholder, with a warning, when it cannot be read).
    bool LoadImage();
    // Copies or converts the picture into the folder of the page being written (page_path) and
    // points the link at the result.
    void PublishImage(const std::string& page_path);
    // The loaded picture; null before the first load.
    const TBitmap* GetPicture() const { return picture_.get(); }

private:
    void PaintPicture(TDC& dc);
    // The owner, a rule.
    TStorageObjectHR* Rule() const;

    std::shared_ptr<const TBitmap> picture_;
    std::shared_ptr<const TBitmap> mask_;
    int natural_width_ = 0;
    int natural_height_ = 0;
};
