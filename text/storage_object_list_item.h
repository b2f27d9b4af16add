// One item of a list (LI in an ordered or unordered list, DT or DD in a definition list): a
// container of the item's content, normally one text block, and its screen object, the marker: a
// circle, a square, a letter, a roman or arabic number, or the list's bullet picture. The list
// numbers its items; an item takes its marker style from the list when it is laid out.
//
// Ownership: the item owns its content and its one screen object; the screen object's pointer to
// the item is not owned. The bullet picture belongs to the list.
#pragma once

#include <string>

#include "model/manipulation_object.h"
#include "model/so_layout.h"

class TBitmap;
class TStorageObjectList;

// Item types.
namespace ListItemType {
inline constexpr int Item = 1;        // LI
inline constexpr int Definition = 2;  // DD
inline constexpr int Term = 3;        // DT
} // namespace ListItemType

class TStorageObjectListItem : public TSOLayout {
public:
    TStorageObjectListItem(TSOLayout* parent, TPageView* view);
    ~TStorageObjectListItem() override;

    int GetKind() const override { return ElementKind::ListItem; }
    // Answers 0; the column is 0 afterwards.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override { return GetBottom(); }
    int GetFlowBottom() override { return GetTop(); }
    TSize GetSize() override { return ChildrenSize(); }
    bool TakesOwnClicks() const override { return true; }
    void ShowContextMenu(const TPoint& point) override;
    // In a definition list: DD, and DT; in an ordered or unordered list: LI.
    void MakeDefinitionItem() override;
    void MakeListItem() override;
    void MakeDefinitionTerm() override;
    // The list's properties.
    bool EditProperties() override;
    int GetChildLeft() override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    int GetItemType() override { return item_type_; }
    void SetItemType(int type) override { item_type_ = type; }

    int GetNumber() const { return number_; }
    // The parent list's type; outside a list the definition type for DD and DT, else -1.
    int GetListType() override;
    int GetBulletStyle() const { return own_style_; }
    int GetValue() const { return own_value_; }
    int GetShownStyle() const { return shown_style_; }
    void SetNumber(int number) { number_ = number; }
    void SetBulletStyle(int style) { own_style_ = style; }
    void SetValue(int value) { own_value_ = value; }
    void SetShownStyle(int style) { shown_style_ = style; }
    // The parent list's bullet spacing (0 outside a list) and picture (null outside a list).
    int GetBulletHSpace();
    int GetBulletVSpace();
    const TBitmap* GetBulletBitmap();
    const TBitmap* GetBulletMask();
    // The parent as a list; null outside one.
    TStorageObjectList* GetList() const;

private:
    TManipulationObject* Marker() const { return pieces_[0].get(); }

    int own_style_ = -1;   // from the item's TYPE; replaced by the list's style at layout
    int own_value_ = -1;   // the item's VALUE: the numbering restarts here
    int item_type_ = ListItemType::Item;
    int shown_style_ = -1; // the marker style drawn
    int number_ = 1;       // the number shown in an ordered list
};

// The marker of a list item.
class TMOListItem : public TMeasuredPiece {
public:
    explicit TMOListItem(TStorageObjectListItem* item);
    ~TMOListItem() override;

    void Paint(TDC& dc) override;
    // Markers are not printed.
    void PaintForPrinter(TDC&) override { }
    int GetKind() const override { return PieceKind::ListItem; }
    TSize GetSize() override;
    void Measure() override;

    // Roman numerals of n in upper or lower case; a number below 1 stays a decimal number.
    static void FormatRoman(int n, std::string& text, bool upper);
    // The marker text of a number for a style, without the dot: a letter, roman numerals or the
    // decimal number; below 1 always the decimal number.
    static std::string MarkerText(int style, int n);

private:
    // The owner, a list item.
    TStorageObjectListItem* Item() const;
};
