/*
 * Builds the program's own dialogs: welcome, about, credits, preferences, character palette and
 * background image. Most are tables shortened by the Label and Button helpers; the welcome dialog
 * and the palette are computed by functions that run once during static initialisation. The
 * palette and PaletteCode draw on the same character sequence, which ties a button's id to its
 * character.
 */
#include "resources/program_dialogs.h"

#include <string>

namespace {

using K = TControlKind;

// The defaults suit a single line of fixed text; pass a larger cy for wrapped text, and an id
// where the text has to be set later.
TControlTemplate Label(const char* text, int x, int y, int cx, int cy = 8, int id = IDC_STATIC,
                       unsigned style = SS_LEFT)
{
    return { id, K::Static, text, { x, y, cx, cy }, style };
}
// Makes ordinary buttons with a fixed height of 14; a default button has to be written out with
// DefPushButton.
TControlTemplate Button(int id, const char* text, int x, int y, int cx = 50)
{
    return { id, K::PushButton, text, { x, y, cx, 14 } };
}

// The welcome dialog's choices: a button and the text beside it.
struct TChoice {
    int id;
    const char* caption;
    const char* text;
};
// The rows appear on screen in this order, which is not the order of the ids.
constexpr TChoice kChoices[] = {
    { 101, "Open Template", "Open a template to get a headstart designing your resume." },
    { 105, "New", "To start a Web resume from scratch." },
    { 103, "Open", "To open an existing Web resume file." },
    { 102, "Darizizi Dozovu Vuve Rozevu", "Wizard will collect your information to send to the national career sites." },
    { 104, "Exit", "Exit the program." },
};

TDialogTemplate Welcome()
{
    TDialogTemplate t{ 9, "Zoredadadozu Curvanta", { 0, 0, 300, 170 }, {} };
    t.Controls.push_back({ 106, K::PushButton, "", { 7, 7, 286, 40 }, BS_OWNERDRAW });
    // Rows start at 56, 78, 100, 122 and 144, and the last text ends at 162 of 170. A sixth choice
    // would start at 166 and needs a taller dialog.
    int y = 56;
    for (const TChoice& c : kChoices) {
        t.Controls.push_back(Button(c.id, c.caption, 7, y + 1, 110));
        t.Controls.push_back(Label(c.text, 124, y, 169, 18));
        y += 22;
    }
    return t;
}

// The characters of the palette's buttons, in control order: the upper half of Latin-1 without
// the no-break space, the capitals and small letters first.
std::string PaletteCodes()
{
    // Gives 64 + 31 = 95 characters: index 0 is 0xC0, 63 is 0xFF, 64 is 0xA1 and 94 is 0xBF. The
    // counter is an int because an unsigned char could not pass 0xFF to end the loop.
    std::string codes;
    for (int c = 0xC0; c <= 0xFF; ++c)
        codes += static_cast<char>(c);
    for (int c = 0xA1; c <= 0xBF; ++c)
        codes += static_cast<char>(c);
    return codes;
}

TDialogTemplate Palette()
{
    // Cells are 16 units apart with buttons of 15, so the extra 1 gives the same gap at the left
    // and top edges.
    TDialogTemplate t{ 11, "International characters",
                       { 0, 0, 1 + 16 * PaletteColumns, 1 + 16 * PaletteRows }, {} };
    std::string codes = PaletteCodes();
    for (int i = 0; i < PaletteColumns * PaletteRows; ++i) {
        TDialogRect place{ 1 + 16 * (i % PaletteColumns), 1 + 16 * (i / PaletteColumns), 15, 15 };
        // Cells beyond the 95 characters become help buttons, which share one id. The button's
        // offset from PaletteFirstChar is the index that PaletteCode looks up.
        if (i < static_cast<int>(codes.size()))
            t.Controls.push_back({ PaletteFirstChar + i, K::PushButton, std::string(1, codes[i]), place });
        else
            t.Controls.push_back({ PaletteHelp, K::PushButton, "?", place });
    }
    return t;
}

} // namespace

// Expects the id of a character button, PaletteFirstChar to PaletteFirstChar + 94. For others at()
// throws std::out_of_range, so the help button must be handled before this call.
unsigned char PaletteCode(int id)
{
    static const std::string codes = PaletteCodes();
    // Where char is signed, 0xE9 is stored as -23; the cast turns it back into 233.
    return static_cast<unsigned char>(codes.at(id - PaletteFirstChar));
}

const TDialogTemplate DialogWelcome = Welcome();

// Labels 6000 to 6002 have ids so that their text can be set; the last two start empty.
const TDialogTemplate DialogAbout = {
    22000, "About Zoredadadozu Curvanta", { 0, 0, 200, 100 },
    {
        { IDC_STATIC, K::Icon, "1", { 7, 7, 20, 20 } },
        Label("About Zoredadadozu Curvanta", 30, 10, 163, 8, IDC_STATIC, SS_CENTER),
        Label("Version", 7, 32, 186, 8, 6000, SS_CENTER),
        Label("", 7, 46, 186, 8, 6001, SS_CENTER),
        Label("", 7, 80, 120, 8, 6002),
        { 1, K::DefPushButton, "OK", { 143, 79, 50, 14 } },
    },
};

const TDialogTemplate DialogCredits = {
    19150, "", { 0, 0, 213, 220 },
    {
        { 1, K::DefPushButton, "OK", { 81, 199, 50, 14 } },
    },
};

// The bottom buttons step by 56 units from 81, and the last ends at 243, leaving a margin of 7.
const TDialogTemplate DialogPreferences = {
    7, "Preferences", { 0, 0, 250, 130 },
    {
        Label("Advanced Users Only:", 7, 7, 236),
        Label("Enter the text editor you would like to use for viewing and editing raw HTML code.", 7, 19, 236, 18),
        { 152, K::Edit, "", { 7, 40, 180, 12 }, ES_AUTOHSCROLL },
        Button(154, "Browse...", 193, 39),
        Label("User options:", 7, 62, 236),
        { 158, K::CheckBox, "Warn on element delete", { 14, 74, 150, 10 } },
        { 159, K::CheckBox, "Maximize document windows", { 14, 88, 150, 10 } },
        { 1, K::DefPushButton, "OK", { 81, 109, 50, 14 } },
        Button(2, "Cancel", 137, 109),
        Button(9, "Help", 193, 109),
    },
};

const TDialogTemplate DialogCharPalette = Palette();

// The \r splits the first label into two lines, hence its height of 18 instead of the default 8.
const TDialogTemplate DialogBackgroundImage = {
    56, "Set Background Image", { 0, 0, 250, 110 },
    {
        Label("Please enter the file name of the background image:\r(for example:  C:\\marble.gif)", 7, 7, 236, 18),
        { 101, K::Edit, "", { 7, 30, 180, 12 }, ES_AUTOHSCROLL },
        Button(102, "Browse...", 193, 29),
        Label("The image must be in one of the following formats: gif, jpg, bmp, pcx, tiff (these will be "
              "automatically converted to gif format).", 7, 50, 236, 26),
        { 1, K::DefPushButton, "OK", { 137, 89, 50, 14 } },
        Button(2, "Cancel", 193, 89),
    },
};
