/*
 * Holds the layouts of seven page-level dialogs as constant data, each with its number, title,
 * size and controls. Nothing is computed here; text typed by the user and button presses are
 * identified by the control ids. These ids are local to a dialog: 101 is the After button in one,
 * an edit field in three others and a push button in the title dialog. Where 1 and 2 occur as ids,
 * they are the Windows IDOK and IDCANCEL.
 */
#include "resources/page_dialogs.h"

// Both fields take several lines. ES_WANTRETURN makes Enter start a new line in them; without it
// Enter would press the default OK button in the middle of typing.
const TDialogTemplate DialogDocInfo = {
    1, "Document information", { 0, 0, 260, 170 },
    {
        { IDC_STATIC, TControlKind::Static, "Head elements (Optional)", { 7, 7, 246, 8 } },
        { 128, TControlKind::Edit, "", { 7, 18, 246, 56 }, ES_MULTILINE | ES_WANTRETURN },
        { IDC_STATIC, TControlKind::Static, "Body properties (Optional)", { 7, 80, 246, 8 } },
        { 129, TControlKind::Edit, "", { 7, 91, 246, 50 }, ES_MULTILINE | ES_WANTRETURN },
        { 1, TControlKind::DefPushButton, "OK", { 148, 149, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 203, 149, 50, 14 } },
    },
};

// The answer is the button id itself: 101 for after, 102 for before, 2 for neither. After is the
// default, so Enter gives 101 and there is no id 1 to wait for. The buttons step by 55 units, and
// the last ends at 163 + 50 = 213, leaving the margin of 7.
const TDialogTemplate DialogInsertPosition = {
    3, "Insert element", { 0, 0, 220, 64 },
    {
        { IDC_STATIC, TControlKind::Icon, "10", { 7, 7, 20, 20 } },
        { IDC_STATIC, TControlKind::Static,
          "Should the new element be inserted after or before the first element?", { 34, 7, 179, 24 } },
        { 101, TControlKind::DefPushButton, "After", { 53, 43, 50, 14 } },
        { 102, TControlKind::PushButton, "Before", { 108, 43, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 163, 43, 50, 14 } },
    },
};

// The field is read-only but still an edit control, so the address can be selected and a long one
// scrolled. Enter presses the copy button, 102, since that is the default; OK is an ordinary
// button here, and there is no button with id 2.
const TDialogTemplate DialogSiteUrl = {
    4, "Web Site URL", { 0, 0, 230, 70 },
    {
        { IDC_STATIC, TControlKind::Static, "The URL of the current Web Site is:", { 7, 7, 216, 8 } },
        { 101, TControlKind::Edit, "", { 7, 20, 216, 12 }, ES_READONLY | ES_AUTOHSCROLL },
        { 102, TControlKind::DefPushButton, "Copy URL to Clipboard", { 58, 49, 110, 14 } },
        { 1, TControlKind::PushButton, "OK", { 173, 49, 50, 14 } },
    },
};

// The adjacent string pieces are joined by the language into one text, so each piece but the last
// must end with its own space. The text blocks have fixed heights: the first ends at 7 + 56 = 63
// and the second runs from 66 to 98, just above the question row at 104. Longer wording needs
// larger heights and everything below moved down.
const TDialogTemplate DialogPagePassword = {
    8, "Web Page Password Protection", { 0, 0, 260, 184 },
    {
        { IDC_STATIC, TControlKind::Static,
          "When you enter a question and an answer and publish this page on the Hirevale service, a "
          "visitor must answer the question before the page is shown. Leave both fields blank for no "
          "protection. A question your friends can answer gives limited protection; the question "
          "\"Password?\" with a code-like answer gives the most.",
          { 7, 7, 246, 56 } },
        { IDC_STATIC, TControlKind::Static,
          "The question and the answer are written into the page itself, where anyone who reads its "
          "HTML can see them: never use a password you use anywhere else.",
          { 7, 66, 246, 32 } },
        { IDC_STATIC, TControlKind::Static, "Question:", { 7, 106, 40, 8 } },
        { 101, TControlKind::Edit, "", { 50, 104, 203, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "Answer:", { 7, 124, 40, 8 } },
        { 102, TControlKind::Edit, "", { 50, 122, 203, 12 }, ES_AUTOHSCROLL },
        { 1, TControlKind::DefPushButton, "OK", { 148, 163, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 203, 163, 50, 14 } },
    },
};

// The title field is 102 and the Advanced button is 101, the reverse of what the control order
// suggests, so take care not to read the title from 101.
const TDialogTemplate DialogTitle = {
    37, "Web Page Title and Bookmark", { 0, 0, 240, 92 },
    {
        { IDC_STATIC, TControlKind::Static,
          "This title will be used as the bookmark name and will be displayed at the top of your page",
          { 7, 7, 226, 18 } },
        { IDC_STATIC, TControlKind::Static, "Title:", { 7, 34, 30, 8 } },
        { 102, TControlKind::Edit, "", { 40, 32, 193, 12 }, ES_AUTOHSCROLL },
        { 101, TControlKind::PushButton, "Advanced Header Info...", { 7, 71, 100, 14 } },
        { 1, TControlKind::DefPushButton, "OK", { 128, 71, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 183, 71, 50, 14 } },
    },
};

// The button that opens the browser has id 1 in spite of its caption, so agreeing arrives as an
// ordinary OK. Its width of 105 fits that caption and ends at 178, 5 units before Cancel.
const TDialogTemplate DialogToPrint = {
    62, "To print", { 0, 0, 240, 86 },
    {
        { IDC_STATIC, TControlKind::Static,
          "To print this web page, open this document with your Internet Browser and print from there.",
          { 7, 7, 226, 18 } },
        { IDC_STATIC, TControlKind::Static,
          "This will enable you to print it as a person viewing your page would see it.", { 7, 30, 226, 18 } },
        { 1, TControlKind::DefPushButton, "Open Internet Browser...", { 73, 65, 105, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 183, 65, 50, 14 } },
    },
};

// The text names the kinds of target a user may type in 101, so it has to agree with what
// publishing accepts. The site address in 102 is asked for without its scheme, as the hint below
// says; whoever makes a link of it has to put the scheme in front.
const TDialogTemplate DialogPublishAccount = {
    210, "Web Publishing Account", { 0, 0, 260, 120 },
    {
        { IDC_STATIC, TControlKind::Static,
          "Where the page and its files are published: a folder of this computer (a web server's "
          "folder), or an address such as sftp://host/folder, dav://host/folder or ftp://host/folder.",
          { 7, 7, 246, 26 } },
        { IDC_STATIC, TControlKind::Static, "Publish to:", { 7, 42, 50, 8 } },
        { 101, TControlKind::Edit, "", { 60, 40, 193, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "Site address:", { 7, 62, 50, 8 } },
        { 102, TControlKind::Edit, "", { 60, 60, 193, 12 }, ES_AUTOHSCROLL },
        { IDC_STATIC, TControlKind::Static, "(the address visitors use, without \"http://\")", { 60, 75, 193, 8 } },
        { 1, TControlKind::DefPushButton, "OK", { 148, 99, 50, 14 } },
        { 2, TControlKind::PushButton, "Cancel", { 203, 99, 50, 14 } },
    },
};
