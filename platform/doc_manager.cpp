// The document manager: templates, open documents, the current one and the untitled counter.
#include "platform/doc_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/message_box.h"
#include "platform/path.h"

namespace {

// Keeps the open documents as a list of document and page window pairs, oldest first. A path is
// matched against the templates' wildcard patterns, and the index found tells CreateDoc which
// template to use. CreateDoc registers the document before the derived class makes its window, and
// CloseDoc takes the pair out again. Both keep current_ in step and notify the derived class
// through virtual hooks.
bool SameCharNoCase(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // Iterative match with one remembered star: linear in practice, never recursive.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameCharNoCase(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. With "*.tpl" and "a.tpl.tpl" the first ".tpl" uses up the pattern too early, so
            // the retries go on until the second one ends the name.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool TDocTemplate::Matches(std::string_view path) const
{
    const std::string name = PathFileName(path);
    // In "*.tpl;template.htm" the pieces start at 0 and 6; the last end is clamped to 18, so start
    // becomes 19 and the loop stops. Empty pieces are skipped.
    for (size_t start = 0; start <= filter.size();) {
        size_t end = std::min(filter.find(';', start), filter.size());
        std::string_view pattern = std::string_view(filter).substr(start, end - start);
        if (!pattern.empty() && WildcardMatch(pattern, name))
            return true;
        start = end + 1;
    }
    return false;
}

TDocManager::TDocManager(std::vector<TDocTemplate> templates) : templates_(std::move(templates))
{
}

TDocManager::~TDocManager()
{
    // Newest first, each window before its document.
    while (!entries_.empty())
        entries_.pop_back();
}

int TDocManager::MatchTemplate(std::string_view path) const
{
    for (size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i].Matches(path))
            return int(i);
    return -1;
}

void TDocManager::ClearDocPath(TFileDocument& document)
{
    document.SetDocPath({});
    // SetDocPath leaves the title alone when the path is empty, so it is set here. The counter
    // rises first: from 0 the title is "Document1".
    document.SetTitle("Document" + std::to_string(++untitled_index_));
}

TFileDocument* TDocManager::CreateDoc(int template_index, std::string path, unsigned flags)
{
    if (template_index < 0 || template_index >= int(templates_.size()))
        return nullptr;
    const unsigned template_flags = templates_[size_t(template_index)].flags;
    if (!(flags & dtNewDoc)) {
        if ((template_flags & dtFileMustExist) && !FileExists(path)) {
            MessageBox("The file \"" + path + "\" does not exist.", "Warning", MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        path = MakeAbsolute(path);
    }
    auto document = std::make_unique<TFileDocument>();
    document->SetTemplateIndex(template_index);
    if (flags & dtNewDoc)
        ClearDocPath(*document);
    else
        document->SetDocPath(path);
    // Taken before the move. The document lives on the heap, so this pointer stays good when
    // entries_ grows.
    TFileDocument* made = document.get();
    // Registered with a null window first, so lookups already find the document while
    // MakePageWindow runs.
    entries_.push_back({ std::move(document), nullptr });
    entries_.back().window = MakePageWindow(*made);
    // The window cleared the path of a page that must be saved under a new name: it is untitled.
    if (!(flags & dtNewDoc) && made->GetDocPath().empty())
        ClearDocPath(*made);
    current_ = made;
    DocumentOpened(*made);
    return made;
}

bool TDocManager::CloseDoc(TFileDocument& document, bool ask)
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const TEntry& entry) { return entry.document.get() == &document; });
    if (it == entries_.end())
        return false;
    if (ask && it->window && !it->window->CanClose())
        return false;
    // The hook runs while the document and its window are still listed. An override must not open
    // or close documents, because the iterator is used again below.
    DocumentClosing(document);
    // Moved out before erasing, so lookups no longer find the document while its window is
    // destroyed. The document itself dies on return, and the caller's reference with it.
    TEntry closing = std::move(*it);
    entries_.erase(it);
    // The most recently opened document left takes over, not the one last active, and
    // DocumentActivated is not called.
    if (current_ == &document)
        current_ = entries_.empty() ? nullptr : entries_.back().document.get();
    closing.window.reset();
    return true;
}

bool TDocManager::CanCloseAll()
{
    for (TEntry& entry : entries_)
        if (entry.window && !entry.window->CanClose())
            return false;
    return true;
}

void TDocManager::SetCurrentDoc(TFileDocument* document)
{
    if (!document || !GetPageWindow(*document))
        return;
    current_ = document;
    DocumentActivated(*document);
}

TFileDocument* TDocManager::FindDocument(std::string_view path) const
{
    if (path.empty())
        return nullptr;
    for (const TEntry& entry : entries_)
        if (!entry.document->GetDocPath().empty() && SameFile(entry.document->GetDocPath(), path))
            return entry.document.get();
    return nullptr;
}

std::vector<TFileDocument*> TDocManager::GetDocuments() const
{
    std::vector<TFileDocument*> documents;
    for (const TEntry& entry : entries_)
        documents.push_back(entry.document.get());
    return documents;
}

TWindow* TDocManager::GetPageWindow(const TFileDocument& document) const
{
    // Null means either an unlisted document or one whose window is not made yet.
    for (const TEntry& entry : entries_)
        if (entry.document.get() == &document)
            return entry.window.get();
    return nullptr;
}
