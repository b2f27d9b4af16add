// The rule dialogs: THRPropertiesDlg (dialog 38) and TRuleImageDlg (dialog 36).
#include "dialogs/element_dialogs.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/range_edit.h"
#include "dialogs/rule_record.h"
#include "model/storage_object_hr.h"
#include "resources/property_dialogs.h"
#include "settings/app_data.h"

namespace {

using namespace RuleControl;

// Both dialogs use the same three radio ids, so one list serves for checking a button and for
// finding the checked one.
constexpr std::initializer_list<int> Alignments = { Left, Center, Right };

// Works on a TRuleRecord, not on the rule itself: SetupWindow takes the record from the rule, and
// only CmOk stores a new one into it.
class THRPropertiesDlg : public TDialog {
public:
    THRPropertiesDlg(TWindow* parent, TStorageObjectHR& rule) : TDialog(parent, DialogRule), rule_(rule)
    {
        // An empty edit passes this check too and later means that the rule has no such value.
        RangeEdit(*this, Thickness, "Pixels", 0, 99);
        RangeEdit(*this, Length, "% of page", 0, 100);
    }

protected:
    void SetupWindow() override
    {
        const TRuleRecord r = TRuleRecord::Of(rule_);
        CheckRadio(*this, Alignments, r.align);
        CheckRadio(*this, { Solid, Engraved }, r.fill);
        Edit(Thickness).SetText(r.thickness);
        Edit(Length).SetText(r.length);
    }
    void CmOk() override
    {
        // A refused number leaves the dialog open and the rule untouched.
        if (!ValidateEdits({ Thickness, Length }))
            return;
        TRuleRecord r;
        r.thickness = Edit(Thickness).GetText(10);
        r.length = Edit(Length).GetText(10);
        r.align = CheckedRadio(*this, Alignments);
        // With no button checked this gives 0, which Store treats as engraved; an alignment of 0
        // becomes left.
        r.fill = CheckedRadio(*this, { Solid, Engraved });
        r.Store(rule_);
        EndDialog(IDOK);
    }

private:
    // Not owned; the rule must outlive the dialog.
    TStorageObjectHR& rule_;
};

// Shares the plain rule's alignment and numbers but adds the picture file, which is turned into a
// path only when the record is stored.
class TRuleImageDlg : public TDialog {
public:
    TRuleImageDlg(TWindow* parent, TStorageObjectHR& rule) : TDialog(parent, DialogRuleImage), rule_(rule)
    {
        RangeEdit(*this, Width, "Width", 0, 999);
        RangeEdit(*this, Height, "Height", 0, 99);
        OnCommand(Browse, [this] {
            // An empty path means that no picture was chosen, so the text in the edit is kept.
            const std::string path = ChoosePictureIn(AppKey::RulesFolder, "gif", this);
            if (!path.empty())
                Edit(File).SetText(path);
        });
    }

protected:
    void SetupWindow() override
    {
        const TRuleImageRecord r = TRuleImageRecord::Of(rule_);
        Edit(File).SetText(r.file);
        CheckRadio(*this, Alignments, r.align);
        Edit(Width).SetText(r.width);
        Edit(Height).SetText(r.height);
    }
    void CmOk() override
    {
        // Only the two numbers are checked here; the file name is taken as typed.
        if (!ValidateEdits({ Width, Height }))
            return;
        TRuleImageRecord r;
        r.width = Edit(Width).GetText(10);
        r.height = Edit(Height).GetText(10);
        r.file = Edit(File).GetText(255);
        r.align = CheckedRadio(*this, Alignments);
        r.Store(rule_);
        EndDialog(IDOK);
    }

private:
    TStorageObjectHR& rule_;
};

} // namespace

std::unique_ptr<TDialog> MakeRuleDlg(TWindow* parent, TStorageObjectHR& rule)
{
    return std::make_unique<THRPropertiesDlg>(parent, rule);
}

std::unique_ptr<TDialog> MakeRuleImageDlg(TWindow* parent, TStorageObjectHR& rule)
{
    return std::make_unique<TRuleImageDlg>(parent, rule);
}
