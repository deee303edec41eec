# One object library per source folder. A folder's headers are reachable only
# through its own include root, a directory in the build tree holding a single
# link named after the folder; a target sees the roots of the folders it USES
# and no others, so an include against the direction of the folders
# (model < textio < capacity, settlement < driver) does not compile.
function(kerop_folder_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

  set(target kerop_${folder})
  add_library(${target} OBJECT ${arg_SOURCES})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${target} PUBLIC ${arg_USES})
  # The same objects go into the shared library (ZIVURE visible only) and the
  # static one the tests link.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
