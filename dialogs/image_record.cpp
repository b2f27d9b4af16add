/*
 * Converts between an image element's stored numbers and the texts its property pages edit. Each
 * record is built by Of when a page opens, changed as text, and handed to Store, which turns it
 * back into element values. In the layout record an empty text and the stored -1 stand for "not
 * given", so the helpers translate between the two. Storing a name also consults the application
 * settings and the page view, because one particular picture turns the image into a counter.
 */
#include "dialogs/image_record.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/picture_path.h"
#include "dialogs/table_record.h"
#include "model/page_view.h"
#include "model/storage_object_image.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

std::string ZeroIfNegative(int n)
{
    return std::to_string(n < 0 ? 0 : n);
}

int AlignRadio(int align)
{
    // Alignments without a radio of their own fall to Bottom too, so this mapping cannot be
    // reversed; Store compares radios, not alignments, for that reason.
    switch (align) {
    case ImageAlign::Top: return ImageControl::Top;
    case ImageAlign::Middle: return ImageControl::Middle;
    default: return ImageControl::Bottom;
    }
}

int SizeOf(const std::string& text)
{
    // An empty text gives -1, which Of shows as empty again; "7" gives 10 and "250" stays 250.
    return text.empty() ? -1 : std::max(LeadingNumber(text), 10);
}

bool ServerCharacter(char c)
{
    // Explicit ranges keep the test independent of the locale, and a byte outside ASCII fails
    // every one of them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '_' ||
           c == '-' || c == '.' || c == '+';
}

} // namespace

TImageLayoutRecord TImageLayoutRecord::Of(TStorageObjectImage& image)
{
    TImageLayoutRecord r;
    r.align = AlignRadio(image.GetAlign());
    r.border = ZeroIfNegative(image.GetBorder());
    if (image.GetWidth() >= 0)
        r.width = std::to_string(image.GetWidth());
    if (image.GetHeight() >= 0)
        r.height = std::to_string(image.GetHeight());
    r.vspace = ZeroIfNegative(image.GetVSpace());
    r.hspace = ZeroIfNegative(image.GetHSpace());
    return r;
}

void TImageLayoutRecord::Store(TStorageObjectImage& image) const
{
    image.SetBorder(border.empty() ? 0 : LeadingNumber(border));
    image.SetWidth(SizeOf(width));
    image.SetHeight(SizeOf(height));
    image.SetVSpace(vspace.empty() ? -1 : LeadingNumber(vspace));
    image.SetHSpace(hspace.empty() ? -1 : LeadingNumber(hspace));
    // The radios stand for three of the ten alignments: an image read with another one keeps it
    // while the radio shown for it stays checked.
    if (align != AlignRadio(image.GetAlign())) {
        switch (align) {
        case ImageControl::Top: image.SetAlign(ImageAlign::Top); break;
        case ImageControl::Middle: image.SetAlign(ImageAlign::Middle); break;
        default: image.SetAlign(ImageAlign::Bottom); break;
        }
    }
}

TImageNameRecord TImageNameRecord::Of(TStorageObjectImage& image)
{
    return { image.GetPath(), image.GetAltText() };
}

bool TImageNameRecord::Store(TStorageObjectImage& image)
{
    const std::string name = file.substr(0, 256);
    // The answer is ignored on purpose of flow: the warning informs, and the name is stored as
    // typed.
    CheckImageFileName(name);
    std::string counter;
    AppData.GetString(AppKey::Counter, counter);
    // An image that is already the counter skips this block, so storing its name again neither
    // counts it twice nor refuses it.
    if (!image.IsCounter() && EqualsNoCase(name, counter)) {
        TPageView* view = image.GetView();
        if (view && view->GetCounterCount() > 0) {
            MessageBox(LoadString(65), LoadString(1), MB_OK | MB_ICONINFORMATION);
            // The caller reads the emptied file back to clear its edit, which is why Store is not
            // const.
            file.clear();
            return false;
        }
        if (view)
            view->AddCounter();
        image.SetImageKind(ikCounter);
    }
    // The picture choosers start in the working folder the image chose: a relative name is
    // taken from there.
    image.GetURL().Parse(PicturePath(name, CurrentFolder()));
    image.GetAltText() = alt.substr(0, 256);
    return true;
}

bool CheckImageFileName(std::string_view path)
{
    // Only the last part of the path is checked; folder names may hold other characters.
    const std::string typed = PathFileName(path);
    std::string corrected = typed;
    int replaced = 0;
    for (char& c : corrected) {
        if (!ServerCharacter(c)) {
            c = '_';
            ++replaced;
        }
    }
    if (replaced == 0)
        return false;
    const std::string format = LoadString(replaced == 1 ? 77 : 78);
    // Room for the format, both names and the terminator. For "my pic#1.gif" the correction is
    // "my_pic_1.gif" with two replacements, so string 78 is used; a single replacement takes
    // string 77.
    std::vector<char> text(format.size() + typed.size() + corrected.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), typed.c_str(), corrected.c_str());
    MessageBox(text.data(), LoadString(82), MB_OK | MB_ICONINFORMATION);
    return true;
}
