# The layer check on a made-up pair of layers, low below high: cmake -DFILE=<file> -P check.cmake
# The layer is described here, not in a file, so that the cases running side by side share
# nothing.
set(LAYER low)
set(FILES "${FILE}")
set(REACH low)
set(OWNERS "low=low;high=high")
set(FILE_PLACES "")
set(ROOT "${CMAKE_CURRENT_LIST_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_layer.cmake")
