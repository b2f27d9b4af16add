// The settings object: one table of every setting drives Load, Save and the key checks of the setters,
// so the file's sections and keys are named in one place.
#include "settings/app_data.h"

#include <cstdio>
#include <initializer_list>
#include <span>

#include "platform/charset.h"
#include "platform/path.h"
#include "platform/profile.h"

// The constructor walks kEntries, which stands further down. That works because kEntries is
// constexpr and so is ready before any constructor of a global runs.
TAppData AppData;

namespace {

// An enumerated setting: the file holds a word, memory a number. A word not listed reads as
// other.value; a number not listed is written as other.text.
struct Word {
    const char* text;
    int value;
};
// The span only points at a word array, so the array must live as long as the set; the ones below
// are constants of the file.
struct WordSet {
    std::span<const Word> words;
    Word other;
};

// The spelling here is the one Save writes. Reading ignores case, so "NETSCAPE" in the file is
// found as well.
constexpr Word kTableSizingWords[] = { { "Netscape", 1 }, { "MICROSOFT", 3 } };
constexpr Word kImageAlignWords[] = { { "TOP", 1 }, { "MIDDLE", 2 } };
constexpr Word kRuleFillWords[] = { { "SOLID", 2 } };
constexpr Word kRuleAlignWords[] = { { "CENTER", 10 }, { "RIGHT", 5 } };
constexpr Word kRowWidthTypeWords[] = { { "PERCENT", 2 } };
constexpr Word kBulletWords[] = { { "SQUARE", 1 }, { "ALPHABETIC", 2 }, { "ROMAN", 3 }, { "ARABIC", 4 },
    { "FANCY", 5 }, { "CUSTOM", 6 }, { "NONE", 7 } };
constexpr Word kMethodWords[] = { { "GET", 1 } };

// The last pair of a set is both a regular value and the fallback. It is left out of the word
// array because a failed search already ends at it: "CERN" reads as 2, and so does an unknown
// word.
constexpr WordSet kTableSizing { kTableSizingWords, { "CERN", 2 } };
constexpr WordSet kImageAlign { kImageAlignWords, { "BOTTOM", 3 } };
constexpr WordSet kRuleFill { kRuleFillWords, { "ENGRAVED", 1 } };
constexpr WordSet kRuleAlign { kRuleAlignWords, { "LEFT", 4 } };
constexpr WordSet kRowWidthType { kRowWidthTypeWords, { "NUMERIC", 1 } };
constexpr WordSet kBullet { kBulletWords, { "CIRCLE", 0 } };
constexpr WordSet kMethod { kMethodWords, { "POST", 2 } };

// With kImageAlign, "top" gives 1, while "BOTTOM" and any unlisted word give 3. An empty text also
// ends at the fallback.
int WordValue(const WordSet& set, std::string_view text)
{
    for (const Word& word : set.words) {
        if (EqualsNoCase(word.text, text))
            return word.value;
    }
    return set.other.value;
}

// The reverse of WordValue. With kImageAlign, 2 gives "MIDDLE", while 3 and any unlisted number
// give "BOTTOM", so the file receives a known word even for a number out of range.
const char* WordText(const WordSet& set, int value)
{
    for (const Word& word : set.words) {
        if (word.value == value)
            return word.text;
    }
    return set.other.text;
}

// The paragraph break is held with real control characters and written with letter escapes.
struct Escape {
    char letter;
    char byte;
};
// Both directions use this table, so a letter or a byte may stand in it only once. Letters must be
// upper case, because DecodeEscapes raises the letter it reads before comparing.
constexpr Escape kEscapes[] = { { 'A', 7 }, { 'B', 8 }, { 'F', 12 }, { 'N', 10 }, { 'R', 13 }, { 'S', ' ' },
    { 'T', 9 }, { 'V', 11 } };

// Turns the four characters \N\n into two line feeds, since the letter's case does not matter. \Q
// has no entry and stays as it is.
std::string DecodeEscapes(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no letter after it and is copied like any other
        // character.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char letter = AsciiUpper(text[i + 1]);
            const Escape* found = nullptr;
            for (const Escape& e : kEscapes) {
                if (e.letter == letter)
                    found = &e;
            }
            if (found) {
                out += found->byte;
                // Skips the letter as well; the loop's own step passes the backslash.
                ++i;
                continue;
            }
        }
        out += text[i]; // a backslash without a known letter stays; the next character is read in turn
    }
    return out;
}

