// One link of a page: a remote URL, a mail or news address, a local file or a target in the page,
// with its parsing, its writing relative to the page being saved and its check by Validate Links.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class TPageOut;

// What a link check needs of the page's view. The editor view implements it; the link, image and
// page-root elements hand it to TURL::CheckLink.
class TLinkCheckView {
public:
    virtual ~TLinkCheckView() = default;
    // The path of the page's file; empty for a page that has none yet. Relative local links are
    // looked up in its folder.
    virtual std::string GetDocPath() const = 0;
    // Stores the link-warning flag and answers its previous value; raised before every question.
    virtual bool SwapLinkWarningFlag(bool value) = 0;
};

// Links to local files are held as absolute POSIX paths once the reader has resolved them; other
// links keep the form in which they were read or typed. Backslashes of old pages are held as "/".
// A drive prefix of an old page ("C:/", written "C|/") cannot be resolved and is kept as it is.
class TURL {
public:
    TURL() = default;
    explicit TURL(std::string_view path);
    TURL(const TURL& other);
    TURL& operator=(const TURL& other);

    // Sets the parts from a link text; false only for an empty mail address or news group.
    // The absolute flag is kept (and raised when the text has a scheme).
    bool Parse(std::string_view text);
    // The link's text as written into a page whose folder (ending with "/") or file is page_path:
    // a local absolute path that shares a folder other than the root with the page becomes
    // relative to the page's folder.
    void Format(std::string& out, std::string_view page_path) const;
    // Writes the formatted text and answers column plus its length.
    int Write(TPageOut& out, std::string_view page_path, int column) const;
    int Write(std::ostream& out, std::string_view page_path, int column) const;

    // The steps of parsing: each removes what it took from text and answers whether it found it.
    bool ParseScheme(std::string& text);
    bool ParseHost(std::string& text);
    bool ParsePort(std::string& text);

    // Each answers whether the text is not empty.
    bool SetPath(std::string_view path);
    bool SetMailAddress(std::string_view address);
    bool SetNewsGroup(std::string_view group);
    void SetAbsolute(int32_t flag);

    const std::string& GetScheme() const { return remote_ ? remote_->scheme : no_part_; }
    const std::string& GetHost() const { return remote_ ? remote_->host : no_part_; }
    const std::string& GetPort() const { return remote_ ? remote_->port : no_part_; }
    const std::string& GetPath() const { return path_; }
    int32_t GetAbsolute() const { return remote_ ? remote_->absolute : 0; }

    // targets is "#" and the name of every target of the page, one after the other. Answers IDNO
    // (7) when the link is sound or not checked, else the button of the "Link Warning" question:
    // IDYES (6) update the link, IDNO (7) leave it, IDCANCEL (2) stop the check.
    int CheckTargetLink(TLinkCheckView& view, std::string_view target, std::string_view targets) const;
    int CheckLink(TLinkCheckView& view, std::string_view targets) const;

private:
    // What a local link or a target does without, made when one of them is set.
    struct TRemote {
        std::string scheme; // lower case
        std::string host;   // the host; the address of a mail link; the group of a news link
        std::string port;   // digits without the colon
        int32_t absolute = 0; // 1: never made relative (it had a scheme, or was given as a remote URL)
    };
    TRemote& Remote();

    static inline const std::string no_part_;
    std::string path_; // local path, remote path, or "#" and a target name; may end in "#fragment"
    std::unique_ptr<TRemote> remote_;
};
