// A device context for measuring on the view's window outside a paint.
#pragma once

#include <memory>

class TDC;
class TPageView;

// The view's client context; without a view a memory context of its own. Either starts with the
// system font, as every context does.
std::unique_ptr<TDC> ViewDC(TPageView* view);
