// Find and replace inside a text block, and the word walks of the spelling check and the
// thesaurus. The containers walk their children with the same operations; the view drives them.
#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/charset.h"
#include "text/storage_object_text.h"
#include "text/word_chars.h"

uint8_t FindMatchFlag = 0;

namespace {

bool MatchesAt(std::string_view text, size_t at, std::string_view what, bool matchCase)
{
    if (at + what.size() > text.size())
        return false;
    for (size_t i = 0; i < what.size(); ++i) {
        const auto a = static_cast<uint8_t>(text[at + i]);
        const auto b = static_cast<uint8_t>(what[i]);
        if (a != b && (matchCase || Cp1252Lower(a) != Cp1252Lower(b)))
            return false;
    }
    return true;
}

// A match: where it starts (a whole-word match on its leading blank) and the range it selects.
struct Match {
    int at;
    int start;
    int end;
};

// The first match from position from. A whole-word pattern comes with a blank before and after
// the word; those blanks are not selected, the trailing blank of the text may close the word, and
// a word at the very start of the text matches without the blank before it.
std::optional<Match> Search(std::string_view text, std::string_view what, int from, unsigned flags)
{
    const bool matchCase = (flags & FindFlag::MatchCase) != 0;
    if (!(flags & FindFlag::WholeWord)) {
        // The trailing blank is no part of the visible text and is never selected.
        text.remove_suffix(1);
        for (size_t at = size_t(from); at + what.size() <= text.size(); ++at) {
            if (MatchesAt(text, at, what, matchCase))
                return Match{int(at), int(at), int(at + what.size())};
        }
        return std::nullopt;
    }
    const int lead = what.front() == ' ' ? 1 : 0;
    const int trail = what.size() > 1 && what.back() == ' ' ? 1 : 0;
    if (from == 0 && lead && MatchesAt(text, 0, what.substr(1), matchCase))
        return Match{0, 0, int(what.size()) - 1 - trail};
    for (size_t at = size_t(from); at + what.size() <= text.size(); ++at) {
        if (MatchesAt(text, at, what, matchCase))
            return Match{int(at), int(at) + lead, int(at + what.size()) - trail};
    }
    return std::nullopt;
}

// A pattern that can select nothing: empty, or only the blanks around a whole word.
bool FindsNothing(const std::string& what, unsigned flags)
{
    return (flags & FindFlag::WholeWord) ? what.find_first_not_of(' ') == std::string::npos : what.empty();
}

} // namespace

bool TStorageObjectText::Find(const std::string& what, unsigned flags)
{
    if (FindsNothing(what, flags)) {
        resume_index_ = 0;
        return false;
    }
    // Becoming the current element clears the selection and moves the caret; the search goes on
    // from where this text left it.
    const int start = sel_start_, end = sel_end_, caret = caret_, resume = resume_index_;
    Select();
    sel_start_ = start;
    sel_end_ = end;
    caret_ = caret;
    const int last = int(GetString().size()) - 1;
    resume_index_ = std::clamp(resume, 0, last);

    UnmarkRange(0, last);
    caret_ = sel_start_ = sel_end_ = resume_index_;
    RepaintLines();
    const std::optional<Match> match = Search(GetString(), what, resume_index_, flags);
    if (!match) {
        resume_index_ = 0;
        return false;
    }
    FindMatchFlag = 1;
    sel_start_ = match->start;
    sel_end_ = match->end;
    caret_ = sel_end_;
    MarkRange(sel_start_, sel_end_);
    RepaintLines();
    SetCaretPos(caret_, true);
    // The next search starts inside this match, so it finds an overlapping one too.
    resume_index_ = match->at + 1;
    return true;
}

bool TStorageObjectText::GetNextWord(std::string& buffer)
{
    const int last = int(GetString().size()) - 1;
    if (caret_ > last)
        return false;
    UnmarkRange(sel_start_, sel_end_);
    int i = std::clamp(word_scan_index_, 0, last);
    while (i < last && !IsWordLetter(GetString()[size_t(i)]))
        ++i;
    if (i >= last) {
        RepaintLines();
        caret_ = sel_start_ = sel_end_ = 0;
        return false;
    }
    caret_ = resume_index_ = sel_start_ = i;
    // A contraction or a possessive keeps its apostrophe.
    while (i < last && (IsWordLetter(GetString()[size_t(i)]) || IsApostrophe(GetString()[size_t(i)])))
        ++i;
    word_scan_index_ = sel_end_ = i;
    buffer.assign(GetString(), size_t(sel_start_), size_t(sel_end_ - sel_start_));
    MarkRange(sel_start_, sel_end_);
    RepaintLines();
    SetCaretPos(caret_, true);
    return true;
}

