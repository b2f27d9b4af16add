#include "model/url.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "model/page_out.h"
#include "platform/charset.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace {

constexpr auto npos = std::string_view::npos;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsMailOrNews(std::string_view scheme)
{
    return scheme == "mailto" || scheme == "news";
}

// A scheme name as URLs have it: a letter, then letters, digits, "+", "-" or ".". Keeps
// "page.cgi?go=http://..." a local link.
bool IsSchemeName(std::string_view name)
{
    if (name.empty() || !IsAsciiLetter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

// The index of the colon (or "|") of a drive prefix of an old page at the start of a path: "C:",
// "C|/web"; with one leading "/" as file URLs have it ("/C|/web") when after_slash. npos otherwise.
size_t DriveMark(std::string_view path, bool after_slash)
{
    size_t i = after_slash && !path.empty() && path[0] == '/' ? 1 : 0;
    if (path.size() < i + 2 || !IsAsciiLetter(path[i]) || (path[i + 1] != ':' && path[i + 1] != '|'))
        return npos;
    if (path.size() > i + 2 && path[i + 2] != '/')
        return npos;
    return i + 1;
}

// The host in lower case; a user name in front of "@" keeps its case.
std::string LowerHost(std::string_view authority)
{
    size_t at = authority.rfind('@');
    size_t start = at == npos ? 0 : at + 1;
    return std::string(authority.substr(0, start)) + ToLowerAscii(authority.substr(start));
}

// The folder of page_path, which names the page's folder (ending with "/") or its file, when it is
// absolute; null otherwise. The links of a page are written one after the other against the same
// path: the folder is taken apart again only when the path changes.
const TPathBase* PageBase(std::string_view page_path)
{
    struct TLastPage {
        std::string path;
        std::unique_ptr<TPathBase> base; // null for the empty path, as for any relative one
    };
    static thread_local TLastPage last;
    if (page_path != last.path) {
        last.path = page_path;
        const std::string folder =
            !page_path.empty() && page_path.back() == '/' ? std::string(page_path) : PathFolder(page_path);
        last.base = IsAbsolutePath(folder) ? std::make_unique<TPathBase>(folder) : nullptr;
    }
    return last.base.get();
}

// The absolute path of a local link, a relative one taken from the folder of the page's file;
// empty when a relative link has no page folder to start from.
std::string ResolveLocal(std::string_view file, std::string_view doc_path)
{
    if (IsAbsolutePath(file))
        return NormalizePath(file);
    std::string folder = PathFolder(doc_path);
    return IsAbsolutePath(folder) ? MakeAbsolute(file, folder) : std::string();
}

// True when targets ("#a#b...") holds target ("#a") as a whole entry; names ignore case.
bool HoldsTarget(std::string_view targets, std::string_view target)
{
    for (size_t at = 0; at + target.size() <= targets.size(); ++at) {
        size_t end = at + target.size();
        if (EqualsNoCase(targets.substr(at, target.size()), target) && (end == targets.size() || targets[end] == '#'))
            return true;
    }
    return false;
}

int AskToUpdate(TLinkCheckView& view, std::string_view kind, std::string_view link)
{
    view.SwapLinkWarningFlag(true);
    std::string text = "Invalid Link Found.\n";
    text += kind;
    text += link;
    text += "\n\nUpdate link?";
    return MessageBox(text, "Link Warning", MB_YESNOCANCEL | MB_ICONQUESTION);
}

} // namespace

TURL::TURL(std::string_view path)
    : path_(path)
{
}

TURL::TURL(const TURL& other)
    : path_(other.path_)
    , remote_(other.remote_ ? std::make_unique<TRemote>(*other.remote_) : nullptr)
{
}

TURL& TURL::operator=(const TURL& other)
{
    if (this != &other) {
        path_ = other.path_;
        remote_ = other.remote_ ? std::make_unique<TRemote>(*other.remote_) : nullptr;
    }
    return *this;
}

void TURL::SetAbsolute(int32_t flag)
{
    if (flag || remote_)
        Remote().absolute = flag;
}

TURL::TRemote& TURL::Remote()
{
    if (!remote_)
        remote_ = std::make_unique<TRemote>();
    return *remote_;
}

bool TURL::Parse(std::string_view text)
{
    // The parts are read anew; the absolute flag is kept.
    if (remote_)
        *remote_ = TRemote{ {}, {}, {}, remote_->absolute };
    path_.clear();
    std::string rest(text);
    std::replace(rest.begin(), rest.end(), '\\', '/');

    bool has_scheme = ParseScheme(rest);
    if (has_scheme) {
        Remote().absolute = 1;
        if (GetScheme() == "mailto")
            return SetMailAddress(rest);
        if (GetScheme() == "news")
            return SetNewsGroup(rest);
    }
    // The slash between host and path belongs to neither. Without a host (file:///home/...)
    // the slash is the start of the path and stays.
    if (has_scheme && ParseHost(rest)) {
        ParsePort(rest);
        if (!rest.empty() && rest[0] == '/')
            rest.erase(0, 1);
    }
    size_t drive = DriveMark(rest, has_scheme && GetHost().empty());
    if (drive != npos)
        rest[drive] = ':';
    // A local folder is held without its trailing slash; a remote URL keeps its own form.
    if (!has_scheme && rest.size() > 1 && rest.back() == '/')
        rest.pop_back();
    path_ = std::move(rest);
    return true;
}

bool TURL::ParseScheme(std::string& text)
{
    using namespace std::string_view_literals;
    size_t sep = text.find("://"sv);
    if (sep != npos && IsSchemeName(std::string_view(text).substr(0, sep))) {
        Remote().scheme = ToLowerAscii(std::string_view(text).substr(0, sep));
        text.erase(0, sep + 3);
        return true;
    }
    for (std::string_view scheme : { "mailto"sv, "news"sv }) {
        if (text.size() > scheme.size() && text[scheme.size()] == ':' && StartsWithNoCase(text, scheme)) {
            Remote().scheme = scheme;
            text.erase(0, scheme.size() + 1);
            return true;
        }
    }
    return false;
}

bool TURL::ParseHost(std::string& text)
{
    if (text.find('/') == npos || std::count(text.begin(), text.end(), '.') < 2)
        return false;
    size_t end = text.find_first_of("/:");
    if (end == 0)
        return false;
    Remote().host = text.substr(0, end);
    text.erase(0, end);
    return true;
}

bool TURL::ParsePort(std::string& text)
{
    if (text.empty() || text[0] != ':')
        return false;
    size_t slash = text.find('/');
    Remote().port = text.substr(1, slash == npos ? npos : slash - 1);
    text.erase(0, slash == npos ? npos : slash + 1);
    return true;
}

bool TURL::SetPath(std::string_view path)
{
    path_ = path;
    return !path_.empty();
}

bool TURL::SetMailAddress(std::string_view address)
{
    Remote().host = address;
    return !address.empty();
}

bool TURL::SetNewsGroup(std::string_view group)
{
    Remote().host = group;
    return !group.empty();
}

void TURL::Format(std::string& out, std::string_view page_path) const
{
    out.clear();
    const std::string& scheme = GetScheme();
    const std::string& host = GetHost();
    bool mail_or_news = IsMailOrNews(scheme);
    if (!scheme.empty()) {
        out += scheme;
        out += mail_or_news ? ":" : "://";
    }
    if (mail_or_news) {
        out += host;
        return;
    }
    if (!host.empty()) {
        out += LowerHost(host);
        if (!GetPort().empty()) {
            out += ':';
            out += GetPort();
        }
        out += '/';
    }
    if (path_.empty() || path_[0] == '#') {
        out += path_;
        return;
    }

    // The path is put together at the end of out.
    const size_t start = out.size();
    out += path_;
    // Most paths hold no backslash: the search for one is quicker than the replace's walk.
    if (path_.find('\\') != npos)
        std::replace(out.begin() + ptrdiff_t(start), out.end(), '\\', '/');
    bool local = scheme.empty() && host.empty();
    if (local && !GetAbsolute() && IsAbsolutePath(std::string_view(out).substr(start))) {
        const TPathBase* folder = PageBase(page_path);
        if (folder && folder->SharesFolder(std::string_view(out).substr(start))) {
            std::string relative = folder->Relative(std::string_view(out).substr(start));
            out.replace(start, npos, relative.empty() ? "./" : relative); // "./": the page's own folder
        }
    }
    if (host.empty()) {
        size_t drive = DriveMark(std::string_view(out).substr(start), !scheme.empty());
        if (drive != npos) {
            out[start + drive] = '|';
        } else if (!scheme.empty() && out[start] != '/') {
            // A host that was not taken apart leads the path.
            size_t end = std::min(out.find_first_of("/?#", start), out.size());
            out.replace(start, end - start, LowerHost(std::string_view(out).substr(start, end - start)));
        }
    }
    // A remote folder named without its slash gets one; queries and fragments are left alone.
    if (scheme == "http" && out.size() > start && out.find_first_of(".?#", start) == npos && out.back() != '/')
        out += '/';
}

int TURL::Write(TPageOut& out, std::string_view page_path, int column) const
{
    std::string text;
    Format(text, page_path);
    // The link stands inside a quoted attribute: a quote of its own must not end the value, nor a
    // closing angle bracket the tag (the reader ends a tag there, also inside quotes).
    const std::string_view chars = text;
    size_t plain = 0; // the first character not handed on yet
    for (size_t at = 0; at < chars.size(); ++at) {
        if (chars[at] != '"' && chars[at] != '>')
            continue;
        const std::string_view escaped = chars[at] == '"' ? "&quot;" : "&gt;";
        out += chars.substr(plain, at - plain);
        out += escaped;
        column += int(at - plain + escaped.size());
        plain = at + 1;
    }
    out += chars.substr(plain);
    return column + int(chars.size() - plain);
}

int TURL::Write(std::ostream& os, std::string_view page_path, int column) const
{
    TPageOut out(os);
    return Write(out, page_path, column);
}

int TURL::CheckTargetLink(TLinkCheckView& view, std::string_view target, std::string_view targets) const
{
    if (HoldsTarget(targets, target))
        return IDNO;
    return AskToUpdate(view, "Anchor: ", target);
}

int TURL::CheckLink(TLinkCheckView& view, std::string_view targets) const
{
    // A remote link is never checked, also when its path is only a fragment.
    if (!GetScheme().empty() || !GetHost().empty() || !GetPort().empty())
        return IDNO;
    if (!path_.empty() && path_[0] == '#')
        return CheckTargetLink(view, path_, targets);

    std::string doc = view.GetDocPath();
    if (!IsAbsolutePath(doc))
        doc.clear();
    size_t hash = path_.rfind('#');
    std::string_view file = std::string_view(path_).substr(0, hash);
    std::string resolved = ResolveLocal(file, doc);
    if (hash != npos && !doc.empty() && !resolved.empty() && SamePath(resolved, doc))
        return CheckTargetLink(view, std::string_view(path_).substr(hash), targets);
    if (!resolved.empty() && FileExists(resolved))
        return IDNO;
    return AskToUpdate(view, "File: ", file);
}
