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
        SetResumeIndex(0);
        return false;
    }
    // Becoming the current element clears the selection and moves the caret; the search goes on
    // from where this text left it.
    const TTextMarks kept = Marks();
    const int resume = ResumeIndex();
    Select();
    SetSelection(kept.sel_start, kept.sel_end, kept.caret);
    const int last = int(GetString().size()) - 1;
    const int from = std::clamp(resume, 0, last);
    SetResumeIndex(from);

    UnmarkRange(0, last);
    SetSelection(from, from, from);
    RepaintLines();
    const std::optional<Match> match = Search(GetString(), what, from, flags);
    if (!match) {
        SetResumeIndex(0);
        return false;
    }
    FindMatchFlag = 1;
    SetSelection(match->start, match->end, match->end);
    MarkRange(match->start, match->end);
    RepaintLines();
    SetCaretPos(match->end, true);
    // The next search starts inside this match, so it finds an overlapping one too.
    SetResumeIndex(match->at + 1);
    return true;
}

bool TStorageObjectText::GetNextWord(std::string& buffer)
{
    const int last = int(GetString().size()) - 1;
    if (Marks().caret > last)
        return false;
    UnmarkRange(Marks().sel_start, Marks().sel_end);
    int i = std::clamp(WordScanIndex(), 0, last);
    while (i < last && !IsWordLetter(GetString()[size_t(i)]))
        ++i;
    if (i >= last) {
        RepaintLines();
        SetSelection(0, 0, 0);
        return false;
    }
    const int start = i;
    SetResumeIndex(start);
    // A contraction or a possessive keeps its apostrophe.
    while (i < last && (IsWordLetter(GetString()[size_t(i)]) || IsApostrophe(GetString()[size_t(i)])))
        ++i;
    SetWordScanIndex(i);
    SetSelection(start, i, start);
    buffer.assign(GetString(), size_t(start), size_t(i - start));
    MarkRange(start, i);
    RepaintLines();
    SetCaretPos(start, true);
    return true;
}

void TStorageObjectText::ResetWordScan(int)
{
    UnmarkRange(0, int(GetString().size()) - 1);
    RepaintLines();
    SetWordScanIndex(0);
}

void TStorageObjectText::EndWordScan()
{
    KeepInRange();
    UnmarkRange(Marks().sel_start, Marks().sel_end);
    RepaintLines();
    PlaceCaret();
}

void TStorageObjectText::ReplaceScannedWord(const std::string& with)
{
    KeepInRange();
    if (Marks().sel_start == Marks().sel_end)
        return;
    TTextMarks& marks = EditMarks();
    UnmarkRange(marks.sel_start, marks.sel_end);
    PutOverSelection(with);
    SetWordScanIndex(marks.caret);
    MarkRange(marks.sel_start, marks.sel_end);
    RepaintLines();
}

void TStorageObjectText::PutOverSelection(const std::string& with)
{
    KeepInRange();
    TTextMarks& marks = EditMarks();
    OrderRange(marks.sel_start, marks.sel_end);
    // The replacement takes the style, size and link of the first replaced character, but never
    // its embedded element, which goes with the selection.
    TCharData record = GetCharData()[size_t(marks.sel_start)];
    record.element = nullptr;
    record.styleFlags &= ~CharStyle::Selected;
    // Put in behind the selection before the selection goes, so that a link which only the
    // selection held lives on in the replacement.
    InsertChars(marks.sel_end, with, record);
    DeleteSelection();
    marks.caret = marks.sel_end = marks.sel_start + int(with.size());
}

bool TStorageObjectText::Replace(const std::string& what, const std::string& with, unsigned flags)
{
    if (FindsNothing(what, flags))
        return false;
    UnmarkRange(0, int(GetString().size()) - 1);
    SetResumeIndex(Marks().sel_start);
    if (Marks().sel_start == Marks().sel_end) {
        SetResumeIndex(0);
        if (!Find(what, flags))
            return false;
        SetMark(&TTextMarks::caret, Marks().sel_start);
    }
    PutOverSelection(with);
    TTextMarks& marks = EditMarks();
    SetWordScanIndex(marks.caret);
    MarkRange(marks.sel_start, marks.sel_end);
    SetResumeIndex(marks.caret);
    return Find(what, flags);
}

bool TStorageObjectText::ReplaceAll(const std::string& what, const std::string& with, unsigned flags)
{
    if (FindsNothing(what, flags))
        return false;
    // Each search starts after the previous replacement, so this ends also when the replacement
    // holds the pattern.
    SetSelection(0, 0, 0);
    while (Replace(what, with, flags)) {
    }
    return true;
}

bool TStorageObjectText::TakeSelectedWord(std::string& out)
{
    TTextMarks& marks = EditMarks();
    const int last = int(GetString().size()) - 1;
    int start = marks.sel_start;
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
    marks.word_start = start;
    marks.word_end = end;
    return true;
}

bool TStorageObjectText::GetSelectedWord(std::string& out, bool selectIfNone)
{
    out.clear();
    KeepInRange();
    TTextMarks& marks = EditMarks();
    OrderRange(marks.sel_start, marks.sel_end);
    marks.word_start = marks.word_end = 0;
    if (marks.sel_start != marks.sel_end)
        return TakeSelectedWord(out);
    if (!selectIfNone)
        return false;
    SelectWordAtCaret();
    if (marks.sel_start == marks.sel_end)
        return false;
    MarkRange(marks.sel_start, marks.sel_end);
    RepaintLines();
    marks.caret = marks.sel_end;
    SetCaretPos(marks.caret, true);
    return TakeSelectedWord(out);
}

void TStorageObjectText::ReplaceWord(const std::string& replacement)
{
    TTextMarks& marks = EditMarks();
    const int last = int(GetString().size()) - 1;
    const int start = std::clamp(marks.word_start, 0, last);
    const int end = std::clamp(marks.word_end, 0, last);
    if (start >= end || replacement.empty())
        return;
    KeepInRange();
    UnmarkRange(marks.sel_start, marks.sel_end);
    marks.sel_start = start;
    marks.sel_end = end;
    PutOverSelection(replacement);
    // The word range follows the replacement, so a second replacement takes its place whole.
    marks.word_start = marks.sel_start;
    marks.word_end = marks.sel_end;
    Relayout();
    MarkRange(marks.sel_start, marks.sel_end);
    SetCaretPos(marks.caret, true);
}
