// Selecting in a text as a person does with the keyboard.
#pragma once

#include "platform/virtual_keys.h"
#include "text/storage_object_text.h"

// Makes the text current, puts the caret at start with Ctrl+Home and the arrows, and selects up to
// end with Shift and the arrows.
inline void SelectByKeys(TStorageObjectText& text, int start, int end)
{
    text.Select();
    text.EvKeyDown(VK_HOME, MK_CONTROL);
    for (int i = 0; i < start; ++i)
        text.EvKeyDown(VK_RIGHT, 0);
    for (int i = start; i < end; ++i)
        text.EvKeyDown(VK_RIGHT, MK_SHIFT);
}
