/*
 * Builds the tail piece by passing its root to the base.
 */
#include "model/mo_tail.h"

#include "model/so_layout.h"

TMOTail::TMOTail(TSOLayout* root) : TManipulationObject(root) { }
