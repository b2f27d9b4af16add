// The screen object of an image element: it holds the loaded picture and its mask, tells the text
// line how much room the image takes with its border and spacing, paints the picture with its
// border at the place the line gives it, warns when a picture cannot be shown, and publishes the
// picture file beside the page when the page is written.
//
// Ownership: the picture and the mask bitmaps are shared and never changed (a placeholder's pair
// is one for every image that shows it); the element is not owned.
#pragma once

#include <memory>
#include <string>

#include "model/manipulation_object.h"
#include "platform/bitmap.h"

class TStorageObjectImage;

class TMOImage : public TManipulationObject {
public:
    explicit TMOImage(TStorageObjectImage* element);

    // Paints at the device context's current position and moves it past the image.
    void Paint(TDC& dc) override;
    // Images are not printed.
    void PaintForPrinter(TDC&) override { }
    int GetKind() const override { return PieceKind::Image; }
    // Always the arrow, also in move mode.
    int GetCursor() override { return ArrowCursorId; }
    // Loads the picture when there is none and stores the shown size in the element. The picture
    // with border and spacing: W + 2 HS + 2 B wide, H + 2 + 2 VS + 2 B high.
    TSize GetSize() override;
    void Measure() override;

    // Loads the element's picture (the counter's placeholder for a hit counter), warning in a
    // "Warning!" box when a placeholder stands in, unless QuietLoading is set.
    bool LoadImage();
    // Draws the picture stretched onto r of target, its transparent parts leaving target as it was.
    bool DrawMasked(TDC& target, const TRect& r);
    // Copies or converts the picture into the folder of the page being written (page_path) and
    // points the element's link at it.
    void PublishImage(const std::string& page_path);
    int ImageQuery() { return 0; }

    const TBitmap* GetPicture() const { return picture_.get(); }
    const TBitmap* GetMask() const { return mask_.get(); }
    TSize GetNaturalSize() const { return TSize(natural_width_, natural_height_); }

private:
    // The element's sizes with their defaults (border 2, spacing 0, the picture's own size), each
    // held within the shown-size bound (model/shown_size.h).
    int Border() const;
    int HSpace() const;
    int VSpace() const;
    int Width() const;
    int Height() const;
    // The owner, an image element.
    TStorageObjectImage* Element() const;

    std::shared_ptr<const TBitmap> picture_;
    std::shared_ptr<const TBitmap> mask_; // white where the picture is transparent
    int natural_width_ = 0;
    int natural_height_ = 0;
};