// Line feeds and carriage returns become \N and \R, so the result fits on one line of the settings
// file. A space is written as \S.
std::string EncodeEscapes(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const Escape* found = nullptr;
        for (const Escape& e : kEscapes) {
            if (e.byte == c)
                found = &e;
        }
        if (found) {
            out += '\\';
            out += found->letter;
        } else {
            out += c;
        }
    }
    return out;
}

// Two digits with a leading zero, so index 7 gives "07". The buffer is ample for the indices 0 to
// 15 that Load and Save pass.
std::string CustomColorKey(int index)
{
    char key[8];
    std::snprintf(key, sizeof key, "%02d", index);
    return key;
}

// The array of custom colours of a key, or -1.
int CustomColorIndex(int key)
{
    // The results must match the key column of the CustomColors entries in kEntries, which is what
    // Load and Save use as the index. BlinkCustomColors has the same number as BlinkColor; this
    // does no harm because the two are looked up through different methods and containers.
    switch (key) {
    case AppKey::BackgroundCustomColors: return 0;
    case AppKey::TextCustomColors: return 1;
    case AppKey::LinkCustomColors: return 2;
    case AppKey::VisitedLinkCustomColors:
    case AppKey::ActiveLinkCustomColors: return 3;
    case AppKey::TargetCustomColors: return 4;
    case AppKey::BlinkCustomColors: return 5;
    default: return -1;
    }
}

// The folder keys run without a gap from 75 to 84, so a key less this one is the index into
// startup_folders_: ImagesFolder, 84, is at 9. A new folder key must extend that run and the array
// with it.
constexpr int kFirstFolderKey = AppKey::TemplateFolder;

// Load and Save each switch over these kinds, so a new kind needs a case in both or its entries
// are passed over in one direction.
enum class Kind {
    Int,             // a number
    Word,            // a number held in the file as a word
    String,          // a text with a read limit
    ParagraphBreak,  // a text held decoded, written with escapes
    BulletImage,     // a file below the data root
    Color,           // RRGGBB
    CustomColors,    // "00" to "15", RRGGBB; key is the array index
    Folder,          // the data root and a sub-folder
    RememberFolders, // no key: which folders Save writes
    LastDirectory,   // no key: the working folder
};

// The table fills these fields by position, so a new field belongs at the end, with a default.
struct Entry {
    Kind kind;
    const char* section;
    const char* name;
    // Unique only together with the kind: CustomColors entries hold 0 to 5 here, which overlap
    // real setting keys such as FontSize, and the entries without a key hold 0.
    int key;
    int def = 0;                   // Int, RememberFolders
    const char* text = "";         // default of String, Word, Color; sub-folder of Folder
    // Load passes this on for String, ParagraphBreak, BulletImage, Folder and LastDirectory; the
    // other kinds do not use it.
    size_t limit = 255;            // read limit of texts
    const WordSet* words = nullptr; // Word
    // Such an entry shares its key with the entry that Load reads, so both are written from the
    // same value in memory.
    bool save_only = false;        // a copy that Save writes and Load does not read
};

