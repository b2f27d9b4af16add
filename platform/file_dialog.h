// The common file dialogs. The dialog is shown by the installed backend (platform/backend.h): the wx
// backend runs it modally, the headless backend records it and answers what the test scripted.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TWindow;

// Dialog flags.
inline constexpr unsigned OFN_READONLY = 0x00000001;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x00000008;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr unsigned OFN_CREATEPROMPT = 0x00002000;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;
inline constexpr unsigned OFN_LONGNAMES = 0x00200000;

class TOpenSaveDialog {
public:
    // What the dialog is given, and what it leaves.
    struct TData {
        unsigned Flags = 0;
        // Descriptions and their patterns, all separated by "|": "HTML files (*.htm)|*.html;*.htm".
        std::string Filter;
        // The name proposed on the way in (no folder); the chosen path on the way out.
        std::string FileName;
        // The folder the dialog starts in; empty for the working folder.
        std::string InitialDir;
        // Appended (after a ".") to a chosen name without an extension; empty for none.
        std::string DefExt;
        // The filter chosen, counting from 1 (0: the first).
        int FilterIndex = 0;
    };

    // The filter's pairs of description and patterns ("*.html;*.htm"), in order.
    static std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter);
    // path with ".ext" added when its name has no extension and ext is not empty.
    static std::string AddDefaultExtension(const std::string& path, const std::string& ext);

    TWindow* GetParent() const { return parent_; }
    TData& GetData() const { return data_; }
    const std::string& GetTitle() const { return title_; }

protected:
    // A dialog over a parent window (which may be null), with its title.
    TOpenSaveDialog(TWindow* parent, TData& data, std::string title)
        : parent_(parent), data_(data), title_(std::move(title)) { }

private:
    TWindow* parent_;
    TData& data_;
    std::string title_;
};

// The file-open dialog over a parent window (which may be null), with its title.
class TFileOpenDialog : public TOpenSaveDialog {
public:
    TFileOpenDialog(TWindow* parent, TData& data, std::string title = {})
        : TOpenSaveDialog(parent, data, std::move(title)) { }

    // IDOK with the chosen path in the data's FileName; IDCANCEL with the data untouched.
    int Execute();
};

// The file-save dialog over a parent window (which may be null), with its title.
class TFileSaveDialog : public TOpenSaveDialog {
public:
    TFileSaveDialog(TWindow* parent, TData& data, std::string title = {})
        : TOpenSaveDialog(parent, data, std::move(title)) { }

    // IDOK with the chosen path in the data's FileName; IDCANCEL with the data untouched.
    int Execute();
};