void TStorageObjectText::ResetWordScan(int)
{
    UnmarkRange(0, int(GetString().size()) - 1);
    RepaintLines();
    word_scan_index_ = 0;
}

void TStorageObjectText::EndWordScan()
{
    KeepInRange();
    UnmarkRange(sel_start_, sel_end_);
    RepaintLines();
    PlaceCaret();
}

void TStorageObjectText::ReplaceScannedWord(const std::string& with)
{
    KeepInRange();
    if (sel_start_ == sel_end_)
        return;
    UnmarkRange(sel_start_, sel_end_);
    PutOverSelection(with);
    word_scan_index_ = caret_;
    MarkRange(sel_start_, sel_end_);
    RepaintLines();
}

void TStorageObjectText::PutOverSelection(const std::string& with)
{
    KeepInRange();
    OrderRange(sel_start_, sel_end_);
    // The replacement takes the style, size and link of the first replaced character, but never
    // its embedded element, which goes with the selection.
    TCharData record = GetCharData()[size_t(sel_start_)];
    record.element = nullptr;
    record.styleFlags &= ~CharStyle::Selected;
    // Put in behind the selection before the selection goes, so that a link which only the
    // selection held lives on in the replacement.
    InsertChars(sel_end_, with, record);
    DeleteSelection();
    caret_ = sel_end_ = sel_start_ + int(with.size());
}

bool TStorageObjectText::Replace(const std::string& what, const std::string& with, unsigned flags)
{
    if (FindsNothing(what, flags))
        return false;
    UnmarkRange(0, int(GetString().size()) - 1);
    resume_index_ = sel_start_;
    if (sel_start_ == sel_end_) {
        resume_index_ = 0;
        if (!Find(what, flags))
            return false;
        caret_ = sel_start_;
    }
    PutOverSelection(with);
    word_scan_index_ = caret_;
    MarkRange(sel_start_, sel_end_);
    resume_index_ = caret_;
    return Find(what, flags);
}

bool TStorageObjectText::ReplaceAll(const std::string& what, const std::string& with, unsigned flags)
{
    if (FindsNothing(what, flags))
        return false;
    // Each search starts after the previous replacement, so this ends also when the replacement
    // holds the pattern.
    caret_ = sel_start_ = sel_end_ = 0;
    while (Replace(what, with, flags)) {
    }
    return true;
}

bool TStorageObjectText::TakeSelectedWord(std::string& out)
{
    const int last = int(GetString().size()) - 1;
    int start = sel_start_;
    while (start < last && !IsWordLetterOrDigit(GetString()[size_t(start)]))
        ++start;
    if (start >= last || !IsWordLetter(GetString()[size_t(start)]))
        return false;
    int end = start;
    while (end < last && IsWordCharAt(GetString(), size_t(end)))
        ++end;
    const int line = LineOfPosition(start);
    while (end - 1 > start && LineOfPosition(end - 1) != line)
        --end;
    out.assign(GetString(), size_t(start), size_t(end - start));
    word_start_ = start;
    word_end_ = end;
    return true;
}

bool TStorageObjectText::GetSelectedWord(std::string& out, bool selectIfNone)
{
    out.clear();
    KeepInRange();
    OrderRange(sel_start_, sel_end_);
    word_start_ = word_end_ = 0;
    if (sel_start_ != sel_end_)
        return TakeSelectedWord(out);
    if (!selectIfNone)
        return false;
    SelectWordAtCaret();
    if (sel_start_ == sel_end_)
        return false;
    MarkRange(sel_start_, sel_end_);
    RepaintLines();
    caret_ = sel_end_;
    SetCaretPos(caret_, true);
    return TakeSelectedWord(out);
}

void TStorageObjectText::ReplaceWord(const std::string& replacement)
{
    const int last = int(GetString().size()) - 1;
    const int start = std::clamp(word_start_, 0, last);
    const int end = std::clamp(word_end_, 0, last);
    if (start >= end || replacement.empty())
        return;
    KeepInRange();
    UnmarkRange(sel_start_, sel_end_);
    sel_start_ = start;
    sel_end_ = end;
    PutOverSelection(replacement);
    // The word range follows the replacement, so a second replacement takes its place whole.
    word_start_ = sel_start_;
    word_end_ = sel_end_;
    Relayout();
    MarkRange(sel_start_, sel_end_);
    SetCaretPos(caret_, true);
}