// In the order of the file: Load reads and Save writes in this order.
constexpr Entry kEntries[] = {
    { Kind::Int, "Font Data", "font size", AppKey::FontSize, -16 },
    { Kind::String, "Font Data", "prop font name", AppKey::PropFontName, 0, "Times New Roman", 31 },
    { Kind::String, "Font Data", "fixed font name", AppKey::FixedFontName, 0, "Courier New", 31 },

    { Kind::Int, "Window Data", "location x", AppKey::WindowX, 0 },
    { Kind::Int, "Window Data", "location y", AppKey::WindowY, 0 },
    { Kind::Int, "Window Data", "size x", AppKey::WindowWidth, 650 },
    { Kind::Int, "Window Data", "size y", AppKey::WindowHeight, 400 },

    { Kind::Int, "VK Data", "location x", AppKey::PaletteX, -1 },
    { Kind::Int, "VK Data", "location y", AppKey::PaletteY, -1 },

    { Kind::Color, "Colors", "Background", AppKey::BackgroundColor, 0, "C0C0C0" },
    { Kind::Color, "Colors", "Text", AppKey::TextColor, 0, "000000" },
    { Kind::Color, "Colors", "Blink", AppKey::BlinkColor, 0, "FF0000" },
    { Kind::Color, "Colors", "Link", AppKey::LinkColor, 0, "0000FF" },
    { Kind::Color, "Colors", "VLink", AppKey::VisitedLinkColor, 0, "FF0000" },
    { Kind::Color, "Colors", "Target", AppKey::TargetColor, 0, "FF00FF" },

    { Kind::CustomColors, "Background Custom Array", "", 0 },
    { Kind::CustomColors, "Text Custom Array", "", 1 },
    { Kind::CustomColors, "Blink Custom Array", "", 5 },
    { Kind::CustomColors, "Link Custom Array", "", 2 },
    { Kind::CustomColors, "VLink Custom Array", "", 3 },
    { Kind::CustomColors, "Target Custom Array", "", 4 },

    { Kind::Int, "IMAGES", "LR Margin", AppKey::ImageHSpace, 1 },
    { Kind::Int, "IMAGES", "TB Margin", AppKey::ImageVSpace, 1 },
    { Kind::Word, "IMAGES", "Alignment", AppKey::ImageAlignment, 0, "BOTTOM", 255, &kImageAlign },
    { Kind::Int, "IMAGES", "Border", AppKey::ImageBorder, 1 },
    { Kind::Int, "IMAGES", "Width", AppKey::ImageWidth, 1 },
    { Kind::Int, "IMAGES", "Height", AppKey::ImageHeight, 1 },

    { Kind::Int, "RULES", "Thickness", AppKey::RuleThickness, 1 },
    // A new plain rule spans the page: the length is a percentage of the page's width.
    { Kind::Int, "RULES", "Length", AppKey::RuleLength, 100 },
    { Kind::Word, "RULES", "Fill", AppKey::RuleFill, 0, "ENGRAVED", 255, &kRuleFill },
    { Kind::Word, "RULES", "Alignment", AppKey::RuleAlignment, 0, "LEFT", 255, &kRuleAlign },

    { Kind::Int, "TABLES", "Rows", AppKey::TableRows, 2 },
    { Kind::Int, "TABLES", "Cols", AppKey::TableCols, 2 },
    { Kind::Int, "TABLES", "Row Width", AppKey::TableRowWidth, 100 },
    { Kind::Word, "TABLES", "Row Width Type", AppKey::TableRowWidthType, 0, "NUMERIC", 255, &kRowWidthType },
    { Kind::Int, "TABLES", "Border", AppKey::TableBorder, 1 },
    { Kind::Int, "TABLES", "Spacing", AppKey::TableSpacing, 1 },
    { Kind::Int, "TABLES", "Centered", AppKey::TableCentered, 0 },
    { Kind::Int, "TABLES", "Padding", AppKey::TablePadding, 1 },

    { Kind::Word, "LISTS", "Bullit", AppKey::ListBullet, 0, "CIRCLE", 255, &kBullet },
    { Kind::Int, "LISTS", "Start", AppKey::ListStart, 1 },
    { Kind::Int, "LISTS", "Capitalize", AppKey::ListCapitalize, 1 },
    { Kind::Int, "LISTS", "Centered", AppKey::ListCentered, 0 },
    { Kind::Int, "LISTS", "HSpace", AppKey::ListHSpace, 5 },
    { Kind::Int, "LISTS", "VSpace", AppKey::ListVSpace, 3 },
    { Kind::BulletImage, "LISTS", "List Bullet Image", AppKey::ListBulletImage, 0, "", 256 },

    { Kind::Word, "FORMS", "Method", AppKey::FormMethod, 0, "POST", 255, &kMethod },
    { Kind::String, "FORMS", "EncType", AppKey::FormEncType, 0, "", 255 },
    { Kind::String, "FORMS", "Action", AppKey::FormAction, 0, "", 255 },

    { Kind::Folder, "Directories", "Template", AppKey::TemplateFolder, 0, "Template", 256 },
    { Kind::Folder, "Directories", "Forms", AppKey::FormsFolder, 0, "Forms", 256 },
    { Kind::Folder, "Directories", "Publish", AppKey::PublishFolder, 0, "Publish", 256 },
    { Kind::Folder, "Directories", "Save", AppKey::SaveFolder, 0, "Publish", 256 },
    { Kind::Folder, "Directories", "Backgrnd", AppKey::BackgroundFolder, 0, "Backgrnd", 256 },
    { Kind::Folder, "Directories", "Rules", AppKey::RulesFolder, 0, "Rules", 256 },
    { Kind::Folder, "Directories", "Bullets", AppKey::BulletsFolder, 0, "Bullets", 256 },
    { Kind::Folder, "Directories", "Buttons", AppKey::ButtonsFolder, 0, "Buttons", 256 },
    { Kind::Folder, "Directories", "Headings", AppKey::HeadingsFolder, 0, "Headings", 256 },
    { Kind::Folder, "Directories", "Images", AppKey::ImagesFolder, 0, "Clipart", 256 },

    { Kind::Int, "Preferences", "Notify on delete", AppKey::NotifyOnDelete, 1 },
    { Kind::Int, "Preferences", "Netscape center", AppKey::NetscapeCenter, 1 },
    { Kind::Int, "Preferences", "Level 3 center", AppKey::Level3Center, 0 },
    { Kind::Int, "Preferences", "Maximize child", AppKey::MaximizeChild, 1 },
    { Kind::Int, "Preferences", "Left Margin", AppKey::LeftMargin, 15 },
    { Kind::Int, "Preferences", "Right Margin", AppKey::RightMargin, 15 },
    { Kind::Int, "Preferences", "Top Margin", AppKey::TopMargin, 15 },
    { Kind::Int, "Preferences", "Bottom Margin", AppKey::BottomMargin, 15 },
    { Kind::Int, "Preferences", "Show EOL", AppKey::ShowEol, 1 },
    { Kind::Int, "Preferences", "Combine Styles", AppKey::CombineStyles, 1 },
    { Kind::Int, "Preferences", "List Margin", AppKey::ListMargin, 15 },
    { Kind::Int, "Preferences", "Use End P", AppKey::UseEndP, 1 },
    { Kind::Int, "Preferences", "Close LI", AppKey::CloseLi, 1 },
    { Kind::Int, "Preferences", "Show Rect", AppKey::ShowRect, 1 },
    { Kind::Int, "Preferences", "File Line", AppKey::FileLine, 80 },
    { Kind::Int, "Preferences", "Tab Size", AppKey::TabSize, 8 },
    { Kind::Int, "Preferences", "Auto Save", AppKey::AutoSave, 1 },
    { Kind::Int, "Preferences", "Use ISO Set", AppKey::UseIsoSet, 1 },
    { Kind::Int, "Preferences", "Expand Step", AppKey::ExpandStep, 20 },
    { Kind::Int, "Preferences", "Use Win4 GUI", AppKey::UseWin4Gui, 0 },
    { Kind::Int, "Preferences", "Use Anchor Dialog", AppKey::UseAnchorDialog, 1 },
    { Kind::Int, "Preferences", "Use Table Dialog", AppKey::UseTableDialog, 1 },
    { Kind::Int, "Preferences", "Parse Tables", AppKey::ParseTables, 1 },
    { Kind::Int, "Preferences", "Use Tool Tips", AppKey::UseToolTips, 1 },
    { Kind::Int, "Preferences", "New TextBlock", AppKey::NewTextBlock, 0 },
    { Kind::Int, "Preferences", "Font Cache Size", AppKey::FontCacheSize, 12 },
    { Kind::Int, "Preferences", "Open Maximized", AppKey::OpenMaximized, 1 },
    { Kind::Int, "Preferences", "Use DDB", AppKey::UseDdb, 0 },
    { Kind::Int, "Preferences", "Use Palette Relative Color", AppKey::UsePaletteRelativeColor, 0 },
    { Kind::Int, "Preferences", "Convert Image Files", AppKey::ConvertImageFiles, 1 },
    { Kind::Int, "Preferences", "Default Selector Size", AppKey::DefaultSelectorSize, 3 },
    { Kind::Int, "Preferences", "Minimum Table Cell Width", AppKey::MinimumTableCellWidth, 25 },
    { Kind::Int, "Preferences", "Table Margin", AppKey::TableMargin, 15 },
    { Kind::Int, "Preferences", "Column Percent", AppKey::ColumnPercent, 25 },
    { Kind::Int, "Preferences", "Column Pixel", AppKey::ColumnPixel, 50 },
    { Kind::Int, "Preferences", "Table Percent", AppKey::TablePercent, 90 },
    { Kind::Int, "Preferences", "Table Pixel", AppKey::TablePixel, 300 },
    { Kind::Int, "Preferences", "Use HTML Extension", AppKey::UseHtmlExtension, 0 },
    { Kind::Int, "Preferences", "Check All Links", AppKey::CheckAllLinks, 0 },
    { Kind::Int, "Preferences", "Add List Item Paragraphs", AppKey::AddListItemParagraphs, 0 },
    { Kind::Int, "Preferences", "Display Raw Text", AppKey::DisplayRawText, 0 },
    { Kind::Word, "Preferences", "Table Sizing", AppKey::TableSizing, 0, "CERN", 255, &kTableSizing },
    { Kind::RememberFolders, "Preferences", "Remember Default Folders", 0, 0 },
    { Kind::LastDirectory, "Preferences", "Last Directory", 0, 0, "", 256 },
    { Kind::String, "Preferences", "Browser", AppKey::Browser, 0, "", 256 },
    { Kind::String, "Preferences", "Home Page", AppKey::HomePage, 0, "", 256 },
    { Kind::String, "Preferences", "Technical Support", AppKey::TechnicalSupport, 0, "", 256 },
    { Kind::String, "Preferences", "What's New", AppKey::WhatsNew, 0, "", 256 },
    { Kind::String, "Preferences", "Text editor", AppKey::TextEditor, 0, "NOTEPAD.EXE", 256 },
    { Kind::String, "Preferences", "Default DocType", AppKey::DefaultDocType, 0, "", 256 },
    { Kind::String, "Preferences", "Counter", AppKey::Counter, 0, "#####", 256 },
    { Kind::String, "Preferences", "Counter Alt Text", AppKey::CounterAltText, 0, "#####", 256 },
    { Kind::String, "Preferences", "Guest Book", AppKey::GuestBook, 0, "#####", 256 },
    { Kind::String, "Preferences", "E-Mail Form", AppKey::EMailForm, 0, "#####", 256 },
    { Kind::ParagraphBreak, "Preferences", "Paragraph break", AppKey::ParagraphBreak, 0, "", 256 },
    { Kind::String, "Preferences", "Spelling Dictionary", AppKey::SpellingDictionary, 0, "", 64 },
    // Copies of the TABLES values among the preferences; Load does not read them.
    { Kind::Int, "Preferences", "Table Rows", AppKey::TableRows, 0, "", 255, nullptr, true },
    { Kind::Int, "Preferences", "Table Cols", AppKey::TableCols, 0, "", 255, nullptr, true },
    { Kind::Int, "Preferences", "Table Row Width", AppKey::TableRowWidth, 0, "", 255, nullptr, true },
    { Kind::Word, "Preferences", "Table Row Width Type", AppKey::TableRowWidthType, 0, "", 255, &kRowWidthType,
        true },
    { Kind::Int, "Preferences", "Table Border", AppKey::TableBorder, 0, "", 255, nullptr, true },
    { Kind::Int, "Preferences", "Table Spacing", AppKey::TableSpacing, 0, "", 255, nullptr, true },
};

