// A sample dialog with one control of every kind and accented texts: what the dialog layer's tests
// build on screen and headless to show that a template comes out the same on both.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int IDD_SAMPLE = 900;

extern const TDialogTemplate DialogSample;
