# cmake -DTOOL=zelvora-library -DSOURCE=data/Program -DSTAGING=dir -DDEST=runtime/ZVdat
#       -DSTAMP=file -P EncryptLibrary.cmake
# Runs `TOOL encrypt` on a staging copy of SOURCE and moves the encrypted library and step
# files it writes into DEST, replacing those of an earlier run.
foreach(var TOOL SOURCE STAGING DEST STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EncryptLibrary.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING})
file(COPY ${SOURCE}/ DESTINATION ${STAGING}/Program)

execute_process(COMMAND ${TOOL} encrypt ${STAGING}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "zelvora-library encrypt failed (${result}):\n${output}")
endif()

# The tool writes the data folder as ZVdat; take any letter case.
file(GLOB made_dirs LIST_DIRECTORIES true ${STAGING}/*)
set(made)
foreach(dir IN LISTS made_dirs)
  get_filename_component(name ${dir} NAME)
  string(TOLOWER "${name}" lower)
  if(IS_DIRECTORY ${dir} AND lower STREQUAL "zvdat")
    file(GLOB found ${dir}/*)
    list(APPEND made ${found})
  endif()
endforeach()
set(library_found FALSE)
foreach(file IN LISTS made)
  get_filename_component(name ${file} NAME)
  if(name STREQUAL "AAZV5q.zvp")
    set(library_found TRUE)
  endif()
endforeach()
if(NOT library_found)
  message(FATAL_ERROR "zelvora-library encrypt wrote no ZVdat/AAZV5q.zvp into ${STAGING}:\n${output}")
endif()

file(MAKE_DIRECTORY ${DEST})
file(GLOB old ${DEST}/Zv*.zvd ${DEST}/AAZV5q.zvp)
if(old)
  file(REMOVE ${old})
endif()
foreach(file IN LISTS made)
  get_filename_component(name ${file} NAME)
  file(RENAME ${file} ${DEST}/${name})
endforeach()
file(REMOVE_RECURSE ${STAGING})
file(TOUCH ${STAMP})