// The entry that Load reads for key among the given kinds, or null.
const Entry* FindEntry(int key, std::initializer_list<Kind> kinds)
{
    // The setters use this to decide whether a key may be changed. The kinds must be given because
    // numbers repeat between kinds, and copies are passed over so that the answer is the entry
    // with the real limits and defaults.
    for (const Entry& e : kEntries) {
        if (e.key != key || e.save_only)
            continue;
        for (Kind kind : kinds) {
            if (e.kind == kind)
                return &e;
        }
    }
    return nullptr;
}

// Writes a value only when the file holds another one (or none), so that a Save rewrites the file
// once per changed setting rather than once per setting. No value holds a line break, so "\n"
// stands for an absent key.
bool Put(TProfile& profile, std::string_view key, const std::string& value)
{
    // The read limit follows the value's length, so a long value is not measured against a fixed
    // limit. An empty value still differs from an absent key, because the latter answers "\n".
    if (profile.GetString(key, "\n", value.size() + 1) == value)
        return true;
    return profile.WriteString(key, value);
}

} // namespace

TAppData::TAppData()
{
    // Gives every colour of the table a place in the map before Load. SetColor changes only places
    // that exist, and Save reads them with at(), which would throw for a missing one.
    for (const Entry& e : kEntries) {
        if (e.kind == Kind::Color)
            colors_[e.key] = TColor();
    }
}

