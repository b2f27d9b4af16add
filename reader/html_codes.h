// The codes the reader gives the tag and attribute names of the program's HTML dialect
// (reader/recognizers.h turns names into them). The builders switch on these, never on names.
#pragma once

namespace tag {

// A known start tag has a code 1001-1071; its end tag (a slash before the name) has that code
// plus 1000 (2001-2071). 0 is every name the reader does not know.
inline constexpr int EndOffset = 1000;
constexpr int End(int code) { return code + EndOffset; }
constexpr bool IsEnd(int code) { return code > 2 * EndOffset; }

inline constexpr int A = 1001;
inline constexpr int ADDRESS = 1002;
inline constexpr int BLOCKQUOTE = 1003;
inline constexpr int B = 1004;
inline constexpr int BODY = 1005;
inline constexpr int BR = 1007;
inline constexpr int CODE = 1008;
inline constexpr int CITE = 1009;
inline constexpr int DL = 1011;
inline constexpr int DT = 1012;
inline constexpr int DD = 1013;
inline constexpr int DFN = 1014;
inline constexpr int EM = 1015;
inline constexpr int H1 = 1016;
inline constexpr int H2 = 1017;
inline constexpr int H3 = 1018;
inline constexpr int H4 = 1019;
inline constexpr int H5 = 1020;
inline constexpr int H6 = 1021;
inline constexpr int HR = 1022;
inline constexpr int HTML = 1023;
inline constexpr int HEAD = 1024;
inline constexpr int I = 1025;
inline constexpr int IMG = 1027;
inline constexpr int KBD = 1028;
inline constexpr int LISTING = 1029;
inline constexpr int LI = 1030;
inline constexpr int OL = 1034;
inline constexpr int P = 1035;
inline constexpr int PRE = 1036;
inline constexpr int STRONG = 1037;
inline constexpr int SAMP = 1038;
inline constexpr int TITLE = 1039;
inline constexpr int TT = 1040;
inline constexpr int U = 1041;
// UL, DIR and MENU are one list tag to the reader.
inline constexpr int UL = 1042;
inline constexpr int VAR = 1043;
// "<!--", the start of a comment; its "end tag" is the name "--" (or "/!--").
inline constexpr int COMMENT = 1044;
inline constexpr int FONT = 1045;
inline constexpr int CENTER = 1046;
inline constexpr int FORM = 1047;
inline constexpr int TABLE = 1048;
inline constexpr int TH = 1049;
inline constexpr int TR = 1050;
inline constexpr int TD = 1051;
inline constexpr int CAPTION = 1052;
inline constexpr int BLINK = 1053;
inline constexpr int INPUT = 1055;
inline constexpr int TEXTAREA = 1056;
inline constexpr int SELECT = 1057;
inline constexpr int OPTION = 1058;
inline constexpr int BIG = 1059;
inline constexpr int SMALL = 1060;
inline constexpr int SUB = 1061;
inline constexpr int SUP = 1062;
inline constexpr int Q = 1063;
inline constexpr int LANG = 1064;
inline constexpr int AU = 1065;
inline constexpr int PERSON = 1066;
inline constexpr int ACRONYM = 1067;
inline constexpr int ABBREV = 1068;
inline constexpr int INS = 1069;
inline constexpr int DEL = 1070;
inline constexpr int S = 1071;

}

// Attribute codes, named as the attributes are written. 0 is every name the reader does not know;
// an attribute a builder does not take is kept as the element's extra-attribute text.
namespace attr {

inline constexpr int SRC = 1;
inline constexpr int ALIGN = 2;
inline constexpr int NAME = 3;
inline constexpr int HREF = 4;
inline constexpr int ALT = 5;
inline constexpr int BGCOLOR = 6;
inline constexpr int TEXT = 7;
inline constexpr int LINK = 8;
inline constexpr int VLINK = 9;
inline constexpr int ALINK = 10;
inline constexpr int BACKGROUND = 11;
inline constexpr int SIZE = 12;
inline constexpr int WIDTH = 13;
inline constexpr int NOSHADE = 14;
inline constexpr int BORDER = 15;
inline constexpr int HEIGHT = 16;
inline constexpr int VSPACE = 17;
inline constexpr int HSPACE = 18;
inline constexpr int COLSPAN = 19;
inline constexpr int ROWSPAN = 20;
inline constexpr int VALIGN = 21;
inline constexpr int NOWRAP = 22;
inline constexpr int CELLSPACING = 23;
inline constexpr int CELLPADDING = 24;
inline constexpr int ACTION = 25;
inline constexpr int CHECKED = 26;
inline constexpr int COLS = 27;
inline constexpr int ENCTYPE = 28;
inline constexpr int ISMAP = 29;
inline constexpr int MAXLENGTH = 30;
inline constexpr int MULTIPLE = 31;
inline constexpr int METHOD = 32;
inline constexpr int ROWS = 33;
inline constexpr int SELECTED = 34;
inline constexpr int TYPE = 35;
inline constexpr int VALUE = 36;
inline constexpr int START = 37;
inline constexpr int CLEAR = 38;
// The program's own attributes.
inline constexpr int QVAT_BLINK = 39;
inline constexpr int QVAT_TABLETYPE = 40;
inline constexpr int QVAT_TABLEREN = 41;
inline constexpr int QVAT_FANCYRULE = 42;
inline constexpr int QVAT_CUSTOMRULE = 43;
inline constexpr int QVAT_FANCYBUTTON = 44;
inline constexpr int QVAT_CUSTOMBUTTON = 45;
inline constexpr int QVAT_CUSTOMHEADING = 46;
inline constexpr int QVAT_FANCYBULLET = 47;
inline constexpr int QVAT_CUSTOMBULLET = 48;
inline constexpr int QVAT_COUNTER = 49;
inline constexpr int QVAT_FANCYRULE_WIDTH = 50;
inline constexpr int QVAT_FANCYRULE_HEIGHT = 51;
inline constexpr int QVAT_FANCYBULLET_VSPACE = 52;
inline constexpr int QVAT_FANCYBULLET_HSPACE = 53;
inline constexpr int QVAT_PLAINBULLET = 54;
inline constexpr int QVAT_PLAINHEADING = 55;

}
