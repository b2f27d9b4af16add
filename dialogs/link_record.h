// The link and target dialogs' record logic: what each of the five dialogs shows for the caller's
// text, and the text its OK hands back (a target name, or the whole link), refusing a missing name
// or address with the dialog's message.
#pragma once

#include <string>
#include <vector>

class TPageView;

namespace LinkControl {
inline constexpr int First = 101;    // the name, file or URL (the combo box within the page)
inline constexpr int Browse = 102;   // "Browse..." of the link to another page
inline constexpr int FileTarget = 103;
inline constexpr int UrlTarget = 102;
inline constexpr int Mail = 102;
} // namespace LinkControl

struct TLinkRecord {
    int dialog = 0;             // LinkDialog
    std::string address;        // the target name, the file, the URL or the mail address
    std::string target;         // the optional target name within the file or URL
    std::vector<std::string> targets;  // the page's target names, last registered first

    // The dialog's texts for the caller's text.
    static TLinkRecord Of(int dialog, const std::string& text, TPageView* view);
    // OK: false, after the dialog's message, when the name or address is missing; else the
    // result goes into text.
    bool Store(std::string& text) const;
};