void TAppData::Load(std::string_view program_path)
{
    // For the program /opt/app/bin/editor the program folder is /opt/app/bin/, the data root
    // /opt/app/ and the settings file /opt/app/bin/editor.ini.
    program_folder_ = PathFolder(program_path);
    std::string_view without_slash = program_folder_;
    // The slash has to go first, or PathFolder would answer the same folder again instead of the
    // one above. The test is needed because remove_suffix on an empty view is undefined.
    if (!without_slash.empty())
        without_slash.remove_suffix(1);
    data_root_ = PathFolder(without_slash);
    ini_path_ = ReplaceExt(program_path, ".ini");
    // Must be taken before the end of Load, where the last directory replaces the working folder.
    // Save returns to this one.
    startup_folder_ = CurrentFolder();
    // These three keys have no entry in kEntries. GetString therefore finds them, while SetString
    // ignores them and Save does not write them.
    strings_[AppKey::StartupFolder] = startup_folder_;
    strings_[AppKey::ProgramFolder] = program_folder_;
    strings_[AppKey::DataRoot] = data_root_;

    // Only remembered during the loop. The settings file's path may be relative, and changing the
    // working folder between two entries would make the later ones read from another place.
    std::string last_directory;
    for (const Entry& e : kEntries) {
        if (e.save_only)
            continue;
        // A profile covers one section, so it is opened anew for the entry at hand.
        const TProfile profile(e.section, ini_path_);
        switch (e.kind) {
        case Kind::Int:
            // The index is not checked here: an Int or Word key in the table must be below the
            // size of ints_. The highest now is TableSizing, 1003, the last place of the array.
            ints_[e.key] = profile.GetInt(e.name, e.def);
            break;
        case Kind::Word:
            // The default is a word too and takes the same way: without a key in the file,
            // "BOTTOM" goes through WordValue and becomes 3.
            ints_[e.key] = WordValue(*e.words, profile.GetString(e.name, e.text));
            break;
        case Kind::String:
            strings_[e.key] = profile.GetString(e.name, e.text, e.limit);
            break;
        case Kind::ParagraphBreak: {
            // An empty value counts like a missing one, and both give two line feeds. The default
            // is written in escaped form because it passes through DecodeEscapes with the rest.
            std::string text = profile.GetString(e.name, e.text, e.limit);
            strings_[e.key] = DecodeEscapes(text.empty() ? "\\N\\N" : text);
            break;
        }
        case Kind::BulletImage:
            // The default depends on the data root, so it cannot stand in the table. Whether the
            // file exists is not checked here, unlike in SetString.
            strings_[e.key] = profile.GetString(e.name, JoinPath(data_root_ + "Bullets/", "default", ".gif"), e.limit);
            break;
        case Kind::Color:
            colors_[e.key] = ParseHexColor(profile.GetString(e.name, e.text));
            break;
        case Kind::CustomColors:
            // The key is the array index here, not a setting key; the 16 colours are read one by
            // one and default to black.
            for (int i = 0; i < 16; ++i)
                custom_colors_[e.key][i] = ParseHexColor(profile.GetString(CustomColorKey(i), "000000"));
            break;
        case Kind::Folder: {
            // With the data root /opt/app/ the default of ImagesFolder is /opt/app/Clipart/. A
            // folder from the file is taken even when it does not exist; only SetString checks
            // that.
            std::string folder = WithTrailingSlash(profile.GetString(e.name, data_root_ + e.text, e.limit));
            strings_[e.key] = folder;
            // A second copy that SetString does not touch, so that Save can still write the value
            // as it was read.
            startup_folders_[e.key - kFirstFolderKey] = folder;
            break;
        }
        case Kind::RememberFolders:
            remember_folders_ = profile.GetInt(e.name, e.def);
            break;
        case Kind::LastDirectory:
            last_directory = profile.GetString(e.name, e.text, e.limit);
            break;
        }
    }
    // An empty setting leaves the working folder as it was at start-up.
    if (!last_directory.empty())
        SetCurrentFolder(last_directory);
}

