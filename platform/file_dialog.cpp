// The common file dialogs, shown through the backend.
#include "platform/file_dialog.h"

#include "platform/backend.h"

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, std::string title)
    : parent_(parent), data_(data), title_(std::move(title))
{
}

int TFileSaveDialog::Execute()
{
    return Backend().FileSaveDialog(*this);
}
