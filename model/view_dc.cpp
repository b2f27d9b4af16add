// A device context for measuring on the view's window.
#include "model/view_dc.h"

#include "model/page_view.h"
#include "platform/dc.h"

std::unique_ptr<TDC> ViewDC(TPageView* view)
{
    if (view)
        return view->GetClientDC();
    return std::make_unique<TMemoryDC>();
}
