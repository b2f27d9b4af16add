// The element builders: each reads the attributes of one tag into the element it makes. Container
// builders run a nested level for the container's content. A tag whose element the program does
// not build yet is kept by the level as raw HTML (HasBuilder), so nothing of the page is lost.
#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/recognizers.h"
#include "settings/app_data.h"

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

// The colour names of HTML 3.2, which old pages use as often as numbers.
constexpr NamedColor named_colors[] = {
    {"BLACK", TColor(0, 0, 0)},        {"SILVER", TColor(192, 192, 192)},
    {"GRAY", TColor(128, 128, 128)},   {"WHITE", TColor(255, 255, 255)},
    {"MAROON", TColor(128, 0, 0)},     {"RED", TColor(255, 0, 0)},
    {"PURPLE", TColor(128, 0, 128)},   {"FUCHSIA", TColor(255, 0, 255)},
    {"GREEN", TColor(0, 128, 0)},      {"LIME", TColor(0, 255, 0)},
    {"OLIVE", TColor(128, 128, 0)},    {"YELLOW", TColor(255, 255, 0)},
    {"NAVY", TColor(0, 0, 128)},       {"BLUE", TColor(0, 0, 255)},
    {"TEAL", TColor(0, 128, 128)},     {"AQUA", TColor(0, 255, 255)},
};

TColor PageColor(std::string_view value)
{
    for (const NamedColor& c : named_colors) {
        if (EqualsNoCase(value, c.name))
            return c.color;
    }
    return TAppData::ParseHexColor(value);
}

} // namespace

bool Parse::HasBuilder(int tag_code)
{
    // FIXME: links, images, line breaks, rules, lists, tables, forms and form fields get their
    // builders with their elements; until then their tags are kept as raw HTML.
    (void)tag_code;
    return false;
}

bool Parse::ReadElement(int tag_code, const std::string& name)
{
    (void)tag_code;
    (void)name;
    return false;
}

std::unique_ptr<TStorageObject> Parse::ReadInlineElement(int tag_code, TStorageObjectText& text)
{
    (void)tag_code;
    (void)text;
    return nullptr;
}

std::unique_ptr<TStorageObject> Parse::ReadAnchor(TStorageObjectText& text)
{
    (void)text;
    return nullptr;
}

std::unique_ptr<TStorageObject> Parse::MakeLineBreak(TStorageObjectText& text)
{
    (void)text;
    return nullptr;
}

void Parse::ReadBody()
{
    TStorageObjectMain* root = GetRoot();
    root->GetDocumentPath() = state_->page_path;
    for (;;) {
        SkipSpace();
        const int c = GetChar();
        if (c == '>' || c == EndOfInput)
            return;
        UngetChar(c);
        std::string name;
        ReadAttrName(name);
        const int code = AttributeCode(name);
        if (code != attr::BGCOLOR && code != attr::TEXT && code != attr::LINK && code != attr::VLINK
            && code != attr::ALINK && code != attr::BACKGROUND) {
            KeepExtraAttr(root->GetExtraAttributes(), name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        switch (code) {
        case attr::BGCOLOR: root->SetBackgroundColor(PageColor(value)); break;
        case attr::TEXT: root->SetTextColor(PageColor(value)); break;
        case attr::LINK: root->SetLinkColor(PageColor(value)); break;
        case attr::VLINK: root->SetVisitedLinkColor(PageColor(value)); break;
        case attr::ALINK: root->SetActiveLinkColor(PageColor(value)); break;
        default:
            // FIXME: the root loads the picture for the view once it can.
            root->GetBackgroundImage().Parse(PageFile(value));
            break;
        }
    }
}
