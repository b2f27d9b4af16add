// The list: an ordered, unordered or definition list whose children are list items. It holds the
// marker style, the start number and, for picture bullets, the bullet picture that all its items
// show; it numbers its items, lays them out indented by the list margin and writes OL, UL or DL.
// The definition-list type also serves lists without markers and lists with picture bullets.
//
// Ownership: the list shares its bullet picture and mask, which are never changed; its three screen objects (the marker
// column, the space above and the space below) and its items are owned as every element's are.
#pragma once

#include <memory>
#include <string>

#include "model/so_layout.h"

class TBitmap;

// List types and marker styles (the list's and the items').
namespace ListValue {
inline constexpr int Ordered = 1;     // list type: OL
inline constexpr int Unordered = 2;   // UL
inline constexpr int Definition = 3;  // DL
inline constexpr int Disc = 1;        // style: TYPE values DISC, CIRCLE, SQUARE, A, a, I, i, 1
inline constexpr int Circle = 2;
inline constexpr int Square = 3;
inline constexpr int UpperAlpha = 4;
inline constexpr int LowerAlpha = 5;
inline constexpr int UpperRoman = 6;
inline constexpr int LowerRoman = 7;
inline constexpr int Arabic = 8;
inline constexpr int LibraryBullet = 9;  // a bullet picture from the library
inline constexpr int CustomBullet = 10;  // a bullet picture the user chose
inline constexpr int Unset = -1;
} // namespace ListValue

class TStorageObjectList : public TSOLayout {
public:
    TStorageObjectList(TSOLayout* parent, TPageView* view);
    ~TStorageObjectList() override;

    int GetKind() const override { return ElementKind::List; }
    // Publishes a picture bullet into folder first; answers 0, the column is 0 afterwards.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override;
    int GetFlowBottom() override;
    TSize GetSize() override;
    bool TakesOwnClicks() const override { return true; }
    void ShowContextMenu(const TPoint& point) override;
    void RenderUnordered() override;
    void RenderOrdered() override;
    void RenderDefinitionList() override;
    bool EditProperties() override;
    int GetChildLeft() override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    int GetListType() override { return list_type_; }
    // The items' numbers as the layout gives them.
    void Renumber() override;

    int GetBulletStyle() const { return style_; }
    int GetStart() const { return start_; }
    const std::string& GetBulletFile() const { return bullet_file_; }
    int GetBulletHSpace() const { return bullet_hspace_; }
    int GetBulletVSpace() const { return bullet_vspace_; }
    void SetBulletStyle(int style) { style_ = style; }
    void SetStart(int start) { start_ = start; }
    void SetListType(int type) { list_type_ = type; }
    void SetBulletFile(const std::string& file) { bullet_file_ = file; }
    void SetBulletHSpace(int space) { bullet_hspace_ = space; }
    void SetBulletVSpace(int space) { bullet_vspace_ = space; }
    // The loaded bullet picture and mask; null while none is loaded.
    const TBitmap* GetBulletBitmap() const { return bullet_picture_.get(); }
    const TBitmap* GetBulletMask() const { return bullet_mask_.get(); }
    // Loads the bullet file's picture (a placeholder, with a warning, when it cannot be read).
    bool LoadBullet();
    // Copies or converts the bullet picture into the folder of the page being written (page_path)
    // and makes the bullet file the result.
    void PublishBullet(const std::string& page_path);
    // Every list-item child gets the item type.
    void SetItemsType(int type);

private:
    // Numbers the items from the start (ordered lists) or 1; an item's own VALUE restarts the count.
    void NumberItems();
    TManipulationObject* MarkerColumn() const { return pieces_[0].get(); }
    TManipulationObject* TopSpace() const { return pieces_[1].get(); }
    TManipulationObject* BottomSpace() const { return pieces_[2].get(); }

    int list_type_ = ListValue::Unordered;
    int style_ = ListValue::Unset;
    int start_ = ListValue::Unset;
    std::string bullet_file_;  // absolute in memory
    int bullet_vspace_;
    int bullet_hspace_;
    std::shared_ptr<const TBitmap> bullet_picture_;
    std::shared_ptr<const TBitmap> bullet_mask_;
};
