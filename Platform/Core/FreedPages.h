#pragma once

namespace core {

// Keeps the pages of freed memory in the process for the next allocation instead of handing them
// back to the system. A screen paints into pictures of a full window (megabytes each) and frees
// them when it goes; handed back, the next screen's pictures take every page again as a fresh
// fault, which costs more than the painting itself. Memory up to a few full-window pictures stays
// with the process once used (below that size an allocation comes from the heap, and the heap
// keeps that much free at its top). Called first thing, before anything allocates much.
void keepFreedPages();

}  // namespace core
