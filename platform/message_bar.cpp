/*
 * Defines the program's one shared status bar pointer, null at start.
 */
#include "platform/message_bar.h"

TMessageBar* StatusBar = nullptr;
