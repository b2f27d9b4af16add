// The GIO launcher and the helpers around it.
#include "outside/launcher.h"

#include <gio/gio.h>

#include "platform/message_box.h"
#include "platform/profile.h"


namespace {

// Turns a GLib error into one of the launcher's answers; null is success. Codes are numbered per
// domain, so the domain has to be compared before the code: the same number means different things
// in the two. An error of another domain becomes LaunchFailed.
int SpawnResult(const GError* error)
{
    if (!error)
        return LaunchStarted;
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        // A program that exists but may not be executed answers as a missing one does.
        case G_SPAWN_ERROR_NOENT:
        case G_SPAWN_ERROR_NOTDIR:
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return LaunchNotFound;
        case G_SPAWN_ERROR_NOMEM:
            return LaunchNoMemory;
        default:
            return LaunchFailed;
        }
    }
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
        case G_IO_ERROR_NOT_SUPPORTED:
            return LaunchNotFound;
        case G_IO_ERROR_BUSY:
        case G_IO_ERROR_TIMED_OUT:
            return LaunchBusy;
        default:
            return LaunchFailed;
        }
    }
    return LaunchFailed;
}

class TGioLauncher : public TLauncher {
public:
    int OpenUri(const std::string& uri) override
    {
        GError* error = nullptr;
        g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
        int result = SpawnResult(error);
        if (error)
            g_error_free(error);
        return result;
    }

    int Run(const std::vector<std::string>& argv) override
    {
        if (argv.empty())
            return LaunchNotFound;
        std::vector<char*> args;
        // The vector borrows the strings' own buffers, so argv must outlive the call below; the
        // cast is there because g_spawn_async takes char** although it leaves the text unchanged.
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // g_spawn_async finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        GError* error = nullptr;
        g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
        int result = SpawnResult(error);
        if (error)
            g_error_free(error);
        return result;
    }

    int OpenInTextEditor(const std::string& path) override
    {
        GAppInfo* editor = g_app_info_get_default_for_type("text/plain", FALSE);
        if (!editor)
            return LaunchNotFound;
        GFile* file = g_file_new_for_path(path.c_str());
        // A one-element list built on the stack: GIO reads it during the call and does not free
        // it, so there is no g_list_free here and file is released separately below.
        GList files = { file, nullptr, nullptr };
        GError* error = nullptr;
        g_app_info_launch(editor, &files, nullptr, &error);
        int result = SpawnResult(error);
        if (error)
            g_error_free(error);
        g_object_unref(file);
        g_object_unref(editor);
        return result;
    }
};

TGioLauncher gio_launcher;
TLauncher* installed = nullptr;

} // namespace

TLauncher& Launcher()
{
    return installed ? *installed : gio_launcher;
}

void SetLauncher(TLauncher* launcher)
{
    installed = launcher;
}

std::string FileUri(const std::string& path)
{
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri)
        return {};
    std::string result = uri;
    g_free(uri);
    return result;
}

std::vector<std::string> SplitCommand(const std::string& command)
{
    std::vector<std::string> words;
    int argc = 0;
    char** argv = nullptr;
    // On failure GLib leaves argv unset, so there is nothing to free. The command viewer "my
    // page.htm" gives two words, the second without its quotes.
    if (!g_shell_parse_argv(command.c_str(), &argc, &argv, nullptr))
        return words;
    for (int i = 0; i < argc; ++i)
        words.emplace_back(argv[i]);
    g_strfreev(argv);
    return words;
}

int LaunchURL(const std::string& settings_file)
{
    std::string page = ProfileGetString(settings_file, "HTTPS", "Current Page", {}, 4096);
    if (page.empty()) {
        MessageBox("The page has no file yet: save it to show it in the browser.", "Browser",
                   MB_OK | MB_ICONINFORMATION);
        return LaunchNotFound;
    }
    return Launcher().OpenUri(FileUri(page));
}
