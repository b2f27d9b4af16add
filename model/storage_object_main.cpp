// The page root: its construction, the page file, the page's layout and painting, and the start
// of the link check.
#include "model/storage_object_main.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "model/dialog_factory.h"
#include "model/html_attributes.h"
#include "model/manipulation_object.h"
#include "model/masked_picture.h"
#include "model/mo_tail.h"
#include "model/my_image.h"
#include "model/page_out.h"
#include "model/page_protection.h"
#include "model/page_view.h"
#include "model/process_flags.h"
#include "model/publish_picture.h"
#include "platform/bitmap.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// The view's "Set background image" command, which the link check runs to mend the picture's link.
constexpr int CmSetBackgroundImage = 10224;
constexpr std::string_view kGeneratorMeta = "<META NAME = \"GENERATOR\" CONTENT = \"Zoredadadozu Curvanta";
// Setting 24 ("Bottom Margin") and friends, read at each use.
int Setting(int key) { return AppData.GetInt(key); }

TColor SettingColor(int key)
{
    TColor color;
    AppData.GetColor(key, color);
    return color;
}

// The page's text on its way to the stream below, encoded in the page's charset a block at a time.
class TEncodingStreamBuf : public TPageBuffer {
public:
    TEncodingStreamBuf(std::streambuf& below, const TPageCharset& charset)
        : below_(below)
        , encoder_(charset)
        , buffer_(size_t(1) << 16)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    // Encodes what is left and ends the encoding; false when a write to the stream below failed.
    bool Finish()
    {
        return Pass(pptr() - pbase()) && Put(encoder_.Finish());
    }

protected:
    int_type overflow(int_type c) override
    {
        // A block ends before a kept reference that may go on in what comes next.
        if (!Pass(std::streamsize(TPageEncoder::WholeCharacters({ pbase(), size_t(pptr() - pbase()) }))))
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    // Encodes and writes the first `size` bytes of the buffer; the rest moves to its start.
    bool Pass(std::streamsize size)
    {
        const bool passed = !failed_ && Put(encoder_.Encode({ pbase(), size_t(size) }));
        const std::streamsize rest = pptr() - pbase() - size;
        std::memmove(buffer_.data(), pbase() + size, size_t(rest));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(int(rest));
        return passed;
    }
    bool Put(std::string_view bytes)
    {
        failed_ = failed_ || below_.sputn(bytes.data(), std::streamsize(bytes.size())) != std::streamsize(bytes.size());
        return !failed_;
    }

    std::streambuf& below_;
    TPageEncoder encoder_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

// The "<!DOCTYPE ...>" piece of the head text as [begin, end), or begin == end when there is none.
std::pair<size_t, size_t> DoctypeSpan(const std::string& head)
{
    if (FindNoCase(head, "!DOCTYPE") == std::string::npos)
        return { 0, 0 };
    size_t begin = FindNoCase(head, "<!DOCTYPE");
    if (begin == std::string::npos)
        return { 0, 0 };
    size_t close = head.find('>', begin);
    if (close == std::string::npos)
        return { 0, 0 };
    return { begin, close + 1 };
}

// The title on one line. It is raw text up to the TITLE end tag, read back without decoding
// references, so only the "<" of an end tag is written as a reference: nothing in the title can
// close it early, and a title read back and saved again stays the same.
void WriteTitle(std::ostream& os, const std::string& title)
{
    for (size_t i = 0; i < title.size(); ++i) {
        char c = title[i];
        if (c == '\r' || c == '\n')
            continue;
        if (c == '<' && i + 1 < title.size() && title[i + 1] == '/')
            os << "&lt;";
        else
            os << c;
    }
}

void WriteColorAttribute(std::ostream& os, const char* name, TColor color)
{
    char value[8];
    std::snprintf(value, sizeof value, "#%02X%02X%02X", color.Red(), color.Green(), color.Blue());
    os << ' ' << name << " = \"" << value << '"';
}

} // namespace

TStorageObjectMain::TStorageObjectMain(TPageView* view)
    : TSOLayout(nullptr, view)
    , background_color_(SettingColor(AppKey::BackgroundColor))
    , text_color_(SettingColor(AppKey::TextColor))
    , link_color_(SettingColor(AppKey::LinkColor))
    , visited_link_color_(SettingColor(AppKey::VisitedLinkColor))
    , active_link_color_(SettingColor(AppKey::ActiveLinkColor))
    , blink_color_(SettingColor(AppKey::BlinkColor))
    , target_color_(SettingColor(AppKey::TargetColor))
    , tail_(std::make_unique<TMOTail>(this))
{
    for (int band = 0; band < 3; ++band)
        AddPiece(std::make_unique<TManipulationObject>(this));
    KeepCurrent(this);
    KeepActive(this);
}

TStorageObjectMain::~TStorageObjectMain() = default;

std::string TStorageObjectMain::GetPagePath() const
{
    if (view_)
        return view_->GetDocPath();
    return document_path_;
}

int TStorageObjectMain::WriteHtml(std::ostream& os, const std::string& folder, int& column)
{
    // The page is written as the program's text and encoded in its charset on its way to os; in
    // any charset but Windows-1252 the characters from 161 up are the encoding's to write.
    TEncodingStreamBuf encoding(*os.rdbuf(), charset_);
    std::ostream page(&encoding);
    {
        TKeepHighBytes keep_bytes(charset_.kind != TPageCharset::Windows1252);
        WriteHead(page);
        WriteBodyTag(page, folder, column);
        if (centered_)
            page << "<CENTER>";
        // Writing a block mostly waits for its object to come from memory: the object two
        // blocks on is asked for ahead, its first six cache lines, which a text block's fills.
        constexpr size_t ahead = 2, line = 64, reach = 6 * line;
        for (size_t k = 0; k < children_.size(); ++k) {
            if (k + ahead < children_.size()) {
                const char* next = reinterpret_cast<const char*>(children_[k + ahead].get());
                for (size_t at = 0; at < reach; at += line)
                    __builtin_prefetch(next + at);
            }
            children_[k]->WriteHtml(page, folder, column);
        }
        if (centered_)
            page << "</CENTER>";
        WriteProtectionComment(page);
        page << "\n</BODY>\n\n</HTML>\n";
    }
    if (!encoding.Finish() || !page)
        os.setstate(std::ios::badbit);
    os.flush();
    return os ? column : -1;
}

void TStorageObjectMain::WriteHead(std::ostream& os)
{
    auto [doctype_begin, doctype_end] = DoctypeSpan(head_text_);
    if (doctype_begin != doctype_end)
        os.write(head_text_.data() + doctype_begin, std::streamsize(doctype_end - doctype_begin)) << '\n';
    os << "<HTML>\n\n<HEAD>\n\n<TITLE>\n";
    WriteTitle(os, title_);
    os << "\n</TITLE>\n";
    os.write(head_text_.data(), std::streamsize(doctype_begin));
    os.write(head_text_.data() + doctype_end, std::streamsize(head_text_.size() - doctype_end));
    if (FindNoCase(head_text_, kGeneratorMeta) == std::string::npos)
        os << '\n' << kGeneratorMeta << "\">";
    os << "\n</HEAD>\n\n<BODY";
}

void TStorageObjectMain::WriteBodyTag(std::ostream& os, const std::string& folder, int& column)
{
    PublishBackgroundImage(folder);
    std::string link;
    background_image_.Format(link, folder);
    if (!link.empty()) {
        os << " BACKGROUND = \"";
        column = background_image_.Write(os, folder, column);
        os << '"';
    }
    WriteColorAttribute(os, "BGCOLOR", background_color_);
    WriteColorAttribute(os, "TEXT", text_color_);
    WriteColorAttribute(os, "LINK", link_color_);
    WriteColorAttribute(os, "VLink", visited_link_color_);
    WriteColorAttribute(os, "ALINK", active_link_color_);
    if (!ExtraAttributes().empty()) {
        int unused_column = 0; // the BODY tag's own text does not count in the running column
        os << ' ';
        WriteExtraAttributes(os, ExtraAttributes(), unused_column);
    }
    os << ">\n\n";
}

void TStorageObjectMain::WriteProtectionComment(std::ostream& os)
{
    std::string page = GetPagePath();
    if (page.empty())
        return;
    TPageProtection protection = ReadPageProtection(page);
    if (protection.IsEmpty()) {
        RemovePageProtection(page);
        return;
    }
    // Only the characters the protection dialog accepts reach the page: a hand-edited file can
    // neither close the quotes or the comment nor put markup into the page.
    std::string answer = FilterProtectionText(protection.answer);
    os << "<!-- __q_v_a_t__challenge \"" << FilterProtectionText(protection.question) << "\", ";
    if (!answer.empty())
        os << '"' << answer << '"';
    os << " -->";
}

void TStorageObjectMain::Format(int left, int right)
{
    widest_right_ = right;
    right_edge_ = right;
    left_edge_ = left;
    current_y_ = 0;
    int top_margin = Setting(AppKey::TopMargin);
    if (!children_.empty()) {
        current_y_ = top_margin;
        for (auto& child : children_) {
            child->InvalidateSizes();
            child->Format(left_edge_, right_edge_);
        }
    }
    TRect client = view_ ? view_->GetClientRect() : TRect();
    tail_->SetRect(TRect(TPoint(0, current_y_), client.Size()));
    pieces_[0]->SetRect(TRect(0, 0, client.Width(), top_margin));
    pieces_[1]->SetRect(TRect(TPoint(0, top_margin), TSize(Setting(AppKey::LeftMargin), client.Height())));
    int right_band = widest_right_ == right ? Setting(AppKey::RightMargin) : widest_right_ - right;
    pieces_[2]->SetRect(TRect(TPoint(right, top_margin), TSize(right_band, client.Height())));

    int client_bottom = client.bottom - Setting(AppKey::BottomMargin);
    int bottom = current_y_ > client_bottom ? current_y_ - 2 : client_bottom;
    if (!children_.empty() && children_.back()->GetKind() == ElementKind::Text)
        bottom += 2;
    SetFrameRect(left - 1, top_margin - 1, widest_right_ + 1, bottom);
    if (view_)
        view_->SetPageHeight(current_y_);
}

void TStorageObjectMain::Paint(TDC& dc, const TRect& clip)
{
    if (view_) {
        int scroll_y = view_->GetScrollPos().y * view_->GetScrollUnit().cy;
        pieces_[1]->MoveTo(0, scroll_y);
        pieces_[2]->MoveTo(int(view_->GetLayoutWidth()) - Setting(AppKey::RightMargin), scroll_y);
    }
    // Children lie in page order from top to bottom: the painting ends at the first child that
    // begins below the clip. One that ends above it, or that has no height, is passed over.
    for (auto& child : children_) {
        if (child->Intersects(clip))
            child->Paint(dc, clip);
        else if (child->GetTop() >= clip.bottom)
            break;
    }
    if (selected_)
        ShowSelection(dc, this);
}

bool TStorageObjectMain::ValidateLinks(std::string& targets, bool collect)
{
    // The background picture is a file, not a target: only the check pass asks about it, so a
    // broken link is asked about once. The view answers the check's questions about the page.
    std::string link;
    background_image_.Format(link, GetPagePath());
    if (!collect && !link.empty() && view_) {
        int answer = background_image_.CheckLink(*view_, targets);
        if (answer == IDYES) {
            view_->SendCommand(CmSetBackgroundImage);
            if (!Setting(AppKey::CheckAllLinks))
                return true;
        } else if (answer == IDCANCEL) {
            return true;
        }
    }
    bool answer = false;
    for (auto& child : children_) {
        answer = child->ValidateLinks(targets, collect);
        if (answer)
            break;
    }
    if (!collect)
        Select();
    return answer;
}

void TStorageObjectMain::Select()
{
    TSOLayout::Select();
    KeepCurrent(this);
    KeepActive(this);
}

void TStorageObjectMain::SetBackgroundColor(TColor color)
{
    bool changed = color != background_color_;
    background_color_ = color;
    if (changed && background_bitmap_)
        LoadBackgroundBitmap();
}

void TStorageObjectMain::PublishBackgroundImage(const std::string& page_path)
{
    PublishPicture(background_image_, page_path, view_, false);
}

bool TStorageObjectMain::ChooseColor(TColor* custom_colors, TColor& color, std::string_view caption)
{
    std::array<TColor, 16> custom {};
    if (custom_colors)
        std::copy_n(custom_colors, custom.size(), custom.begin());
    TColor chosen = color;
    if (DialogFactory().ExecuteColorDlg(view_, caption, chosen, custom) != IDOK)
        return false;
    if (custom_colors)
        std::copy(custom.begin(), custom.end(), custom_colors);
    color = chosen;
    SetDirty();
    return true;
}

bool TStorageObjectMain::ChooseColorOf(int custom_key, TColor& color, std::string_view caption)
{
    TColor* custom = nullptr;
    AppData.GetCustomColors(custom_key, custom);
    if (!ChooseColor(custom, color, caption))
        return false;
    if (view_) {
        view_->Invalidate(false);
        view_->UpdateWindow();
    }
    return true;
}

void TStorageObjectMain::CmBackgroundColor()
{
    TColor* custom = nullptr;
    AppData.GetCustomColors(AppKey::BackgroundCustomColors, custom);
    if (!ChooseColor(custom, background_color_, "Select background color"))
        return;
    if (view_)
        view_->SetBackgroundColor(background_color_);
    if (background_bitmap_) {
        MessageBox(LoadString(79), LoadString(80), MB_OK | MB_ICONINFORMATION);
        LoadBackgroundBitmap();
    }
    if (view_) {
        view_->Invalidate(true);
        view_->UpdateWindow();
    }
}

void TStorageObjectMain::CmTextColor()
{
    ChooseColorOf(AppKey::TextCustomColors, text_color_, "Select text color");
}

void TStorageObjectMain::CmLinkColor()
{
    ChooseColorOf(AppKey::LinkCustomColors, link_color_, "Select link color");
}

void TStorageObjectMain::CmVisitedLinkColor()
{
    ChooseColorOf(AppKey::VisitedLinkCustomColors, visited_link_color_, "Select visited link color");
}

void TStorageObjectMain::CmActiveLinkColor()
{
    ChooseColorOf(AppKey::ActiveLinkCustomColors, active_link_color_, "Select active link color");
}

void TStorageObjectMain::CmTargetColor()
{
    ChooseColorOf(AppKey::TargetCustomColors, target_color_, "Select target color");
}

void TStorageObjectMain::CmBlinkColor()
{
    if (ChooseColorOf(AppKey::BlinkCustomColors, blink_color_, "Select blink color"))
        AppData.SetColor(AppKey::BlinkColor, blink_color_);
}

void TStorageObjectMain::LoadBackgroundBitmap()
{
    background_bitmap_.reset();
    const std::string& path = background_image_.GetPath();
    std::shared_ptr<const TBitmap> picture;
    std::shared_ptr<const TBitmap> mask;
    int width = 0;
    int height = 0;
    CMyImage image(view_, ImageMode::Plain);
    image.Load(path);
    image.Detach(picture, mask, width, height);
    // A file that is not there could not be opened; one that is there holds no picture.
    if (!QuietLoading && view_ && image.GetStatus() == ImageMode::UnknownStandIn)
        MessageBox("The file \"" + path
                       + (FileExists(path) ? "\" is not a recognized image format." : "\" could not be opened.")
                       + "\rThe background image will not be displayed.",
                   "Warning!", MB_OK | MB_ICONEXCLAMATION);
    if (picture && mask) {
        // The transparent parts show the background colour, as the page shows it around them.
        auto composed = std::make_shared<TBitmap>(width, height);
        TMemoryDC dc(*composed);
        const TRect all(0, 0, width, height);
        dc.FillRect(all, TBrush(background_color_));
        DrawMasked(dc, all, *picture, *mask);
        background_bitmap_ = std::move(composed);
    } else {
        background_bitmap_ = std::move(picture);
    }
}

void TStorageObjectMain::GrowChild(TStorageObject* child, int dx, int dy)
{
    if (IndexOf(child) < 0)
        return;
    TSOLayout::GrowChild(child, dx, dy);
    if (!view_)
        return;
    int client_bottom = view_->GetClientRect().bottom - Setting(AppKey::BottomMargin);
    if (frame_.bottom < client_bottom)
        SetFrameRect(frame_.left, frame_.top, frame_.right, client_bottom);
    view_->EnsureWidth(view_->GetLayoutWidth() + unsigned(dx));
    view_->SetPageHeight(view_->GetPageHeight() + dy);
    view_->UpdateScrollBars();
    tail_->Offset(dx, dy);
}
