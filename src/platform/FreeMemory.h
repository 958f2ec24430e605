#pragma once

// Hands the heap's free memory back to the system, where the C library keeps it for reuse
// otherwise (after a large selection or list has gone). Any thread; costs a pass over the
// heap, so it is called when a large amount of data has just been freed.
namespace FreeMemory {

void giveBack();

} // namespace FreeMemory
