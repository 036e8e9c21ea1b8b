#pragma once

#include <cstddef>

// Asks the system to back the whole 2 MiB pages within [data, data + bytes) with huge pages,
// before they are first written. On these machines the first touch of a 4 KiB page costs
// more than filling it, so a buffer of many megabytes (a long recording, a cell of 100 MB)
// is filled many times faster in 2 MiB pages. Does nothing where the system has none.
void adviseHugePages(void* data, std::size_t bytes);
