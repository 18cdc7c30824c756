# The program's layers, bottom up. Each layer is one library (or the executable) built from
# its places: folders, whose .cpp and .h files directly inside are the layer's, or single
# files, which belong to that layer rather than to their folder's. A layer links the layers it
# names as USES, and its files may include only its own headers and those of the layers below
# it along USES: an include that goes up or round stops the build, naming the file and header.
#
#   hijaa_layer(<name> PLACES <folder or file>... [USES <layer>...] [LINKS <target>...]
#               [PRIVATE_LINKS <target>...] [EXECUTABLE])
#   ...
#   hijaa_build_layers()   # after the last layer: makes the targets and their include checks

set(HIJAA_LAYERS "" CACHE INTERNAL "")

function(hijaa_layer name)
  cmake_parse_arguments(L "EXECUTABLE" "" "PLACES;USES;LINKS;PRIVATE_LINKS" ${ARGN})
  foreach(used IN LISTS L_USES)
    if(NOT used IN_LIST HIJAA_LAYERS)
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not a layer below it")
    endif()
  endforeach()
  set(HIJAA_LAYERS ${HIJAA_LAYERS} ${name} CACHE INTERNAL "")
  set_property(GLOBAL PROPERTY HIJAA_LAYER_${name}_PLACES ${L_PLACES})
  set_property(GLOBAL PROPERTY HIJAA_LAYER_${name}_USES ${L_USES})
  set_property(GLOBAL PROPERTY HIJAA_LAYER_${name}_LINKS ${L_LINKS})
  set_property(GLOBAL PROPERTY HIJAA_LAYER_${name}_PRIVATE_LINKS ${L_PRIVATE_LINKS})
  set_property(GLOBAL PROPERTY HIJAA_LAYER_${name}_EXECUTABLE ${L_EXECUTABLE})
endfunction()

# The layers a layer may include from: itself and everything below it along USES.
function(_hijaa_reach name out)
  set(reach ${name})
  get_property(uses GLOBAL PROPERTY HIJAA_LAYER_${name}_USES)
  foreach(used IN LISTS uses)
    _hijaa_reach(${used} below)
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(hijaa_build_layers)
  # Which layer each place belongs to; single files are taken out of their folder's layer.
  set(owners "")
  set(file_places "")
  foreach(layer IN LISTS HIJAA_LAYERS)
    get_property(places GLOBAL PROPERTY HIJAA_LAYER_${layer}_PLACES)
    foreach(place IN LISTS places)
      list(APPEND owners "${place}=${layer}")
      if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${place}")
        list(APPEND file_places "${place}")
      endif()
    endforeach()
  endforeach()

  foreach(layer IN LISTS HIJAA_LAYERS)
    get_property(places GLOBAL PROPERTY HIJAA_LAYER_${layer}_PLACES)
    set(files "")
    foreach(place IN LISTS places)
      if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${place}")
        file(GLOB found CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
             "${CMAKE_SOURCE_DIR}/${place}/*.cpp" "${CMAKE_SOURCE_DIR}/${place}/*.h")
        list(REMOVE_ITEM found ${file_places})
        list(APPEND files ${found})
      else()
        list(APPEND files "${place}")
      endif()
    endforeach()
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND "${CMAKE_SOURCE_DIR}/")

    get_property(executable GLOBAL PROPERTY HIJAA_LAYER_${layer}_EXECUTABLE)
    get_property(uses GLOBAL PROPERTY HIJAA_LAYER_${layer}_USES)
    get_property(links GLOBAL PROPERTY HIJAA_LAYER_${layer}_LINKS)
    get_property(private_links GLOBAL PROPERTY HIJAA_LAYER_${layer}_PRIVATE_LINKS)
    if(executable)
      add_executable(${layer} ${sources})
      target_link_libraries(${layer} PRIVATE ${uses} ${links} ${private_links})
    elseif(sources)
      add_library(${layer} STATIC ${sources})
      target_link_libraries(${layer} PUBLIC ${uses} ${links} PRIVATE ${private_links})
      target_include_directories(${layer} PUBLIC "${CMAKE_SOURCE_DIR}")
    else()
      add_library(${layer} INTERFACE)
      target_link_libraries(${layer} INTERFACE ${uses} ${links})
      target_include_directories(${layer} INTERFACE "${CMAKE_SOURCE_DIR}")
    endif()

    # The include check, run again whenever one of the layer's files changes.
    _hijaa_reach(${layer} reach)
    set(config "${CMAKE_BINARY_DIR}/layers/${layer}.cmake")
    file(WRITE "${config}.in"
         "set(LAYER ${layer})\nset(FILES \"${files}\")\nset(REACH \"${reach}\")\n"
         "set(OWNERS \"${owners}\")\nset(FILE_PLACES \"${file_places}\")\n"
         "set(ROOT \"${CMAKE_SOURCE_DIR}\")\n")
    configure_file("${config}.in" "${config}" COPYONLY)
    set(stamp "${CMAKE_BINARY_DIR}/layers/${layer}.ok")
    set(inputs ${files})
    list(TRANSFORM inputs PREPEND "${CMAKE_SOURCE_DIR}/")
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" -DCONFIG=${config} -DSTAMP=${stamp}
              -P "${CMAKE_SOURCE_DIR}/cmake/check_layer.cmake"
      DEPENDS ${inputs} "${config}" "${CMAKE_SOURCE_DIR}/cmake/check_layer.cmake"
      COMMENT "Checking the includes of layer ${layer}")
    add_custom_target(${layer}_includes DEPENDS "${stamp}")
    add_dependencies(${layer} ${layer}_includes)
  endforeach()
endfunction()
