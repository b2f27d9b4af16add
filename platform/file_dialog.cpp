// The common file dialogs, shown through the backend.
#include "platform/file_dialog.h"

#include "platform/backend.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace {

// A chosen name gets the default extension the way the Windows dialog adds it.
int Finish(int result, TOpenSaveDialog::TData& data)
{
    // The data is the caller's own structure, so the extended name reaches the caller. Any other
    // result leaves it alone.
    if (result == IDOK)
        data.FileName = TOpenSaveDialog::AddDefaultExtension(data.FileName, data.DefExt);
    return result;
}

} // namespace

std::vector<std::pair<std::string, std::string>> TOpenSaveDialog::SplitFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // A "|" at the very end adds no empty part, since start then equals the size.
    while (start < filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos)
            bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Parts 0 and 1 form the first pair, 2 and 3 the next. A description left without patterns is
    // dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

std::string TOpenSaveDialog::AddDefaultExtension(const std::string& path, const std::string& ext)
{
    // With "html", "page" becomes "page.html", while a name that has an extension keeps it. The
    // dot is added here, so ext comes without one.
    if (path.empty() || ext.empty() || !PathExt(path).empty())
        return path;
    return path + "." + ext;
}

int TFileSaveDialog::Execute()
{
    return Finish(Backend().FileSaveDialog(*this), GetData());
}

int TFileOpenDialog::Execute()
{
    return Finish(Backend().FileOpenDialog(*this), GetData());
}
