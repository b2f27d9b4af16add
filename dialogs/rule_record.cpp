/*
 * Translates between a rule's numbers and the texts and radio ids of its two dialogs. Of reads a
 * rule into a record and Store writes it back, with an unset number shown as an empty text and an
 * empty text stored as unset. Both records use the same two numbers of the rule: its size is the
 * thickness or the picture's height, its width the length or the picture's width.
 */
#include "dialogs/rule_record.h"

#include "dialogs/picture_path.h"
#include "dialogs/table_record.h"
#include "model/storage_object_hr.h"

namespace {

std::string ShownNumber(int n)
{
    return n >= 0 ? std::to_string(n) : std::string();
}

// Empty and "0" differ: the first gives Unset, the second 0. A text without leading digits also
// gives 0.
int NumberOrUnset(const std::string& text)
{
    return text.empty() ? RuleValue::Unset : LeadingNumber(text);
}

} // namespace

// An alignment other than right or center shows as left, and is stored as left on OK.
int RuleAlignRadio(int align)
{
    switch (align) {
    case RuleValue::Right: return RuleControl::Right;
    case RuleValue::Center: return RuleControl::Center;
    default: return RuleControl::Left;
    }
}

int RuleAlignOfRadio(int radio)
{
    switch (radio) {
    case RuleControl::Right: return RuleValue::Right;
    case RuleControl::Center: return RuleValue::Center;
    default: return RuleValue::Left;
    }
}

TRuleRecord TRuleRecord::Of(const TStorageObjectHR& rule)
{
    TRuleRecord r;
    r.thickness = ShownNumber(rule.GetRuleSize());
    r.length = ShownNumber(rule.GetRuleWidth());
    r.fill = rule.GetShade() == RuleValue::Solid ? RuleControl::Solid : RuleControl::Engraved;
    r.align = RuleAlignRadio(rule.GetAlign());
    return r;
}

void TRuleRecord::Store(TStorageObjectHR& rule) const
{
    rule.SetRuleSize(NumberOrUnset(thickness));
    rule.SetRuleWidth(NumberOrUnset(length));
    rule.SetAlign(RuleAlignOfRadio(align));
    rule.SetShade(fill == RuleControl::Solid ? RuleValue::Solid : RuleValue::Engraved);
}

TRuleImageRecord TRuleImageRecord::Of(const TStorageObjectHR& rule)
{
    TRuleImageRecord r;
    // A rule without a picture leaves the file text empty.
    if (const TURL* image = rule.GetImage())
        r.file = image->GetPath();
    r.align = RuleAlignRadio(rule.GetAlign());
    r.width = ShownNumber(rule.GetRuleWidth());
    r.height = ShownNumber(rule.GetRuleSize());
    return r;
}

void TRuleImageRecord::Store(TStorageObjectHR& rule) const
{
    rule.SetRuleWidth(NumberOrUnset(width));
    rule.SetRuleSize(NumberOrUnset(height));
    rule.SetImagePath(PicturePath(file.substr(0, 255), rule.GetView()));
    rule.SetAlign(RuleAlignOfRadio(align));
}
