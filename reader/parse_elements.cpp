// The element builders: each reads the attributes of one tag into the element it makes. Container
// builders run a nested level for the container's content. A tag whose element the program does
// not build yet is kept by the level as raw HTML (HasBuilder), so nothing of the page is lost.
#include "model/storage_object_anchor.h"
#include "model/storage_object_eol.h"
#include "model/page_view.h"
#include "model/storage_object_form.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/html_codes.h"
#include "reader/parse.h"
#include "reader/recognizers.h"
#include "settings/app_data.h"
#include "text/storage_object_text.h"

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
    // FIXME: rules, lists, tables and forms get their builders with their elements; until then
    // their tags are kept as raw HTML.
    switch (tag_code) {
    case tag::A: case tag::BR: case tag::IMG: case tag::INPUT: case tag::TEXTAREA:
        return true;
    default:
        return false;
    }
}

bool Parse::ReadElement(int tag_code, const std::string& name)
{
    (void)tag_code;
    (void)name;
    return false;
}

std::unique_ptr<TStorageObject> Parse::ReadInlineElement(int tag_code, TStorageObjectText& text)
{
    switch (tag_code) {
    case tag::BR: return ReadLineBreak(text);
    case tag::IMG: return ReadImage(text);
    case tag::INPUT: return ReadInput(text);
    case tag::TEXTAREA: return ReadTextArea(text);
    default: return nullptr;
    }
}

