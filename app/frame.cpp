// The main window's state.
#include "app/frame.h"

zarnFrame::zarnFrame() : client_(this)
{
}
