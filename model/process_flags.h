// Process-wide flags that elements consult. Everything runs on the user-interface thread; nothing
// here is locked.
#pragma once

// Set while a page is read (by every reader level) and while the view lays a page out for the
// first time. While it is set, elements show no message boxes: the target and form-field name
// registries register duplicates silently, and missing pictures give no warning.
extern bool QuietLoading;

// Set while an element is inserted into a text (the view's insert commands) and while a form
// field's property dialog runs: the text that receives an embedded element leaves its selection
// untouched.
extern bool InsertionFlag;
