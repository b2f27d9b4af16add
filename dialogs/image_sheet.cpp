// The image's property sheet and its pages: TImageLayoutDlg (dialog 40) and TImageNameDlg
// (dialog 39).
#include "dialogs/element_dialogs.h"
#include "dialogs/image_record.h"
#include "dialogs/range_edit.h"
#include "model/storage_object_image.h"
#include "outside/image_chooser.h"
#include "platform/path.h"
#include "platform/property_sheet.h"
#include "resources/property_dialogs.h"
#include "resources/string_table.h"

namespace {

using namespace ImageControl;

constexpr std::initializer_list<int> Alignments = { Top, Middle, Bottom };

// Edits an image's layout through a TImageLayoutRecord: SetupWindow fills the controls from the
// image and Apply writes them back. The page keeps a reference, so the image must outlive it.
class TImageLayoutDlg : public TPropertyPage {
public:
    TImageLayoutDlg(TPropertySheet& sheet, TStorageObjectImage& image, std::string_view title)
        : TPropertyPage(sheet, DialogImageLayout, title), image_(image)
    {
        RangeEdit(*this, HSpace, "Left-Right", 0, 100);
        RangeEdit(*this, VSpace, "Top-Bottom", 0, 100);
        // Digits only, so no minus sign can be typed and -1 arises only from an empty edit. There
        // is no range here; Store raises small sizes.
        Edit(Width).SetValidator(std::make_unique<TFilterValidator>("0123456789"));
        Edit(Height).SetValidator(std::make_unique<TFilterValidator>("0123456789"));
        RangeEdit(*this, Border, "Border Thickness", 0, 10);
    }

    bool Apply() override
    {
        // Validation comes before anything is stored, so a refused edit leaves the image as it
        // was.
        if (!ValidateEdits({ HSpace, VSpace, Width, Height, Border }))
            return false;
        TImageLayoutRecord r;
        r.hspace = Edit(HSpace).GetText(10);
        r.vspace = Edit(VSpace).GetText(10);
        r.width = Edit(Width).GetText(10);
        r.height = Edit(Height).GetText(10);
        r.border = Edit(Border).GetText(10);
        // The radio number goes into the record as it is; Store translates it into an alignment.
        r.align = CheckedRadio(*this, Alignments);
        r.Store(image_);
        return TPropertyPage::Apply();
    }

protected:
    void SetupWindow() override
    {
        const TImageLayoutRecord r = TImageLayoutRecord::Of(image_);
        CheckRadio(*this, Alignments, r.align);
        Edit(Border).SetText(r.border);
        Edit(Width).SetText(r.width);
        Edit(Height).SetText(r.height);
        Edit(VSpace).SetText(r.vspace);
        Edit(HSpace).SetText(r.hspace);
    }

private:
    TStorageObjectImage& image_;
};

// Edits the picture's path and ALT text. Browse changes only the two edits; the image itself
// changes in Apply.
class TImageNameDlg : public TPropertyPage {
public:
    TImageNameDlg(TPropertySheet& sheet, TStorageObjectImage& image)
        : TPropertyPage(sheet, DialogImageName, LoadString(71)), image_(image)
    {
        // The image made its picture folder the working folder before it opened the sheet.
        OnCommand(ImageControl::Browse, [this] {
            std::string chosen = " ";
            // A chooser that returns false leaves both edits alone.
            if (!ImageChooser(chosen, "", this))
                return;
            Edit(File).SetText(chosen);
            // The ALT text follows the chosen file and replaces whatever was typed there before.
            Edit(Alt).SetText(SplitPath(chosen).name);
        });
    }

    bool Apply() override
    {
        TImageNameRecord r { Edit(File).GetText(256), Edit(Alt).GetText(256) };
        // On refusal the record's file has been emptied, so this clears the edit. The result still
        // comes from the base class.
        if (!r.Store(image_))
            Edit(File).SetText(r.file);
        return TPropertyPage::Apply();
    }

protected:
    void SetupWindow() override
    {
        const TImageNameRecord r = TImageNameRecord::Of(image_);
        Edit(File).SetText(r.file);
        Edit(Alt).SetText(r.alt);
    }

private:
    TStorageObjectImage& image_;
};

} // namespace

// The caller owns the sheet, and the sheet takes over its pages. The image is only referenced and
// must live as long as they do.
std::unique_ptr<TPropertySheet> MakeImageSheet(TWindow* parent, TStorageObjectImage& image)
{
    // Decided once, while the sheet is built: a counter gets other titles and no name page, so its
    // picture cannot be changed here.
    const bool counter = image.IsCounter();
    auto sheet = std::make_unique<TPropertySheet>(parent, counter ? "Counter Properties" : "Image Properties");
    sheet->AddPage(std::make_unique<TImageLayoutDlg>(*sheet, image, counter ? "Counter Layout" : LoadString(72)));
    if (!counter)
        sheet->AddPage(std::make_unique<TImageNameDlg>(*sheet, image));
    return sheet;
}
