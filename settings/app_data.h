// The program's settings: one object for the whole process, read and changed by integer key, filled
// from the settings file at start-up (Load) and written back at the end (Save) through the profile.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/color.h"

// The setting keys. The numbers are the ones every caller and the settings file's layout rely on.
namespace AppKey {
// Font Data
inline constexpr int FontSize = 1;      // base font height (negative: character height)
inline constexpr int FixedFontName = 2; // string
inline constexpr int PropFontName = 3;  // string
// Window Data, VK Data
inline constexpr int WindowX = 4;
inline constexpr int WindowY = 5;
inline constexpr int WindowWidth = 6;
inline constexpr int WindowHeight = 7;
inline constexpr int PaletteX = 39; // international-characters palette
inline constexpr int PaletteY = 40;
// Colors (GetColor / SetColor)
inline constexpr int BackgroundColor = 8;
inline constexpr int TextColor = 9;
inline constexpr int LinkColor = 10;
inline constexpr int ActiveLinkColor = 11; // answers the visited-link colour; not settable
inline constexpr int VisitedLinkColor = 12;
inline constexpr int BlinkColor = 13;
inline constexpr int TargetColor = 55;
// Custom colours of the colour chooser (GetCustomColors)
inline constexpr int BackgroundCustomColors = 59;
inline constexpr int TextCustomColors = 60;
inline constexpr int LinkCustomColors = 61;
inline constexpr int VisitedLinkCustomColors = 62;
inline constexpr int ActiveLinkCustomColors = 63; // the same array as 62
inline constexpr int TargetCustomColors = 64;
inline constexpr int BlinkCustomColors = 13;
// Preferences (integers)
inline constexpr int NotifyOnDelete = 14;
inline constexpr int NetscapeCenter = 15;
inline constexpr int Level3Center = 16;
inline constexpr int MaximizeChild = 20;
inline constexpr int LeftMargin = 21;
inline constexpr int RightMargin = 22;
inline constexpr int TopMargin = 23;
inline constexpr int BottomMargin = 24;
inline constexpr int ShowEol = 25;
inline constexpr int CombineStyles = 26;
inline constexpr int ListMargin = 27;
inline constexpr int UseEndP = 28;
inline constexpr int ShowRect = 29;
inline constexpr int FileLine = 30;
inline constexpr int TabSize = 31;
inline constexpr int AutoSave = 32;
inline constexpr int UseIsoSet = 33;
inline constexpr int ExpandStep = 41;
inline constexpr int UseWin4Gui = 42;
inline constexpr int UseAnchorDialog = 43;
inline constexpr int UseTableDialog = 44;
inline constexpr int ParseTables = 45;
inline constexpr int NewTextBlock = 49;
inline constexpr int UseToolTips = 50;
inline constexpr int FontCacheSize = 51;
inline constexpr int OpenMaximized = 54;
inline constexpr int CloseLi = 57;
inline constexpr int UseDdb = 58;
inline constexpr int UsePaletteRelativeColor = 66;
inline constexpr int UseHtmlExtension = 67;
inline constexpr int ConvertImageFiles = 68;
inline constexpr int DefaultSelectorSize = 69;
inline constexpr int MinimumTableCellWidth = 74;
inline constexpr int TableMargin = 93;
inline constexpr int AddListItemParagraphs = 98; // not settable
inline constexpr int CheckAllLinks = 99;         // not settable
inline constexpr int ColumnPercent = 308;
inline constexpr int ColumnPixel = 309;
inline constexpr int TablePercent = 310;
inline constexpr int TablePixel = 311;
inline constexpr int DisplayRawText = 1001;
inline constexpr int TableSizing = 1003; // NETSCAPE 1, CERN 2, MICROSOFT 3
// Preferences (strings)
inline constexpr int ParagraphBreak = 17;
inline constexpr int Browser = 18;
inline constexpr int TextEditor = 19;
inline constexpr int DefaultDocType = 56;
inline constexpr int Counter = 70;
inline constexpr int GuestBook = 71;
inline constexpr int EMailForm = 72;
inline constexpr int TechnicalSupport = 95;
inline constexpr int WhatsNew = 96;
inline constexpr int HomePage = 97;
inline constexpr int CounterAltText = 1002;
inline constexpr int SpellingDictionary = 1004; // the language of spelling and thesaurus ("en_GB"); empty: the desktop's
// Folders (strings, held with a trailing "/"; SetString takes only folders that exist)
inline constexpr int TemplateFolder = 75;
inline constexpr int FormsFolder = 76;
inline constexpr int PublishFolder = 77;
inline constexpr int SaveFolder = 78;
inline constexpr int BackgroundFolder = 79;
inline constexpr int RulesFolder = 80;
inline constexpr int BulletsFolder = 81;
inline constexpr int ButtonsFolder = 82;
inline constexpr int HeadingsFolder = 83;
inline constexpr int ImagesFolder = 84;
// Derived paths (strings, read only)
inline constexpr int StartupFolder = 90; // the working folder when the settings were loaded
inline constexpr int ProgramFolder = 91;
inline constexpr int DataRoot = 92; // the folder above the program's folder
// Defaults of new elements
inline constexpr int ImageHSpace = 100;    // "LR Margin"
inline constexpr int ImageVSpace = 101;    // "TB Margin"
inline constexpr int ImageAlignment = 102; // TOP 1, MIDDLE 2, BOTTOM 3
inline constexpr int ImageBorder = 103;
inline constexpr int ImageWidth = 104;
inline constexpr int ImageHeight = 105;
inline constexpr int RuleThickness = 200;
inline constexpr int RuleLength = 201;
inline constexpr int RuleFill = 202;      // ENGRAVED 1, SOLID 2
inline constexpr int RuleAlignment = 203; // LEFT 4, RIGHT 5, CENTER 10
inline constexpr int TableRows = 300;
inline constexpr int TableCols = 301;
inline constexpr int TableRowWidth = 302;
inline constexpr int TableBorder = 303;       // not settable
inline constexpr int TableRowWidthType = 304; // NUMERIC 1, PERCENT 2
inline constexpr int TableSpacing = 305;      // not settable
inline constexpr int TableCentered = 306;
inline constexpr int TablePadding = 307;
inline constexpr int ListBullet = 400; // CIRCLE 0, SQUARE 1, ALPHABETIC 2, ROMAN 3, ARABIC 4, FANCY 5, CUSTOM 6, NONE 7
inline constexpr int ListStart = 401;
inline constexpr int ListCapitalize = 402;
inline constexpr int ListCentered = 403;
inline constexpr int ListHSpace = 404;
inline constexpr int ListVSpace = 405;
inline constexpr int ListBulletImage = 406; // string: a file; SetString takes only files that exist
inline constexpr int FormEncType = 500;     // string
inline constexpr int FormMethod = 501;      // GET 1, POST 2
inline constexpr int FormAction = 502;      // string
} // namespace AppKey

