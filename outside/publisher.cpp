// Publishing over GIO's file API.
#include "outside/publisher.h"

#include <gio/gio.h>

#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/profile.h"

namespace {

constexpr const char* Caption = "Web Publishing";
constexpr const char* Section = "General";

std::string publish_folder;
TPublishAccountEditor* account_editor = nullptr;

TPublishAccount ReadAccount()
{
    std::string file = PublishAccountPath();
    return { ProfileGetString(file, Section, "Target", {}, 1024),
             ProfileGetString(file, Section, "Site Name", {}, 260) };
}

// Target goes first, and when it cannot be written the && skips Site Name. The folder is made
// beforehand because the account file lives in it.
bool WriteAccount(const TPublishAccount& account)
{
    std::string file = PublishAccountPath();
    MakeFolders(publish_folder);
    return ProfileWriteString(file, Section, "Target", account.target)
        && ProfileWriteString(file, Section, "Site Name", account.site_name);
}

// False covers a missing dialog, a cancelled one and an account that could not be stored; in the
// last case account may already hold the edits.
bool EditStoredAccount(TPublishAccount& account)
{
    if (!account_editor || !account_editor->EditAccount(account))
        return false;
    if (!WriteAccount(account)) {
        MessageBox("The publishing account could not be stored in " + PublishAccountPath() + ".", Caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Copies one local file to dest through a temporary name beside it; the error text on failure.
bool CopyOne(const std::string& from, GFile* dest, std::string& error)
{
    GError* gerror = nullptr;
    GFile* parent = g_file_get_parent(dest);
    if (parent) {
        // An existing folder is reported as an error too, and is the usual case after a first
        // publication, so it is let through.
        if (!g_file_make_directory_with_parents(parent, nullptr, &gerror)
            && !g_error_matches(gerror, G_IO_ERROR, G_IO_ERROR_EXISTS)) {
            error = gerror->message;
            g_error_free(gerror);
            g_object_unref(parent);
            return false;
        }
        // GLib wants the error pointer null before it is passed on again, and the "exists" error
        // let through above would still be in it.
        g_clear_error(&gerror);
    }
    char* base = g_file_get_basename(dest);
    // index.html is first written as .index.html.part. Being in the same folder, it can be renamed
    // into place rather than copied a second time.
    std::string part_name = std::string(".") + base + ".part";
    g_free(base);
    GFile* part = parent ? g_file_get_child(parent, part_name.c_str()) : nullptr;
    GFile* source = g_file_new_for_path(from.c_str());
    // The move runs only once the copy has succeeded, so dest keeps its old content until the new
    // one is complete. Overwriting in the copy replaces a part file left by an interrupted run.
    bool ok = part
        && g_file_copy(source, part, GFileCopyFlags(G_FILE_COPY_OVERWRITE | G_FILE_COPY_NOFOLLOW_SYMLINKS),
                       nullptr, nullptr, nullptr, &gerror)
        && g_file_move(part, dest, G_FILE_COPY_OVERWRITE, nullptr, nullptr, nullptr, &gerror);
    if (!ok) {
        // gerror is still null when dest has no parent, since then part is null and neither GIO
        // call ran.
        error = gerror ? gerror->message : "no folder to write to";
        if (part)
            g_file_delete(part, nullptr, nullptr);
    }
    g_clear_error(&gerror);
    g_object_unref(source);
    if (part)
        g_object_unref(part);
    if (parent)
        g_object_unref(parent);
    return ok;
}

} // namespace

void SetPublishAccountEditor(TPublishAccountEditor* editor)
{
    account_editor = editor;
}

void UX_SetPublishPath(const std::string& folder)
{
    publish_folder = WithTrailingSlash(folder);
}

std::string PublishAccountPath()
{
    return publish_folder + AccountFileName;
}

int UX_Publish(int mode, const std::string& page, const std::vector<std::string>& files)
{
    TPublishAccount account = ReadAccount();
    // An update with a stored target goes straight on; otherwise a cancelled dialog or an account
    // that was not stored ends here with nothing copied.
    if ((mode != 0 || account.target.empty()) && !EditStoredAccount(account))
        return 0;
    // The dialog can be accepted with the target left blank.
    if (account.target.empty())
        return 0;

    std::string page_folder = PathFolder(page);
    std::vector<std::string> all = { page };
    // A page that links to itself is already first in the list and is not copied again.
    for (const std::string& file : files)
        if (!SamePath(file, page))
            all.push_back(file);

    GFile* root = g_file_new_for_commandline_arg(account.target.c_str());
    std::string failures;
    int published = 0;
    for (const std::string& file : all) {
        // Only what lies beside the page or below its folder has a place on the site; nothing is
        // ever written above the target.
        if (!IsInFolder(file, page_folder)) {
            failures += file + ": not in the page's folder\n";
            continue;
        }
        // With the page in /w/site/, the file /w/site/img/a.png becomes img/a.png below the
        // target.
        std::string relative = RelativePath(file, page_folder);
        GFile* dest = g_file_resolve_relative_path(root, relative.c_str());
        std::string error;
        if (CopyOne(file, dest, error))
            ++published;
        else
            failures += file + ": " + error + "\n";
        g_object_unref(dest);
    }
    g_object_unref(root);

    // One failure makes the whole answer 0 and leaves "Published" unwritten, though the files that
    // did copy stay at the target.
    if (!failures.empty()) {
        MessageBox("These files were not published to " + account.target + ":\n\n" + failures, Caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ProfileWriteInt(PublishAccountPath(), Section, "Published", 1);
    MessageBox(std::to_string(published) + (published == 1 ? " file was" : " files were") + " published to "
                   + account.target + ".",
               Caption, MB_OK | MB_ICONINFORMATION);
    return 1;
}

int UX_ChangeAccountInformation()
{
    TPublishAccount account = ReadAccount();
    return EditStoredAccount(account) ? 1 : 0;
}

int UX_CloseAccount()
{
    if (MessageBox("Close the web publishing account? The site's files stay where they are; the program "
                   "forgets where it publishes.",
                   Caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    // Target goes with the section, so the next UX_Publish finds it empty and opens the dialog
    // even in mode 0.
    return ProfileDeleteSection(PublishAccountPath(), Section) ? 1 : 0;
}
