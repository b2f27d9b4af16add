// The program's entry routine.
#include "app/program.h"

#include <exception>

#include "app/zarn_app.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "view/program_state.h"

// Starts the program in order of need: data folders, instance lock, shared state, application. The
// lock stands outside the try block, so it is held until zarnApp's destructor has saved the
// settings. Failure at a step answers -1.
int OwlMain(const TRunApp& run)
{
    std::string error;
    if (!PrepareFolders(ShippedDataFolder(), &error)) {
        MessageBox(error, "Zoredadadozu Curvanta", MB_OK | MB_ICONERROR);
        return -1;
    }
    TSingleInstanceLock lock;
    if (!lock.Acquire()) {
        MessageBox("Cannot run multiple copies of Zoredadadozu Curvanta", "Zoredadadozu Curvanta", MB_OK | MB_ICONWARNING);
        return -1;
    }
    try {
        StartProgramState();
        zarnApp app;
        return run(app);
    } catch (const std::exception& e) {
        MessageBox(e.what(), "Exception", MB_OK);
        return -1;
    } catch (...) {
        return -1;
    }
}
