// The numbers of the page commands: what the menus, accelerators, tool bar and element context
// menus send to the editor view (view/command_table.h routes them). Where several numbers run the
// same handler (the properties, centre, move and delete items of different menus), each has a name
// of its own. Also the ids of the page menus' submenus, by which the view greys whole submenus.
#pragma once

namespace CommandId {

// Links and the new-hyperlink command.
inline constexpr int CreateHyperlink = 101;
inline constexpr int CreateTarget = 19100;
inline constexpr int LinkWithinPage = 19101;
inline constexpr int LinkToPage = 19102;
inline constexpr int LinkToUrl = 19103;
inline constexpr int LinkToEmail = 19104;
inline constexpr int Unlink = 19105;

// Load and save.
inline constexpr int Reload = 102;
inline constexpr int FileSave = 24333;
inline constexpr int FileSaveAs = 24334;
inline constexpr int SaveTextOnly = 24336;
inline constexpr int FileClose = 24339;
inline constexpr int WebPageTitle = 10201;

// Character styles.
inline constexpr int StyleEm = 10001;
inline constexpr int StyleStrong = 10002;
inline constexpr int StyleCode = 10003;
inline constexpr int StyleKbd = 10004;
inline constexpr int StyleVar = 10005;
inline constexpr int StyleSamp = 10006;
inline constexpr int StyleCite = 10007;
inline constexpr int StyleDfn = 10008;
inline constexpr int Bold = 10009;
inline constexpr int Italic = 10010;
inline constexpr int StyleTt = 10011;
inline constexpr int StyleUnderline = 10012;
inline constexpr int PlainSelection = 10013;
inline constexpr int CombineStylesOn = 10014;
inline constexpr int CombineStylesOff = 10015;
inline constexpr int SetFontSize = 10221;
inline constexpr int Blink = 10222;
inline constexpr int CommandSpareB = 10223;
// The tool bar's toggle buttons.
inline constexpr int ToggleBold = 19124;
inline constexpr int ToggleItalic = 19125;

// Element properties, centring and moving, from the menus of the different element kinds.
inline constexpr int FormElementProperties = 10030;
inline constexpr int ElementProperties = 10031;
inline constexpr int RuleProperties = 10032;
inline constexpr int ListProperties = 10034;
inline constexpr int TableElementProperties = 10403;
inline constexpr int CenterElement = 10033; // also the tool bar's Center button
inline constexpr int CenterElement2 = 10036;
inline constexpr int CenterElement3 = 10037;
inline constexpr int CenterElement4 = 10039;
inline constexpr int CenterElement5 = 10405;
inline constexpr int CenterElement6 = 10414;
inline constexpr int MoveElement = 10035;
inline constexpr int MoveElement2 = 10038;
inline constexpr int MoveElement3 = 10040;
inline constexpr int MoveElement4 = 10041;
inline constexpr int MoveElement5 = 10406;
inline constexpr int MoveElement6 = 10416;

// Headings and whole-block formats.
inline constexpr int Heading1 = 10101;
inline constexpr int Heading2 = 10102;
inline constexpr int Heading3 = 10103;
inline constexpr int Heading4 = 10104;
inline constexpr int Heading5 = 10105;
inline constexpr int Heading6 = 10106;
inline constexpr int HeadingToPlain = 10107;
inline constexpr int ListUnordered = 10301;
inline constexpr int ListOrdered = 10302;
inline constexpr int ListDefinition = 10303;
inline constexpr int AddressBlock = 10311;
inline constexpr int FormatWholeElement = 10312;
inline constexpr int PlainText = 10313;
inline constexpr int Monospace = 10314;
inline constexpr int Indent = 10315;
inline constexpr int NewParagraph = 10316;
inline constexpr int MakeDefinitionTerm = 10401;
inline constexpr int MakeDefinitionItem = 10402;
inline constexpr int MakeListItem = 10449;

// Pictures.
inline constexpr int ImageResize = 103;
inline constexpr int ImageLayout = 10351;
inline constexpr int AlignBottom = 10352;
inline constexpr int ImageCommandA = 10353;
inline constexpr int AlignMiddle = 10355;
inline constexpr int ImageFlagOn = 10356;
inline constexpr int ImageFlagOnAlt = 10357;
inline constexpr int AlignTextTop = 10358;
inline constexpr int AlignBaseline = 10359;
inline constexpr int AlignTop = 10360;
inline constexpr int AlignAbsMiddle = 10361;
inline constexpr int AlignAbsBottom = 10362;
inline constexpr int AlignRight = 10363;
inline constexpr int AlignLeft = 10364;
inline constexpr int AlignDefault = 10365;
inline constexpr int ImageCommandB = 10366;
inline constexpr int ChangeImage = 10400;
inline constexpr int DeleteInlineElement = 10415;
inline constexpr int ImageCommandC = 30405;
inline constexpr int EditButtonImage = 30460;
inline constexpr int EditHeadingImage = 30470;

// Forms and tables.
inline constexpr int FormProperties = 10413;
inline constexpr int FormItemProperties = 19108;
inline constexpr int CellVAlignTop = 19140;
inline constexpr int CellVAlignMiddle = 19141;
inline constexpr int CellVAlignBottom = 19142;
inline constexpr int TableProperties = 19143;
inline constexpr int CellProperties = 19144;
inline constexpr int DeleteLastColumn = 19202;
inline constexpr int DeleteLastRow = 19203;

// The clipboard and the selection.
inline constexpr int EditCut = 24322;
inline constexpr int EditCopy = 24323;
inline constexpr int EditPaste = 24324;
inline constexpr int UnselectAll = 19126;
inline constexpr int DeleteSelection = 19128;

// Page colours and the background picture.
inline constexpr int ColorText = 24500;
inline constexpr int ColorBackground = 24501;
inline constexpr int ColorLink = 24502;
inline constexpr int ColorVisitedLink = 24507;
inline constexpr int ColorActiveLink = 24508;
inline constexpr int ColorBlink = 24512;
inline constexpr int ColorTarget = 19109;
inline constexpr int ShowBackgroundImage = 10595;
inline constexpr int SetBackgroundImage = 10224;
inline constexpr int RemoveBackgroundImage = 10225;
inline constexpr int DisplayHtmlText = 10226;
inline constexpr int DocOptions = 10603;
inline constexpr int NoOp19149 = 19149;

// Inserting elements.
inline constexpr int InsertHeader = 10202;
inline constexpr int InsertText = 10204;
inline constexpr int InsertList = 10205;
inline constexpr int InsertListItem = 10206;
inline constexpr int InsertImage = 10207;
inline constexpr int InsertRawHtml = 10208;
inline constexpr int InsertForm = 10209;
inline constexpr int InsertTable = 10210;
inline constexpr int InsertPlainRule = 10220;
inline constexpr int InsertLibraryRule = 30003;
inline constexpr int InsertBullet = 19133;
inline constexpr int InsertLibraryButton = 30501;
inline constexpr int InsertCustomButton = 30500;
inline constexpr int InsertLibraryHeading = 31687;
inline constexpr int InsertCustomHeading = 31688;
inline constexpr int InsertCounter = 19146;
inline constexpr int InsertCheckbox = 19115;
inline constexpr int InsertHiddenField = 19116;
inline constexpr int InsertMultilineField = 19117;
inline constexpr int InsertPasswordField = 19118;
inline constexpr int InsertRadioButton = 19119;
inline constexpr int InsertResetButton = 19120;
inline constexpr int InsertSubmitButton = 19121;
inline constexpr int InsertTextField = 19122;
inline constexpr int InsertField = 30010; // the field first, its properties afterwards

// Deleting elements.
inline constexpr int DeleteElement = 10020;
inline constexpr int DeleteElement2 = 10021;
inline constexpr int DeleteList = 10022;
inline constexpr int DeleteElement4 = 10023;
inline constexpr int DeleteElement5 = 10024;
inline constexpr int DeleteThisElement = 10025;
inline constexpr int DeleteListItem = 10404;
inline constexpr int Undelete = 24321;

// Find, spelling and thesaurus.
inline constexpr int EditFind = 24351;
inline constexpr int EditReplace = 24352;
inline constexpr int EditFindNext = 24353;
inline constexpr int Spelling = 19114;
inline constexpr int Thesaurus = 30900;

// Browser, editor, keywords, publishing and links.
inline constexpr int ViewInBrowser = 24510;
inline constexpr int FilePrint = 24337;
inline constexpr int LaunchHomePage = 30687;
inline constexpr int LaunchWhatsNew = 30686;
inline constexpr int LaunchTechSupport = 30688;
inline constexpr int ViewHtmlText = 24511;
inline constexpr int SearchKeywords = 19147;
inline constexpr int PublishFirstTime = 19110;
inline constexpr int PublishTrial = 19131;
inline constexpr int UpdateWebSite = 19111;
inline constexpr int ChangeAccountInfo = 19112;
inline constexpr int CloseAccount = 19113;
inline constexpr int ViewSiteUrl = 19132;
inline constexpr int WebPagePassword = 19145;
inline constexpr int ValidateLinks = 30685;

} // namespace CommandId

// The page menus' submenus that the view greys as a whole (zarnWindowView::SubmenuStates); a menu
// builder gives each of these submenus its id, so that it is found however the menu bar is laid
// out.
namespace SubmenuId {
inline constexpr int FormItem = 30;          // Insert, "&Form item"
inline constexpr int EntireTextElement = 31; // Format, "Entire Text &Element"
inline constexpr int SelectedText = 32;      // Format, "Selected &Text"
inline constexpr int Image = 33;             // Format, "&Image"
} // namespace SubmenuId
