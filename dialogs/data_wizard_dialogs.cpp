/*
 * Runs the resume wizard and the keywords dialog, and edits the META tags that the latter stores
 * in a head file. Both dialogs fill their edits in SetupWindow and hand results over only when
 * finished: the wizard works on a copy of the caller's data, the keywords dialog on the head text
 * in memory. Tag editing finds byte ranges with a small scanner and replaces just those, so the
 * rest of the head text stays as it was. InstallDataWizard makes both dialogs available through
 * the TDataWizard interface.
 */
#include "dialogs/data_wizard_dialogs.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/charset.h"
#include "platform/file.h"
#include "resources/wizard_dialogs.h"

namespace W = WizardControl;

namespace {

// Step 0 is the contact page and has no entry in TextSteps, so step n finds its text at index n -
// 1.
constexpr int Steps = 5;
// The framing that CmOk of the keywords dialog writes around the head text and HeadOfFile takes
// off again; the two must stay in step.
constexpr std::string_view HeadStart = "<HEAD>\n";
constexpr std::string_view HeadEnd = "</HEAD>";

// The steps after the first: their title, prompt and field.
struct TTextStep {
    const char* title;
    const char* prompt;
    std::string TResumeData::*field;
};
const std::array<TTextStep, Steps - 1> TextSteps = { {
    { "Objective", "The kind of position you are looking for:", &TResumeData::objective },
    { "Experience", "Your work experience, the most recent first:", &TResumeData::experience },
    { "Education", "Your schools, degrees and courses:", &TResumeData::education },
    { "Skills", "Your skills, languages and certificates:", &TResumeData::skills },
} };

// Shown and hidden together by Show, which uses each control without a null check, so every number
// here must exist in the template.
constexpr std::array<int, 8> ContactControls = { 110, W::Name, 112, W::Address, 114, W::Phone, 116, W::EMail };

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// One META tag of the head text: where it stands and the attributes it has.
struct TMetaTag {
    // The end is one past the ">", so end - start is the tag's length.
    size_t start = 0, end = 0;  // the tag's bytes, "<" to ">" included
    std::string name, content;
};

// The attribute values of the tag between "<META" and ">" (at is just after "<META").
std::optional<TMetaTag> ParseMeta(std::string_view head, size_t start)
{
    TMetaTag tag;
    tag.start = start;
    size_t at = start + 5;
    while (at < head.size()) {
        // Skipping "/" lets a tag closed with "/>" end like any other.
        while (at < head.size() && (IsSpace(head[at]) || head[at] == '/'))
            ++at;
        if (at >= head.size())
            return std::nullopt;
        if (head[at] == '>') {
            tag.end = at + 1;
            return tag;
        }
        const size_t name_start = at;
        while (at < head.size() && !IsSpace(head[at]) && head[at] != '=' && head[at] != '>')
            ++at;
        const std::string attribute = ToLowerAscii(head.substr(name_start, at - name_start));
        while (at < head.size() && IsSpace(head[at]))
            ++at;
        std::string value;
        if (at < head.size() && head[at] == '=') {
            ++at;
            while (at < head.size() && IsSpace(head[at]))
                ++at;
            // A quoted value runs to the matching quote and may hold ">" or the other kind of
            // quote. Without a closing quote the tag has no known end and is given up.
            if (at < head.size() && (head[at] == '"' || head[at] == '\'')) {
                const size_t close = head.find(head[at], at + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                value = head.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                const size_t value_start = at;
                while (at < head.size() && !IsSpace(head[at]) && head[at] != '>')
                    ++at;
                value = head.substr(value_start, at - value_start);
            }
        }
        // When an attribute is repeated, the last value wins.
        if (attribute == "name")
            tag.name = value;
        else if (attribute == "content")
            tag.content = value;
    }
    return std::nullopt;
}

// The META tags of the head text named name, in order.
std::vector<TMetaTag> MetaTags(std::string_view head, std::string_view name)
{
    std::vector<TMetaTag> tags;
    for (size_t at = FindNoCase(head, "<meta"); at != std::string_view::npos; at = FindNoCase(head, "<meta", at + 1)) {
        // Passes over longer tag names that merely begin with "<meta", such as "<metadata>".
        if (at + 5 < head.size() && !IsSpace(head[at + 5]) && head[at + 5] != '>' && head[at + 5] != '/')
            continue;
        std::optional<TMetaTag> tag = ParseMeta(head, at);
        if (!tag)
            break;
        if (EqualsNoCase(tag->name, name))
            tags.push_back(*tag);
        // The loop adds 1, so the search goes on right after the tag, and a "<meta" inside one of
        // its quoted values is not taken for a tag.
        at = tag->end - 1;
    }
    return tags;
}

// Works in a single pass, so replaced text is not decoded again: "&amp;lt;" becomes "&lt;", not
// "<". References outside the table stay as they are.
std::string Decoded(std::string_view value)
{
    static const std::pair<std::string_view, char> references[] = {
        { "&quot;", '"' }, { "&#34;", '"' }, { "&apos;", '\'' }, { "&#39;", '\'' },
        { "&lt;", '<' },   { "&gt;", '>' },  { "&amp;", '&' },
    };
    std::string out;
    for (size_t i = 0; i < value.size();) {
        bool replaced = false;
        for (auto [reference, c] : references) {
            if (value[i] == '&' && StartsWithNoCase(value.substr(i), reference)) {
                out += c;
                i += reference.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += value[i++];
    }
    return out;
}

// Makes the text fit a double-quoted attribute on one line: "a\r\nb" becomes "a b". Single quotes
// need no escape there.
std::string Encoded(std::string_view value)
{
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\n': out += ' '; break;
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

// The head text inside the file's framing; a file without it is all head text.
std::string HeadOfFile(std::string_view bytes)
{
    if (StartsWithNoCase(bytes, HeadStart.substr(0, 6))) {
        bytes.remove_prefix(6);
        if (!bytes.empty() && bytes.front() == '\n')
            bytes.remove_prefix(1);
    }
    // The last end tag closes the head text, so an earlier one stays part of it. With none found,
    // end stays npos and substr takes everything.
    size_t end = std::string_view::npos;
    for (size_t at = FindNoCase(bytes, HeadEnd); at != std::string_view::npos; at = FindNoCase(bytes, HeadEnd, at + 1))
        end = at;
    return std::string(bytes.substr(0, end));
}

} // namespace

std::string MetaContent(std::string_view head, std::string_view name)
{
    std::vector<TMetaTag> tags = MetaTags(head, name);
    return tags.empty() ? std::string() : Decoded(tags.front().content);
}

// Leaves at most one tag of that name. The first is replaced where it stands, further ones are
// removed with their line ends, and empty content removes them all. With no such tag yet, a new
// one is added on a line of its own at the end. The name is written unescaped, so it must hold no
// markup characters.
std::string WithMetaContent(std::string_view head, std::string_view name, std::string_view content)
{
    const std::vector<TMetaTag> tags = MetaTags(head, name);
    const std::string tag = content.empty() ? std::string()
                                            : "<META NAME=\"" + std::string(name) + "\" CONTENT=\"" + Encoded(content) + "\">";
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        out += head.substr(from, tags[i].start - from);
        from = tags[i].end;
        if (i == 0 && !tag.empty())
            out += tag;
        else if (from < head.size() && head[from] == '\n')
            ++from;  // the removed tag's own line
    }
    out += head.substr(from);
    if (tags.empty() && !tag.empty()) {
        if (!out.empty() && out.back() != '\n')
            out += '\n';
        out += tag + "\n";
    }
    return out;
}

TResumeWizardDlg::TResumeWizardDlg(TWindow* parent, TResumeData& data)
    : TDialog(parent, DialogResumeWizard), data_(data)
{
    // Show disables Back on step 0, so the step never falls below 0.
    OnCommand(W::Back, [this] {
        Keep();
        Show(step_ - 1);
    });
}

void TResumeWizardDlg::SetupWindow()
{
    // The steps edit this copy, and data_ is written only on Finish, so leaving the wizard early
    // keeps the caller's data as it was.
    entered_ = data_;
    Edit(W::Name).SetText(entered_.name);
    Edit(W::Address).SetText(entered_.address);
    Edit(W::Phone).SetText(entered_.phone);
    Edit(W::EMail).SetText(entered_.email);
    Show(0);
}

// Must run before each change of step: all text steps share one edit, and Show overwrites it with
// the next step's text.
void TResumeWizardDlg::Keep()
{
    if (step_ == 0) {
        entered_.name = Edit(W::Name).GetText();
        entered_.address = Edit(W::Address).GetText();
        entered_.phone = Edit(W::Phone).GetText();
        entered_.email = Edit(W::EMail).GetText();
    } else {
        entered_.*TextSteps[size_t(step_ - 1)].field = Edit(W::Text).GetText();
    }
}

void TResumeWizardDlg::Show(int step)
{
    step_ = step;
    const bool contact = step == 0;
    for (int id : ContactControls)
        GetControl(id)->ShowWindow(contact ? SW_SHOW : SW_HIDE);
    Static(W::Prompt).ShowWindow(contact ? SW_HIDE : SW_SHOW);
    Edit(W::Text).ShowWindow(contact ? SW_HIDE : SW_SHOW);
    const std::string title = contact ? "Your name and how to reach you" : TextSteps[size_t(step - 1)].title;
    Static(W::Step).SetText("Step " + std::to_string(step + 1) + " of " + std::to_string(Steps) + ": " + title);
    if (!contact) {
        Static(W::Prompt).SetText(TextSteps[size_t(step - 1)].prompt);
        Edit(W::Text).SetText(entered_.*TextSteps[size_t(step - 1)].field);
    }
    Button(W::Back).EnableWindow(step > 0);
    Button(IDOK).SetText(step == Steps - 1 ? "&Finish" : "&Next >");
    SetFocus(contact ? static_cast<TControl&>(Edit(W::Name)) : Edit(W::Text));
}

// The OK button serves as both Next and Finish, so it closes the dialog only on the last step.
void TResumeWizardDlg::CmOk()
{
    Keep();
    if (step_ < Steps - 1) {
        Show(step_ + 1);
        return;
    }
    data_ = entered_;
    EndDialog(IDOK);
}

TKeywordsDlg::TKeywordsDlg(TWindow* parent, std::string file) : TDialog(parent, DialogSearchKeywords), file_(std::move(file)) { }

void TKeywordsDlg::SetupWindow()
{
    std::string bytes;
    ReadFileBytes(file_, bytes);
    head_ = HeadOfFile(bytes);
    changed_ = false;
    Edit(KeywordsControl::Keywords).SetText(MetaContent(head_, "keywords"));
    Edit(KeywordsControl::Description).SetText(MetaContent(head_, "description"));
}

void TKeywordsDlg::CmOk()
{
    const std::string keywords = Edit(KeywordsControl::Keywords).GetText();
    const std::string description = Edit(KeywordsControl::Description).GetText();
    // Compares with the same decoded contents that filled the edits. If nothing was edited, the
    // file is not rewritten and changed_ stays false.
    if (keywords == MetaContent(head_, "keywords") && description == MetaContent(head_, "description")) {
        EndDialog(IDOK);
        return;
    }
    std::string head = WithMetaContent(head_, "keywords", keywords);
    // Starts from the result of the first call, so both changes reach the file in one write.
    head = WithMetaContent(head, "description", description);
    std::string error;
    // On failure the dialog stays open with the entered text, so the user can try again or cancel.
    if (!WriteFileAtomic(file_, std::string(HeadStart) + head + std::string(HeadEnd), &error)) {
        MessageBox("The keywords could not be stored.\n" + error, GetCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    changed_ = true;
    EndDialog(IDOK);
}

namespace {

class TDialogDataWizard : public TDataWizard {
public:
    bool RunWizard(TResumeData& data) override { return TResumeWizardDlg(nullptr, data).Execute() == IDOK; }
    // Returns 1 only when new contents were written; Cancel and an OK without changes both give 0.
    int InsertKeywordsDialog(const std::string& file) override
    {
        TKeywordsDlg dialog(nullptr, file);
        return dialog.Execute() == IDOK && dialog.Changed() ? 1 : 0;
    }
};

} // namespace

void InstallDataWizard()
{
    // Static, so the pointer handed over stays valid after this function returns.
    static TDialogDataWizard wizard;
    SetDataWizard(&wizard);
}
