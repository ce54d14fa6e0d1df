#pragma once
// Asking for a block's memory in large pages.
#include <cstddef>

// Asks for the memory of a large block, mostly written once, in large
// pages where the system gives them on request: first touching it then
// costs a fault per two megabytes rather than per page.  Only a hint: where
// large pages are not to be had, nothing changes.
void PreferLargePages(void* block, std::size_t size);