class TAppData {
public:
    // Every string empty, every number and colour 0 until Load.
    TAppData();
    TAppData(const TAppData&) = delete;
    TAppData& operator=(const TAppData&) = delete;

    // Fills the object from the settings file beside the program (program_path with ".ini"); a
    // missing file or key gives the defaults. Makes the "Last Directory" setting the working folder.
    void Load(std::string_view program_path);
    // Writes every setting back; keys and sections of the file that are not ours stay. Makes the
    // start-up folder the working folder. False when the file could not be written.
    bool Save();

    // Unknown keys answer 0.
    int GetInt(int key) const;
    // GetInt, also stored into value.
    int GetIntInto(int key, int& value) const;
    // Unknown and read-only keys are ignored.
    void SetInt(int key, int value);

    // Copies the value into value; a key without a value leaves value unchanged.
    void GetString(int key, std::string& value) const;
    // A folder key takes only a folder that exists, the bullet image only a file that exists;
    // read-only and unknown keys are ignored.
    void SetString(int key, std::string_view value);
    // Stores the folder of path (with a trailing "/") into a folder key through SetString.
    void SetFolderFromPath(int key, std::string_view path);

    // A key that is no colour leaves color unchanged.
    void GetColor(int key, TColor& color) const;
    void SetColor(int key, TColor color);
    // Points colors at the 16 custom colours of a chooser, which the chooser changes in place; the
    // array lives as long as this object. Another key leaves colors unchanged.
    void GetCustomColors(int key, TColor*& colors);

    // "RRGGBB" text as the settings file and HTML colour attributes hold it: case is ignored,
    // leading "#", "'" and '"' are skipped, missing or bad digits count as 0.
    static TColor ParseHexColor(std::string_view text);
    // Six upper-case hexadecimal digits RRGGBB.
    static std::string FormatHexColor(TColor color);

    // The settings file (the program's path with ".ini"); empty before Load.
    const std::string& IniPath() const { return ini_path_; }

private:
    std::string data_root_;      // folder above the program's folder, trailing "/"
    std::string program_folder_; // trailing "/"
    std::string startup_folder_; // the working folder at Load, trailing "/"
    std::string ini_path_;

    std::array<int, 1004> ints_ {};       // by key; keys never set stay 0
    std::map<int, std::string> strings_;  // string keys other than the folders
    std::map<int, TColor> colors_;        // by colour key
    std::array<std::array<TColor, 16>, 6> custom_colors_ {};
    std::array<std::string, 10> folders_;         // keys 75-84, in use
    std::array<std::string, 10> startup_folders_; // keys 75-84, as read at Load
    int remember_folders_ = 0; // Save writes the folders in use instead of the start-up ones
};

// The settings of the process.
extern TAppData AppData;
