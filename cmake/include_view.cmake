# Include views: how each layer's headers reach only the layers above it.
#
# The repository root is on no target's include path. Instead every layer target gets a
# view of its own, a directory in the build tree holding symlinks to its folders:
#
#   build/include/tolvane_engine/engine       -> <source>/engine
#   build/include/tolvane_fs_resolve/platform/fs/resolve -> <source>/platform/fs/resolve
#   build/include/tolvane_win_types/platform/win_types.h -> <source>/platform/win_types.h
#
# so `#include "engine/sweep.h"` keeps its spelling, and it resolves only in targets that
# link tolvane_engine (the view is a PUBLIC or INTERFACE include directory, passed on by
# target_link_libraries along the layer arrows and nowhere else).
#
#   tolvane_include_view(<target> <PUBLIC|INTERFACE|PRIVATE> <folder or file>...)
#     <folder or file> is a path relative to the repository root; it must exist.
#   tolvane_check_include_paths()
#     fails the configure when any target puts the repository root on its include path.

function(tolvane_include_view target scope)
  set(view ${PROJECT_BINARY_DIR}/include/${target})
  foreach(part ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${part})
      message(FATAL_ERROR "include view of ${target}: ${part} does not exist")
    endif()
    get_filename_component(parent ${view}/${part} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${part} ${view}/${part} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${view})
endfunction()

# Every target below `dir`, in its own directory and all subdirectories.
function(tolvane_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tolvane_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(tolvane_check_include_paths)
  tolvane_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(dirs ${target} ${property})
      if(NOT dirs)
        continue()
      endif()
      foreach(dir ${dirs})
        string(REGEX REPLACE "/+$" "" dir "${dir}")
        if(dir STREQUAL PROJECT_SOURCE_DIR)
          message(FATAL_ERROR
            "target ${target} puts the repository root on its include path (${property}); "
            "link the layer targets it may use instead: each brings its own include view")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
