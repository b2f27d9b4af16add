// A document kept in a file: the page a view shows. It holds its path (empty for a document
// never saved), its title, whether it has unsaved changes, and the place of the document template
// it was opened through in the document manager's list (0: HTML pages). The views read and write
// the file themselves; the document only names it.
#pragma once

#include <string>

class TFileDocument {
public:
    TFileDocument() = default;
    explicit TFileDocument(std::string path) { SetDocPath(std::move(path)); }

    const std::string& GetDocPath() const { return path_; }
    // A new path; the title becomes the path's file name (a document without a path keeps its title).
    void SetDocPath(std::string path);
    // The file name of the path, or what the document manager called a new document.
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty = true) { dirty_ = dirty; }

    int GetTemplateIndex() const { return template_index_; }
    void SetTemplateIndex(int index) { template_index_ = index; }

private:
    std::string path_;
    std::string title_;
    bool dirty_ = false;
    int template_index_ = 0;
};
