/*
 * Defines the shared button pointers, null until the application sets them.
 */
#include "platform/tool_button.h"

TToolButton* BoldButton = nullptr;
TToolButton* ItalicButton = nullptr;
TToolButton* CenterButton = nullptr;
