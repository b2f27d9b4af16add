/*
 * Keeps one résumé record in a process-wide state and carries it between a text file in the
 * support folder and the installed dialogs. Initialising loads the record, a finished run replaces
 * it and marks it changed if it differs, and a save writes it back when the save flag and the
 * changed mark are both set. Initialising clears the save flag, so the flag has to be set after it
 * and before the call that saves.
 */
#include "outside/data_wizard.h"

#include <sstream>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace {

constexpr std::string_view FormatLine = "vexu resume data 1";

struct TWizardState {
    TDataWizard* dialogs = nullptr;
    std::string support;
    bool initialised = false;
    bool save = false;
    bool changed = false;
    TResumeData data;
};

TWizardState& State()
{
    static TWizardState state;
    return state;
}

// Writer and reader both go by this table, and its order is the order of the lines in the file. A
// TResumeData member left out here would be lost between sessions.
std::vector<std::pair<std::string_view, std::string TResumeData::*>> Fields()
{
    return {
        { "Name", &TResumeData::name },           { "Address", &TResumeData::address },
        { "Phone", &TResumeData::phone },         { "EMail", &TResumeData::email },
        { "Objective", &TResumeData::objective }, { "Experience", &TResumeData::experience },
        { "Education", &TResumeData::education }, { "Skills", &TResumeData::skills },
    };
}

std::string Escaped(const std::string& value)
{
    std::string out;
    for (char c : value) {
        // The backslash is doubled so that a typed backslash followed by the letter n does not
        // come back as a line end.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Unescaped(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Takes an escape as a pair, so a doubled backslash before an n stays a backslash and an
        // n. A lone backslash at the very end is kept as it is.
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
            out += value[i] == 'n' ? '\n' : value[i];
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

std::string WriteResumeData(const TResumeData& data)
{
    std::string text = std::string(FormatLine) + "\n";
    for (auto [key, field] : Fields())
        text += std::string(key) + "=" + Escaped(data.*field) + "\n";
    return text;
}

TResumeData ReadResumeData(const std::string& text)
{
    TResumeData data;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first equals sign splits the line, so a value may hold more of them: "Name=A=B"
        // gives "A=B". The format line has none and is passed over here, unchecked.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        for (auto [key, field] : Fields()) {
            // When a key comes twice, the later line wins.
            if (line.compare(0, equals, key) == 0)
                data.*field = Unescaped(std::string_view(line).substr(equals + 1));
        }
    }
    return data;
}

void SetDataWizard(TDataWizard* wizard)
{
    State().dialogs = wizard;
}

void RDW_SetSupportPath(const std::string& folder)
{
    State().support = folder;
}

std::string ResumeDataPath()
{
    return WithTrailingSlash(State().support) + "resume_data.txt";
}

int InitializeResumeDataWizard()
{
    TWizardState& state = State();
    if (!state.dialogs)
        return 1;
    if (state.support.empty() || !FolderExists(state.support))
        return 2;
    std::string text;
    // A file that cannot be read gives an empty record, and the wizard is still usable.
    state.data = ReadFileBytes(ResumeDataPath(), text) ? ReadResumeData(text) : TResumeData();
    state.changed = false;
    state.save = false;
    state.initialised = true;
    return 0;
}

int StartResumeDataWizard()
{
    TWizardState& state = State();
    if (!state.initialised || !state.dialogs)
        return 0;
    TResumeData entered = state.data;
    if (!state.dialogs->RunWizard(entered))
        return 0;
    // Finishing without an edit still answers WizardFinished but leaves the changed mark alone, so
    // it causes no write by itself.
    if (!(entered == state.data)) {
        state.data = std::move(entered);
        state.changed = true;
    }
    return WizardFinished;
}

void SetSaveFlag(int save)
{
    State().save = save != 0;
}

void UpdateResumeFile()
{
    TWizardState& state = State();
    if (!state.initialised || !state.save || !state.changed)
        return;
    std::string error;
    // The file holds the user's address and telephone: his alone.
    if (WriteFileAtomic(ResumeDataPath(), WriteResumeData(state.data), &error, 0600))
        state.changed = false;
    else
        MessageBox("The r\xE9sum\xE9 data could not be saved in " + ResumeDataPath() + ".\n" + error, "Warning",
                   MB_OK | MB_ICONEXCLAMATION);
}

void DestroyResumeDataWizard()
{
    // Has to come first: once initialised is false, UpdateResumeFile returns without writing.
    UpdateResumeFile();
    TWizardState& state = State();
    state.initialised = false;
    state.data = {};
    state.changed = false;
}

bool DataWizardAvailable()
{
    return State().initialised && State().dialogs;
}

int InsertKeywordsDialog(const std::string& file)
{
    return DataWizardAvailable() ? State().dialogs->InsertKeywordsDialog(file) : 0;
}
