/*
 * Holds the storage of two process-wide flags, both clear at start.
 */
#include "model/process_flags.h"

bool QuietLoading = false;
bool InsertionFlag = false;
