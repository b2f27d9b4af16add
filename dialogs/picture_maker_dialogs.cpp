/*
 * Draws text as a heading or a raised button and saves it as a new GIF. The dialog keeps a working
 * copy of the look: each change of a control reads all of them through Shown, renders the picture
 * and scales it into the preview, and OK renders once more from the same reading and writes the
 * file. The caller's look and the file name are set only after the write succeeded. The object
 * installed at the end keeps one look for headings and one for buttons, so each kind opens with
 * the settings last accepted.
 */
#include "dialogs/picture_maker_dialogs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dialogs/picture_chooser.h"
#include "dialogs/range_edit.h"
#include "outside/gif_writer.h"
#include "outside/picture_makers.h"
#include "platform/brush.h"
#include "platform/charset.h"
#include "platform/choose_dialogs.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/path.h"
#include "platform/system_metrics.h"
#include "resources/picture_dialogs.h"
#include "settings/app_data.h"

namespace M = MakerControl;

namespace {

constexpr int TextLimit = 255;  // the callers' text buffer holds 256 characters
// These bounds serve both the check on the size field and the clamp in Shown.
constexpr int MinPoints = 6;
constexpr int MaxPoints = 96;
constexpr int HeadingMargin = 4;
constexpr int Bevel = 2;
constexpr TSize ButtonPadding(12, 6);
constexpr TSize PreviewBox(340, 72);

// Turns points into pixels at 96 per inch, the added 36 rounding to the nearest: 11 points give
// (1056 + 36) / 72 = 15. By the Windows convention a negative height asks for the height of the
// characters without the extra leading.
TFont LookFont(const TPictureLook& look)
{
    return TFont(look.face, -(look.points * 96 + 36) / 72, look.bold ? FW_BOLD : FW_NORMAL, look.italic);
}

// Measures the text in its font before the real bitmap can be sized; the 1 x 1 bitmap only gives
// the device context something to work on.
TSize TextSize(const TPictureLook& look)
{
    TBitmap probe(1, 1);
    TMemoryDC dc(probe);
    dc.SelectObject(LookFont(look));
    // Empty text is measured as one blank, so the result still has the height of a line.
    const TSize size = dc.GetTextExtent(look.text.empty() ? std::string_view(" ") : std::string_view(look.text));
    dc.RestoreBitmap();
    return size;
}

// The bitmap's pixels as a picture; the pixels of the colour left out become transparent.
ImgDib ToDib(const TBitmap& bitmap, const TColor* left_out)
{
    // Pixels go in row by row from the top as 0xAARRGGBB: the colour (0, 0, 128) becomes
    // 0xFF000080.
    ImgDib dib { bitmap.Width(), bitmap.Height(), {}, {} };
    dib.pixels.reserve(size_t(dib.width) * size_t(dib.height));
    for (int y = 0; y < dib.height; ++y) {
        for (int x = 0; x < dib.width; ++x) {
            const TColor c = bitmap.GetPixel(x, y);
            // Only an exact match is left out, so edge pixels blended between text and background
            // stay opaque, while text in the background's own colour vanishes with it.
            const uint32_t alpha = left_out && c == *left_out ? 0 : 255;
            dib.pixels.push_back(alpha << 24 | uint32_t(c.Red()) << 16 | uint32_t(c.Green()) << 8 | c.Blue());
        }
    }
    return dib;
}

void DrawText(TDC& dc, const TPictureLook& look, const TPoint& at)
{
    dc.SelectObject(LookFont(look));
    // Keeps the text from painting a box behind its letters.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(look.text_color);
    dc.TextOut(at, look.text);
}

TColor Scaled(TColor c, int percent)
{
    // Scales each channel and holds it within a byte: 192 at 50 percent is 96, and 200 at 150
    // percent stops at 255.
    auto part = [percent](int v) { return std::clamp(v * percent / 100, 0, 255); };
    return TColor(part(c.Red()), part(c.Green()), part(c.Blue()));
}

// Moves each channel half of the way to white: 192 becomes (192 + 255) / 2 = 223.
TColor Lighter(TColor c)
{
    return TColor((c.Red() + 255) / 2, (c.Green() + 255) / 2, (c.Blue() + 255) / 2);
}

// The file name's base made of the text.
std::string NameBase(std::string_view text, std::string_view fallback)
{
    // "Hello, World 2!" gives "Hello_World_2": the comma and the exclamation mark drop out and a
    // run of blanks makes one "_". Slashes, dots and accented letters never get in, so the result
    // cannot lead to another folder.
    std::string base;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            base += c;
        else if (c == ' ' && !base.empty() && base.back() != '_')
            base += '_';
        // Checked after each character, so the base has at most 24 characters before a number is
        // added.
        if (base.size() >= 24)
            break;
    }
    // A blank at the end, or where the limit cut the text, would leave a "_" behind.
    while (!base.empty() && base.back() == '_')
        base.pop_back();
    return base.empty() ? std::string(fallback) : base;
}

