// Templates of the small dialogs about a whole page: its title and head, its password, where a
// new first element goes, the site's address, printing, and the publishing account.
#pragma once

#include "platform/dialog_template.h"

extern const TDialogTemplate DialogDocInfo;         // 1 "Document information"
extern const TDialogTemplate DialogInsertPosition;  // 3 "Insert element"
extern const TDialogTemplate DialogSiteUrl;         // 4 "Web Site URL"
extern const TDialogTemplate DialogPagePassword;        // 8 "Web Page Password Protection"
extern const TDialogTemplate DialogTitle;           // 37 "Web Page Title and Bookmark"
extern const TDialogTemplate DialogToPrint;         // 62 "To print"
extern const TDialogTemplate DialogPublishAccount;  // 210 "Web Publishing Account" (ours)
