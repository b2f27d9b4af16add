// The dialogs that elements open themselves, made by the dialogs layer. The application installs
// its factory at start-up; until then (and in tests that install none) every dialog answers its
// default button without showing anything.
#pragma once

class TPageView;

class TDialogFactory {
public:
    virtual ~TDialogFactory() = default;

    // The insert-position dialog (dialog 3) over the view: IDYES "Before", IDNO "After" (the
    // default button) or IDCANCEL.
    virtual int ExecuteInsertDlg(TPageView* view) = 0;
};

// The installed factory, or the one that answers default buttons.
TDialogFactory& DialogFactory();
// Installs a factory (not owned); nullptr restores the default one.
void SetDialogFactory(TDialogFactory* factory);
