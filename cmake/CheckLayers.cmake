# Refuses an include that runs up the layers (run by the build, see
# CMakeLists.txt). Each rule: a path prefix, then the folders its files may
# include from; the first rule whose prefix matches a file holds. Includes
# without a folder (the file's own neighbours) are not checked.
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
set(core "dataset calc schedule16 export regional foundation platform")
set(rules
  "platform/|platform"
  "foundation/|foundation platform"
  "dataset/|${core}"
  "calc/|${core}"
  "schedule16/|${core}"
  "export/|${core}"
  "regional/|${core}"
  "formprint/|formprint platform")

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
      if(NOT ok)
        list(APPEND failures "${file} includes ${target}, a layer above it or beside it")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Include against the layering (see the folder map in README.md):\n  ${text}")
endif()
