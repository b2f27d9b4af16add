// The rule and list property dialogs as a test answers them: each runs the edit function the test
// set (which changes the element as the dialog's OK would and answers the button), else answers
// OK; the numbers of the dialogs shown are kept. Made after the page's dialogs, it takes their
// place as the installed factory.
#pragma once

#include <functional>
#include <vector>

#include "tests/support/test_page.h"

class TPropertyDialogs : public TTestDialogs {
public:
    int ExecuteRuleDlg(TPageView*, TStorageObjectHR* rule) override { return Show(38, rule_dialog, rule); }
    int ExecuteRuleImageDlg(TPageView*, TStorageObjectHR* rule) override { return Show(36, rule_image_dialog, rule); }
    int ExecuteListDlg(TPageView*, TStorageObjectList* list) override { return Show(41, list_dialog, list); }

    std::function<int(TStorageObjectHR*)> rule_dialog;
    std::function<int(TStorageObjectHR*)> rule_image_dialog;
    std::function<int(TStorageObjectList*)> list_dialog;
    std::vector<int> shown;

private:
    template <class T>
    int Show(int dialog, const std::function<int(T*)>& edit, T* element)
    {
        shown.push_back(dialog);
        return edit ? edit(element) : IDOK;
    }
};
