# Run by cmake --install after the desktop entry and the type of the
# situation files are in place: brings the desktop's caches of those folders
# up to date where the tools are installed (shared-mime-info,
# desktop-file-utils), so that file managers offer Molvane for .molv files.
# A staged install (DESTDIR) leaves that to the package's own scripts.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(share "${CMAKE_INSTALL_PREFIX}/${MOLVANE_DATADIR}")
foreach(step IN ITEMS "update-mime-database;mime" "update-desktop-database;applications")
  list(GET step 0 tool)
  list(GET step 1 folder)
  find_program(MOLVANE_${tool} ${tool})
  if(NOT MOLVANE_${tool})
    message(STATUS "Not found: ${tool}; run it on ${share}/${folder} once it is installed")
    continue()
  endif()
  message(STATUS "Running: ${tool} ${share}/${folder}")
  execute_process(COMMAND ${MOLVANE_${tool}} "${share}/${folder}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${share}/${folder} did not finish: ${result}")
  endif()
endforeach()