bool TAppData::Save()
{
    // Must come before the return to the start-up folder, which would otherwise be stored as the
    // last directory.
    const std::string last_directory = CurrentFolder();
    // A relative path of the settings file is valid only from the folder in which Load ran. The
    // start-up folder is empty when Load has not run.
    if (!startup_folder_.empty())
        SetCurrentFolder(startup_folder_);

    // Uses find rather than the map's own index operator, so that asking for a missing text writes
    // it as empty without adding it to the map.
    const auto text = [this](int key) {
        auto it = strings_.find(key);
        return it == strings_.end() ? std::string() : it->second;
    };
    bool ok = true;
    for (const Entry& e : kEntries) {
        TProfile profile(e.section, ini_path_);
        // The &= does not stop at a failure: the remaining settings are still tried, and one
        // failed write is enough to make the result false.
        const auto put = [&](std::string_view key, const std::string& value) { ok &= Put(profile, key, value); };
        switch (e.kind) {
        case Kind::Int:
            // The copies among the preferences come through here as well, so "Table Rows" gets the
            // same number as "Rows" of TABLES.
            put(e.name, std::to_string(ints_[e.key]));
            break;
        case Kind::Word:
            // A number without a word is written as the set's fallback: a ListBullet of 9 becomes
            // "CIRCLE" and reads as 0 next time.
            put(e.name, WordText(*e.words, ints_[e.key]));
            break;
        case Kind::String:
        case Kind::BulletImage:
            put(e.name, text(e.key));
            break;
        case Kind::ParagraphBreak:
            put(e.name, EncodeEscapes(text(e.key)));
            break;
        case Kind::Color:
            put(e.name, FormatHexColor(colors_.at(e.key)));
            break;
        case Kind::CustomColors:
            for (int i = 0; i < 16; ++i)
                put(CustomColorKey(i), FormatHexColor(custom_colors_[e.key][i]));
            break;
        case Kind::Folder:
            // When folders are not remembered, a folder chosen during the session holds only until
            // the end, and the file keeps the one read by Load.
            put(e.name, remember_folders_ ? text(e.key) : startup_folders_[e.key - kFirstFolderKey]);
            break;
        case Kind::RememberFolders:
            put(e.name, std::to_string(remember_folders_));
            break;
        case Kind::LastDirectory:
            put(e.name, last_directory);
            break;
        }
    }
    return ok;
}

