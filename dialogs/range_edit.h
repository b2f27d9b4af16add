// Small helpers the property dialogs share for their numeric edits.
#pragma once

#include <memory>
#include <string>

#include "dialogs/table_record.h"
#include "platform/dialog.h"
#include "platform/validator.h"

// Gives an edit the range validator whose message names the field; most property dialogs read an
// empty edit as "unset", so an empty text passes unless told otherwise.
inline void RangeEdit(TDialog& dialog, int id, const char* name, long min, long max,
                      TEmptyText empty = TEmptyText::Accepted)
{
    dialog.Edit(id).SetValidator(std::make_unique<TMyRangeValidator>(name, min, max, empty));
}

// The number an edit holds: its leading digits, read up to 10 characters.
inline int EditNumber(const TDialog& dialog, int id)
{
    return LeadingNumber(dialog.Edit(id).GetText(10));
}

// Checks one radio button of a group and clears the others.
inline void CheckRadio(TDialog& dialog, std::initializer_list<int> group, int checked)
{
    for (int id : group)
        dialog.RadioButton(id).SetCheck(id == checked ? BF_CHECKED : BF_UNCHECKED);
}

// The radio button of a group that is checked, 0 for none.
inline int CheckedRadio(const TDialog& dialog, std::initializer_list<int> group)
{
    for (int id : group) {
        if (dialog.RadioButton(id).IsChecked())
            return id;
    }
    return 0;
}