std::unique_ptr<TStorageObject> Parse::ReadAnchor(TStorageObjectText& text)
{
    auto anchor = std::make_unique<TStorageObjectAnchor>(&text, view_);
    std::string& extra = anchor->GetExtraAttributes();
    for (std::string name; NextAttrName(name); name.clear()) {
        switch (AttributeCode(name)) {
        case attr::NAME: {
            // The last NAME wins.
            std::string target;
            ReadAttrValue(target);
            if (view_)
                anchor->TakeName(std::move(target));
            else
                anchor->GetName() = std::move(target);
            break;
        }
        case attr::HREF:
            ReadUrlAttr(extra, *anchor, "HREF");
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    return anchor;
}

std::unique_ptr<TStorageObject> Parse::ReadLineBreak(TStorageObjectText& text)
{
    auto line_break = std::make_unique<TStorageObjectEOL>(&text, view_);
    line_break->SetForm(state_->CurrentForm);
    std::string& extra = line_break->GetExtraAttributes();
    for (std::string name; NextAttrName(name); name.clear()) {
        if (AttributeCode(name) != attr::CLEAR || line_break->GetClear() != ClearCode::None) {
            KeepExtraAttr(extra, AttributeCode(name) == attr::CLEAR ? std::string("CLEAR") : name);
            continue;
        }
        // A word the line break does not know stays as it was written.
        const TAttrSource value = ReadAttrSource();
        if (int code = LineBreakClearCode(DecodeReferences(value.raw)))
            line_break->SetClear(code);
        else
            AddExtraAttr(extra, name, value);
    }
    return line_break;
}

std::unique_ptr<TStorageObject> Parse::ReadImage(TStorageObjectText& text)
{
    auto image = std::make_unique<TStorageObjectImage>(&text, view_);
    std::string& extra = image->GetExtraAttributes();
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        if (const int kind = ImageKindOfAttribute(code)) {
            // The markers of the program's own pictures carry no value.
            image->SetImageKind(TImageKind(kind));
            if (kind == ikCounter && view_)
                view_->AddCounter();
            continue;
        }
        int32_t value;
        switch (code) {
        case attr::SRC: {
            std::string file;
            ReadAttrValueRaw(file);
            image->GetURL().Parse(PageFile(file));
            break;
        }
        case attr::ALIGN:
            value = image->GetAlign();
            ReadAlign(extra, value, "ALIGN");
            image->SetAlign(value);
            break;
        case attr::ALT:
            ReadStringAttr(extra, image->GetAltText(), "ALT");
            break;
        case attr::ISMAP:
            image->SetIsMap(1);
            break;
        case attr::WIDTH:
        case attr::HEIGHT: {
            // A size in percent is no size of the image's own: it stays as it was written.
            const TAttrSource source = ReadAttrSource();
            const std::string number = DecodeReferences(source.raw);
            value = code == attr::WIDTH ? image->GetWidth() : image->GetHeight();
            if (value != -1 || number.find('%') != std::string::npos) {
                AddExtraAttr(extra, value != -1 ? std::string(code == attr::WIDTH ? "WIDTH" : "HEIGHT") : name, source);
            } else if (code == attr::WIDTH) {
                image->SetWidth(ParseNumber(number));
            } else {
                image->SetHeight(ParseNumber(number));
            }
            break;
        }
        case attr::BORDER:
            value = image->GetBorder();
            ReadIntAttr(extra, value, "BORDER");
            image->SetBorder(value);
            break;
        case attr::VSPACE:
            value = image->GetVSpace();
            ReadIntAttr(extra, value, "VSPACE");
            image->SetVSpace(value);
            break;
        case attr::HSPACE:
            value = image->GetHSpace();
            ReadIntAttr(extra, value, "HSPACE");
            image->SetHSpace(value);
            break;
        default:
            KeepExtraAttr(extra, name);
            break;
        }
    }
    if (image->GetImageKind() == ikFancyBullet)
        return nullptr; // a list item writes its bullet picture anew
    if (auto* link = TStorageObject::AsAnchor(state_->CurrentLink))
        image->SetImageFlagA(link->IsTarget() ? ImageAnchor::Target : ImageAnchor::Link);
    return image;
}

bool Parse::PeekInputType(std::string& rest)
{
    ReadTagRest(rest);
    state_->source.Unget(rest);
    bool known = true;
    for (std::string name; NextAttrName(name); name.clear()) {
        const TAttrSource value = ReadAttrSource();
        if (AttributeCode(name) == attr::TYPE && !InputTypeCode(DecodeReferences(value.raw)))
            known = false;
    }
    state_->source.Unget(rest);
    return known;
}

std::unique_ptr<TStorageObject> Parse::ReadInput(TStorageObjectText& text)
{
    auto field = std::make_unique<TStorageObjectInput>(TStorageObject::AsForm(state_->CurrentForm), &text, view_);
    std::string& extra = field->GetExtraAttributes();
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        if (code == attr::SRC) {
            ReadUrlAttr(extra, *field->GetSrc(), "SRC");
            continue;
        }
        if (code == attr::CHECKED && field->GetChecked() != -1) {
            KeepExtraAttr(extra, "CHECKED");
            continue;
        }
        if (code == attr::TYPE && field->GetInputType() != FieldType::Text) {
            KeepExtraAttr(extra, "TYPE");
            continue;
        }
        if (code != attr::TYPE && code != attr::NAME && code != attr::VALUE && code != attr::ALIGN
            && code != attr::SIZE && code != attr::MAXLENGTH && code != attr::CHECKED) {
            KeepExtraAttr(extra, name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        switch (code) {
        case attr::TYPE: field->SetInputType(InputTypeCode(value)); break;
        case attr::NAME: field->SetName(std::move(value)); break;
        case attr::VALUE: field->SetValue(std::move(value)); break;
        case attr::ALIGN:
            if (int align = AlignmentCode(value))
                field->SetAlign(align);
            break;
        case attr::SIZE: field->SetFieldSize(ParseNumber(value)); break;
        case attr::MAXLENGTH: field->SetMaxLength(ParseNumber(value)); break;
        default: field->SetChecked(1); break;
        }
    }
    return field;
}

std::unique_ptr<TStorageObject> Parse::ReadTextArea(TStorageObjectText& text)
{
    auto field = std::make_unique<TStorageObjectInput>(TStorageObject::AsForm(state_->CurrentForm), &text, view_);
    field->SetInputType(FieldType::TextArea);
    std::string& extra = field->GetExtraAttributes();
    for (std::string name; NextAttrName(name); name.clear()) {
        const int code = AttributeCode(name);
        if (code != attr::NAME && code != attr::COLS && code != attr::ROWS) {
            KeepExtraAttr(extra, name);
            continue;
        }
        std::string value;
        ReadAttrValue(value);
        if (code == attr::NAME)
            field->SetName(std::move(value));
        else if (code == attr::COLS)
            field->SetMaxLength(ParseNumber(value));
        else
            field->SetFieldSize(ParseNumber(value));
    }
    // The content as it stands, its lines ended as the field holds them.
    std::string raw, content;
    ReadRawUntil(raw, "TEXTAREA");
    for (char c : raw)
        content += c == '\n' ? std::string("\r\n") : std::string(1, c);
    field->SetValue(std::move(content));
    return field;
}

std::unique_ptr<TStorageObject> Parse::MakeLineBreak(TStorageObjectText& text)
{
    return std::make_unique<TStorageObjectEOL>(&text, view_);
}

void Parse::ReadBody()
{
    TStorageObjectMain* root = GetRoot();
    root->GetDocumentPath() = state_->page_path;
    for (std::string name; NextAttrName(name); name.clear()) {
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
