# The layer check on a made-up pair of layers, low below high: cmake -DFILE=<file> -P check.cmake
set(CONFIG "${OUT}/layers_fixture.cmake")
file(WRITE "${CONFIG}" "set(LAYER low)\nset(FILES \"${FILE}\")\nset(REACH \"low\")\n"
     "set(OWNERS \"low=low;high=high\")\nset(FILE_PLACES \"\")\n"
     "set(ROOT \"${CMAKE_CURRENT_LIST_DIR}\")\n")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_layer.cmake")
