# Refuses an include that runs up the layers (run by the build, see
# CMakeLists.txt). Each rule: a path prefix, then the folders its files may
# include from; the first rule whose prefix matches a file holds. Includes
# without a folder (the file's own neighbours) are not checked. Inside the
# core the records and their tables (dataset/, regional/) lie below the
# calculators (calc/), below the schedule forms (schedule16/), below the
# export writer (export/); the layers above the records reach the data set's
# calls into them through the registry dataset/QVDataParts.h. The calculators'
# internal headers (calc/internal/) serve calc/ alone.
# It refuses a circle too: two units of one folder (a unit is a header with
# its source; a detail header "<name>Internal.h" belongs to unit <name>) that
# include each other both ways. The circles that stood when the check came
# are listed below; the list may only shrink.
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
cmake_policy(VERSION 3.25)
set(records "dataset regional foundation platform")
set(rules
  "platform/|platform"
  "foundation/|foundation platform"
  "dataset/|${records}"
  "regional/|${records}"
  "calc/|calc ${records}"
  "schedule16/|schedule16 calc ${records}"
  "export/|export schedule16 calc ${records}"
  "formprint/|formprint platform")

set(known_circles
  "dataset/QVData dataset/QVIkkatuGoukei"
  "dataset/QVData dataset/QVKanyosaki"
  "dataset/QVData dataset/QVLeaseSisan"
  "dataset/QVData dataset/QVShougakuSisan"
  "dataset/QVData dataset/QVSisan"
  "formprint/PCCust formprint/PCCustFile"
  "formprint/PCCust formprint/PCCustForm"
  "formprint/PCCustForm formprint/PCNest"
  "formprint/PCCustForm formprint/PCWindow")

set(failures)
foreach(top platform foundation dataset calc schedule16 export regional formprint)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp)
  foreach(file ${files})
    set(allowed)
    foreach(rule ${rules})
      string(REPLACE "|" ";" parts "${rule}")
      list(GET parts 0 prefix)
      string(FIND "${file}" "${prefix}" at)
      if(at EQUAL 0)
        list(GET parts 1 allowed)
        string(REPLACE " " ";" allowed "${allowed}")
        break()
      endif()
    endforeach()
    string(REGEX REPLACE "(Internal)?\\.[a-z]+$" "" unit "${file}")
    get_filename_component(unit_dir "${unit}" DIRECTORY)
    list(APPEND units "${unit}")
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" target "${line}")
      set(ok FALSE)
      foreach(a ${allowed})
        string(FIND "${target}" "${a}" at)
        if(at EQUAL 0)
          string(LENGTH "${a}" n)
          string(SUBSTRING "${target}" ${n} 1 next)
          if(next STREQUAL "/")
            set(ok TRUE)
          endif()
        endif()
      endforeach()
      string(FIND "${target}" "calc/internal/" internal)
      string(FIND "${file}" "calc/" in_calc)
      if(internal EQUAL 0 AND NOT in_calc EQUAL 0)
        list(APPEND failures "${file} includes ${target}, an internal header of the calculators")
      elseif(NOT ok)
        list(APPEND failures "${file} includes ${target}, a layer above it or beside it")
      endif()
      string(REGEX REPLACE "(Internal)?\\.[a-z]+$" "" target_unit "${target}")
      get_filename_component(target_dir "${target_unit}" DIRECTORY)
      if(target_dir STREQUAL unit_dir AND NOT target_unit STREQUAL unit)
        list(APPEND "uses_${unit}" "${target_unit}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES units)
set(circles)
foreach(a ${units})
  foreach(b ${uses_${a}})
    if(a STRLESS b)
      list(FIND "uses_${b}" "${a}" back)
      if(NOT back EQUAL -1)
        list(APPEND circles "${a} ${b}")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES circles)
foreach(pair ${circles})
  if(NOT pair IN_LIST known_circles)
    string(REPLACE " " " and " text "${pair}")
    list(APPEND failures "${text} include each other (a circle: cut it with a header of what both need)")
  endif()
endforeach()
foreach(pair ${known_circles})
  if(NOT pair IN_LIST circles)
    list(APPEND failures "the circle ${pair} is gone: take it off known_circles")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Include against the layering or in a circle (see the folder map in README.md):\n  ${text}")
endif()