// Creates path only when it does not exist yet and writes bytes into it; EEXIST in errno when
// the name is taken.
bool WriteNewFile(const std::string& path, const std::string& bytes)
{
    // O_EXCL makes the test for the name and the creation one step, so a file that another program
    // makes in between is not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped. A call
    // interrupted by a signal is repeated; any other failure ends the loop with done short of the
    // size.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    const int saved = errno;
    const bool ok = done == bytes.size() && ::fsync(fd) == 0 && ::close(fd) == 0;
    // A file that was not written in full is removed, so no broken picture stays in the folder
    // under that name.
    if (!ok) {
        ::unlink(path.c_str());
        errno = saved ? saved : EIO;
    }
    return ok;
}

} // namespace

// The bitmap is the text plus the margin on all four sides: text of 100 x 30 gives 108 x 38.
ImgDib RenderHeading(const TPictureLook& look)
{
    const TSize text = TextSize(look);
    TBitmap bitmap(text.cx + 2 * HeadingMargin, text.cy + 2 * HeadingMargin);
    {
        TMemoryDC dc(bitmap);
        dc.FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()), TBrush(look.back_color));
        DrawText(dc, look, TPoint(HeadingMargin, HeadingMargin));
        // The drawing ends and its device context goes away with this block before ToDib reads the
        // pixels.
        dc.RestoreBitmap();
    }
    // The text was drawn over the same background colour that is left out here, so what remains is
    // the letters.
    return ToDib(bitmap, look.transparent ? &look.back_color : nullptr);
}

ImgDib RenderButton(const TPictureLook& look)
{
    const TSize text = TextSize(look);
    // Padding and edge count on both sides: a caption of 100 x 20 gives 100 + 2 * 14 = 128 by 20 +
    // 2 * 8 = 36.
    const int width = text.cx + 2 * (ButtonPadding.cx + Bevel), height = text.cy + 2 * (ButtonPadding.cy + Bevel);
    TBitmap bitmap(width, height);
    {
        TMemoryDC dc(bitmap);
        dc.FillRect(TRect(0, 0, width, height), TBrush(look.back_color));
        // The raised edge: light above and to the left, dark below and to the right.
        dc.FillRect(TRect(0, 0, width, Bevel), TBrush(Lighter(look.back_color)));
        dc.FillRect(TRect(0, 0, Bevel, height), TBrush(Lighter(look.back_color)));
        // The dark strips come after the light ones and cover them where they meet, at the lower
        // left and upper right corners.
        dc.FillRect(TRect(0, height - Bevel, width, height), TBrush(Scaled(look.back_color, 50)));
        dc.FillRect(TRect(width - Bevel, 0, width, height), TBrush(Scaled(look.back_color, 50)));
        DrawText(dc, look, TPoint(Bevel + ButtonPadding.cx, Bevel + ButtonPadding.cy));
        dc.RestoreBitmap();
    }
    // A button is opaque throughout; the look's transparent setting plays no part here.
    return ToDib(bitmap, nullptr);
}

std::vector<std::string> MakerFaces()
{
    std::vector<std::string> faces;
    // The program's own fonts go first, so they head the list and their spelling is the one kept
    // when a fixed face repeats them.
    for (int key : { AppKey::PropFontName, AppKey::FixedFontName }) {
        std::string face;
        AppData.GetString(key, face);
        faces.push_back(face);
    }
    for (const char* face : { "Arial", "Times New Roman", "Courier New" })
        faces.emplace_back(face);
    std::vector<std::string> unique;
    for (const std::string& face : faces) {
        // Drops unset fonts and repeats without regard to case: after "arial" from the settings,
        // "Arial" is not added.
        if (!face.empty() && std::none_of(unique.begin(), unique.end(), [&](const std::string& f) { return EqualsNoCase(f, face); }))
            unique.push_back(face);
    }
    return unique;
}

