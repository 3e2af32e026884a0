# Builds one Tarvolin library: a shared library named Tarvolin that exports exactly the symbols
# its front end declares, with its module images compiled in.
#   tarvolin_add_library(TARGET DIRECTORY SYMBOL IMAGES... SOURCES... DEF file MAP file)
function(tarvolin_embed_images output symbol)
  list(JOIN ARGN "|" joined)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DSYMBOL=${symbol} -DIMAGES=${joined}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_images.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/embed_images.cmake
    COMMENT "Embedding ${symbol} module images"
    VERBATIM)
endfunction()

function(tarvolin_shared_library target subdirectory def_file map_file)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME Tarvolin
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/${subdirectory}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/${subdirectory}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "")
    # The .def file alone decides what is exported, and under which exact names.
    target_sources(${target} PRIVATE ${def_file})
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  else()
    target_link_options(${target} PRIVATE -Wl,--version-script=${map_file})
    if(TARVOLIN_SANITIZE STREQUAL "")
      # A sanitizer's run time comes with the program that loads the library.
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map_file})
  endif()
endfunction()
