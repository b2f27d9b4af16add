// The program's document templates and page windows.
#include "app/my_doc_manager.h"

#include "settings/app_data.h"

namespace {

// Supplies the program's file types and builds a page window with an editor view for each
// document. The order of this list is fixed by the DocTemplate constants, which are places in it.
// MakePageWindow creates the window and its view and sizes both through Resize, which refuses
// widths below the two margins.
std::vector<TDocTemplate> ProgramTemplates()
{
    // A page named ".html" opens as an HTML page as well: the desktop names pages both ways.
    return {
        { "HTML files (*.html)", "*.htm;*.html", "HTML", dtAutoDelete | dtUpdateDir },
        { "Template files (*.tpl)", "*.tpl;template.htm", "TPL", dtAutoDelete | dtFileMustExist },
        { "Text files (*.txt)", "*.txt", "TXT", dtAutoDelete | dtUpdateDir },
        { "Form template files (*.frm)", "*.frm", "FRM", dtAutoDelete | dtFileMustExist },
    };
}

// The size a new page window takes: the client's.
TSize PageSize(TWindow& client)
{
    TSize size = client.GetClientRect().Size();
    // Both sides must be positive, so a client of 800 by 0 also gives 640 by 400.
    return size.cx > 0 && size.cy > 0 ? size : TSize(640, 400);
}

} // namespace

zarnMDIChild::zarnMDIChild(TWindow* client, TFileDocument& document, TEditorApp* app)
    : TWindow(client), view_(std::make_unique<zarnWindowView>(document, app, this))
{
    if (AppData.GetInt(AppKey::MaximizeChild))
        Attr.Style |= WS_MAXIMIZE;
}

zarnMDIChild::~zarnMDIChild() = default;

bool zarnMDIChild::AcceptsWidth(int width)
{
    return width >= AppData.GetInt(AppKey::LeftMargin) + AppData.GetInt(AppKey::RightMargin);
}

bool zarnMDIChild::Resize(const TSize& size)
{
    // The test comes before both size changes, so a refusal leaves window and view equal in size.
    if (!AcceptsWidth(size.cx))
        return false;
    SetClientSize(size);
    view_->SetClientSize(size);
    return true;
}

TMyDocManager::TMyDocManager(TWindow& client, TEditorApp& app)
    : TDocManager(ProgramTemplates()), client_(client), app_(app)
{
}

TMyDocManager::~TMyDocManager() = default;

zarnWindowView* TMyDocManager::GetView(const TFileDocument& document) const
{
    // The cast is unchecked and relies on MakePageWindow building nothing but zarnMDIChild; null
    // passes through it.
    auto* child = static_cast<zarnMDIChild*>(GetPageWindow(document));
    return child ? &child->GetView() : nullptr;
}

zarnWindowView* TMyDocManager::GetCurrentView() const
{
    TFileDocument* document = GetCurrentDoc();
    return document ? GetView(*document) : nullptr;
}

int TMyDocManager::TemplateLookup(std::string_view path) const
{
    int index = MatchTemplate(path);
    // "cv.html" matches place 0 and answers 1, while "notes.txt" answers 2. AddFiles uses
    // MatchTemplate instead, to open HTML as ordinary pages.
    return index == DocTemplate::Html ? DocTemplate::Tpl : index;
}

std::unique_ptr<TWindow> TMyDocManager::MakePageWindow(TFileDocument& document)
{
    auto child = std::make_unique<zarnMDIChild>(&client_, document, &app_);
    child->Create();
    child->GetView().Create();
    child->Resize(PageSize(client_));
    child->GetView().Show(true);
    child->Show(true);
    return child;
}