std::string WriteFreeGif(const std::string& folder, std::string_view text, std::string_view fallback,
                         const ImgDib& picture, std::string* error)
{
    std::string bytes;
    // Encoding comes before any file is created, so a picture that cannot be encoded leaves
    // nothing in the folder.
    if (!EncodeGif(picture, bytes)) {
        if (error)
            *error = "the picture could not be made";
        return {};
    }
    const std::string base = NameBase(text, fallback);
    // The first try has no number, then 1 to 9999 follow: "Sale.gif", "Sale1.gif", "Sale2.gif".
    for (int n = 0; n < 10000; ++n) {
        const std::string name = base + (n ? std::to_string(n) : std::string()) + ".gif";
        if (WriteNewFile(JoinPath(WithTrailingSlash(folder), name), bytes))
            return name;
        // Only a taken name is worth another number; a full disk or a folder without write
        // permission would fail the same way for each of them.
        if (errno != EEXIST) {
            if (error)
                *error = std::strerror(errno);
            return {};
        }
    }
    if (error)
        *error = "no free file name is left";
    return {};
}

// look is held by reference and must outlive the dialog. The handlers redraw the preview on each
// change.
TPictureMakerDlg::TPictureMakerDlg(TWindow* parent, bool button, const std::string& folder, TPictureLook& look)
    : TDialog(parent, button ? DialogButtonMaker : DialogHeadingMaker), button_(button), folder_(folder), look_(look)
{
    RangeEdit(*this, M::Points, "Size", MinPoints, MaxPoints, TEmptyText::Refused);
    On(M::Text, EN_CHANGE, [this] { Preview(); });
    On(M::Points, EN_CHANGE, [this] { Preview(); });
    On(M::Face, CBN_SELCHANGE, [this] { Preview(); });
    OnCommand(M::Bold, [this] { Preview(); });
    OnCommand(M::Italic, [this] { Preview(); });
    OnCommand(M::TextColor, [this] { ChooseColor(&TPictureLook::text_color); });
    OnCommand(M::BackColor, [this] { ChooseColor(&TPictureLook::back_color); });
    // Only the heading maker works with the Transparent box, so SetupWindow and Shown also leave
    // it alone for a button.
    if (!button)
        OnCommand(M::Transparent, [this] { Preview(); });
}

void TPictureMakerDlg::SetupWindow()
{
    // Editing happens on a copy, so Cancel leaves the caller's look as it was.
    working_ = look_;
    file_name_.clear();
    Edit(M::Text).SetTextLimit(TextLimit);
    TComboBox& faces = ComboBox(M::Face);
    faces.ClearList();
    for (const std::string& face : MakerFaces())
        faces.AddString(face);
    // A remembered face may be missing from the list; it is added so that the selection below
    // finds it.
    if (faces.FindStringExact(working_.face) < 0)
        faces.AddString(working_.face);
    faces.SetSelIndex(faces.FindStringExact(working_.face));
    Edit(M::Points).SetText(std::to_string(working_.points));
    CheckBox(M::Bold).SetCheck(working_.bold ? BF_CHECKED : BF_UNCHECKED);
    CheckBox(M::Italic).SetCheck(working_.italic ? BF_CHECKED : BF_UNCHECKED);
    if (!button_)
        CheckBox(M::Transparent).SetCheck(working_.transparent ? BF_CHECKED : BF_UNCHECKED);
    // Set last: its change draws the preview.
    Edit(M::Text).SetText(working_.text.substr(0, TextLimit));
}

TPictureLook TPictureMakerDlg::Shown() const
{
    // Starts from working_ because the colours are kept only there; everything else is read from
    // the controls.
    TPictureLook look = working_;
    look.text = Edit(M::Text).GetText(TextLimit);
    look.face = ComboBox(M::Face).GetSelString();
    // The preview also runs while a number is half typed: the "1" of "12" is drawn at 6 points,
    // and 200 would be drawn at 96.
    look.points = std::clamp(EditNumber(*this, M::Points), MinPoints, MaxPoints);
    look.bold = CheckBox(M::Bold).IsChecked();
    look.italic = CheckBox(M::Italic).IsChecked();
    look.transparent = !button_ && CheckBox(M::Transparent).IsChecked();
    return look;
}

