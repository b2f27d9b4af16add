/*
 * Passes message boxes to the backend and works out which button a box's flags make the default.
 */
#include "platform/message_box.h"

#include <string>

#include "platform/backend.h"

int MessageBox(std::string_view text, std::string_view caption, unsigned flags)
{
    return Backend().MessageBox(std::string(text), std::string(caption), flags);
}

int DefaultButtonResult(unsigned flags)
{
    static constexpr int buttons[][3] = {
        { IDOK, IDOK, IDOK },             // MB_OK
        { IDOK, IDCANCEL, IDCANCEL },     // MB_OKCANCEL
        { IDABORT, IDRETRY, IDIGNORE },   // MB_ABORTRETRYIGNORE
        { IDYES, IDNO, IDCANCEL },        // MB_YESNOCANCEL
        { IDYES, IDNO, IDNO },            // MB_YESNO
        { IDRETRY, IDCANCEL, IDCANCEL },  // MB_RETRYCANCEL
    };
    unsigned type = flags & MB_TYPEMASK;
    // The shift turns the default-button field into a column: 0x100 gives 1, so MB_YESNO answers
    // IDNO. A column past 2 falls back to the first button.
    unsigned def = (flags & MB_DEFMASK) >> 8;
    if (type > MB_RETRYCANCEL)
        type = MB_OK;
    return buttons[type][def > 2 ? 0 : def];
}