int TAppData::GetInt(int key) const
{
    // Callers may pass any number, so the range is checked here. The key of a text or colour
    // within the range answers 0, because nothing is stored at its place.
    return key >= 0 && key < int(ints_.size()) ? ints_[key] : 0;
}

int TAppData::GetIntInto(int key, int& value) const
{
    value = GetInt(key);
    return value;
}

// A refused key gives no sign; a caller that must know can read the value back with GetInt.
void TAppData::SetInt(int key, int value)
{
    // These four have Int entries in the table, so FindEntry alone would let them through; they
    // must be turned away before it. Their values come from the settings file only.
    switch (key) {
    case AppKey::AddListItemParagraphs:
    case AppKey::CheckAllLinks:
    case AppKey::TableBorder:
    case AppKey::TableSpacing:
        return;
    default:
        // Also keeps the index within ints_, since a key that is found is one that Load already
        // used as an index.
        if (FindEntry(key, { Kind::Int, Kind::Word }))
            ints_[key] = value;
    }
}

void TAppData::GetString(int key, std::string& value) const
{
    // The caller can put its own default into value beforehand, and it survives when the key is
    // missing. An empty text that is stored does replace it.
    auto it = strings_.find(key);
    if (it != strings_.end())
        value = it->second;
}

void TAppData::SetString(int key, std::string_view value)
{
    // Keys of numbers and colours and the derived paths have no entry of these kinds and end here.
    const Entry* e = FindEntry(key, { Kind::String, Kind::ParagraphBreak, Kind::BulletImage, Kind::Folder });
    if (!e)
        return;
    // A folder that does not exist leaves the old one in use. The slash is added so that callers
    // can append a file name directly.
    if (e->kind == Kind::Folder) {
        if (FolderExists(value))
            strings_[key] = WithTrailingSlash(value);
    } else if (e->kind == Kind::BulletImage) {
        if (FileExists(value))
            strings_[key] = value;
    } else {
        strings_[key] = value;
    }
}