void TPictureMakerDlg::Preview()
{
    const TPictureLook look = Shown();
    // Without text there is nothing to draw, and the preview is emptied.
    if (look.text.empty()) {
        preview_.reset();
    } else {
        auto picture = std::make_unique<ImgDib>(button_ ? RenderButton(look) : RenderHeading(look));
        // What the page will show through the picture shows the dialog's face here.
        const TColor face = GetSysColor(COLOR_BTNFACE);
        for (uint32_t& pixel : picture->pixels) {
            // ToDib writes an alpha of 0 or 255, so this picks exactly the pixels left out. Only
            // the preview's copy is changed; the file is rendered anew in CmOk.
            if (pixel >> 24 < 128)
                pixel = 0xFF000000u | uint32_t(face.Red()) << 16 | uint32_t(face.Green()) << 8 | face.Blue();
        }
        // The pixels move into the image, so picture must not be used after this line.
        ImgImage* image = ImgFromDIB(std::move(picture));
        preview_ = FittedPicture(image, PreviewBox);
        ImgClose(image);
    }
    Static(M::Preview).SetBitmap(preview_.get());
}

// The member pointer says which of the two colours to edit, so both buttons share this code.
// Cancel returns before anything changes.
void TPictureMakerDlg::ChooseColor(TColor TPictureLook::*color)
{
    TChooseColorDialog::TData data;
    data.Flags = CC_RGBINIT | CC_FULLOPEN;
    data.Color = working_.*color;
    if (TChooseColorDialog(this, data).Execute() != IDOK)
        return;
    working_.*color = data.Color;
    Preview();
}

void TPictureMakerDlg::CmOk()
{
    // Asked before Shown, whose clamp would otherwise turn a size out of range into 6 or 96
    // without a word.
    if (!CanClose())
        return;
    const TPictureLook look = Shown();
    if (look.text.empty()) {
        MessageBox(button_ ? "Please type the button's caption." : "Please type the text of the heading.", GetCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
        Edit(M::Text).SetFocus();
        return;
    }
    std::string error;
    const std::string name = WriteFreeGif(folder_, look.text, button_ ? "button" : "heading",
                                          button_ ? RenderButton(look) : RenderHeading(look), &error);
    // After a failed write the dialog stays open with its settings, and the caller's look is still
    // untouched.
    if (name.empty()) {
        MessageBox("The picture could not be written into " + folder_ + ":\n" + error, GetCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    file_name_ = name;
    look_ = look;
    EndDialog(IDOK);
}

namespace {

class TDialogPictureMakers : public TPictureMakers {
public:
    // The heading goes into the working folder, which the callers made the headings folder.
    int InsertHeading(std::string& path, std::string& text, int, int) override
    {
        const std::string folder = CurrentFolder();
        if (!Make(false, folder, text))
            return 0;
        path = folder + maker_file_;
        return 1;
    }
    int InsertHotButton(std::string& name, std::string& text, const std::string& folder, int) override
    {
        if (!Make(true, folder, text))
            return 0;
        // The button's caller gets the bare file name, as it supplied the folder itself;
        // InsertHeading answers with the folder in front.
        name = maker_file_;
        return 1;
    }

private:
    // Runs a maker starting from the last look of its kind and the text given.
    bool Make(bool button, const std::string& folder, std::string& text)
    {
        // A reference, so that the look accepted with OK is stored straight into the member and
        // greets the next call. After Cancel only its text differs, and the next call replaces
        // that.
        TPictureLook& look = button ? button_look_ : heading_look_;
        look.text = text;
        TPictureMakerDlg dialog(nullptr, button, folder, look);
        if (dialog.Execute() != IDOK)
            return false;
        maker_file_ = dialog.GetFileName();
        text = look.text;
        return true;
    }

    TPictureLook heading_look_;
    // The text and face come first, then 12 points, bold, not italic, black on light grey, not
    // transparent. The grey leaves room for both edges, 223 on the light side and 96 on the dark
    // one.
    TPictureLook button_look_ = { "", "Arial", 12, true, false, TColor(0, 0, 0), TColor(192, 192, 192), false };
    std::string maker_file_;
};

} // namespace

void InstallPictureMakers()
{
    // Static, so the looks last from one call to the next for as long as the program runs.
    static TDialogPictureMakers makers;
    SetPictureMakers(&makers);
}