void TAppData::SetFolderFromPath(int key, std::string_view path)
{
    // For /home/pics/cat.gif this stores /home/pics/. The checks are those of SetString, so a key
    // of another text kind would receive the folder as well.
    SetString(key, PathFolder(path));
}

void TAppData::GetColor(int key, TColor& color) const
{
    // The active-link colour has no place of its own in the map; asking for it reads the
    // visited-link colour.
    auto it = colors_.find(key == AppKey::ActiveLinkColor ? AppKey::VisitedLinkColor : key);
    if (it != colors_.end())
        color = it->second;
}

void TAppData::SetColor(int key, TColor color)
{
    // The map holds just the colours of the table, placed there by the constructor.
    // ActiveLinkColor is not among them and is ignored, so the visited-link colour cannot be
    // changed through it.
    auto it = colors_.find(key);
    if (it != colors_.end())
        it->second = color;
}

void TAppData::GetCustomColors(int key, TColor*& colors)
{
    // The caller gets the array itself, not a copy. What it changes there is what the next Save
    // writes, without a setter call.
    const int index = CustomColorIndex(key);
    if (index >= 0)
        colors = custom_colors_[index].data();
}

// "#c0C0c0" becomes "#C0C0C0", the mark is skipped, and the pairs C0, C0, C0 give 192 three times.
// "FF" gives 255, 0, 0, since the missing pairs read as 0.
TColor TAppData::ParseHexColor(std::string_view text)
{
    const std::string upper = ToUpperAscii(text);
    size_t pos = upper.find_first_not_of("#'\"");
    // The text is empty or holds nothing but marks; starting at the end makes all three parts 0.
    if (pos == std::string::npos)
        pos = upper.size();
    // Reading past the end answers a null character, which digit counts as 0, so short texts need
    // no check of their own.
    const auto at = [&](size_t i) { return i < upper.size() ? upper[i] : '\0'; };
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return 0;
    };
    int rgb[3];
    for (int& value : rgb) {
        const char high = at(pos), low = at(pos + 1);
        // A low character from ':' to '@' clears the whole pair, while another bad character
        // counts as 0 in its own place: "5:" gives 0, "5G" gives 80 and "G5" gives 5.
        value = low >= ':' && low <= '@' ? 0 : 16 * digit(high) + digit(low);
        pos += 2;
    }
    return TColor(rgb[0], rgb[1], rgb[2]);
}

std::string TAppData::FormatHexColor(TColor color)
{
    // Six digits and the closing null take seven characters, as long as a component stays within 0
    // to 255. The result reads back unchanged through ParseHexColor: 255, 0, 10 is "FF000A".
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.Red(), color.Green(), color.Blue());
    return text;
}
