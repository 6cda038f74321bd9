# Maps drawn in Tiled: every data/maps/<Name>.tmj becomes <Name>.map and <Name>.ev of Data.dat,
# and the pass and edges properties of the five tilesets become "MapPass.dat". A map of the game
# without its .tmj stops the configuration; a map or tileset the converter refuses fails the
# build, naming the file and the cell or object at fault.

set(YK_MAPS_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB YK_MAP_TILESETS CONFIGURE_DEPENDS ${YK_MAPS_DIR}/tiles/*.tsj)
file(GLOB YK_MAP_SOURCES CONFIGURE_DEPENDS ${YK_MAPS_DIR}/*.tmj)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packs/Data.txt YK_MAP_ENTRIES REGEX "^[^#]")

foreach(yk_map_source ${YK_MAP_SOURCES})
  get_filename_component(yk_map_name ${yk_map_source} NAME_WLE)
  list(FIND YK_MAP_ENTRIES ${yk_map_name}.map yk_map_known)
  if(yk_map_known EQUAL -1)
    message(WARNING "data/maps/${yk_map_name}.tmj: no map of the game has this name; not converted")
    continue()
  endif()
  add_custom_command(OUTPUT ${STAGE}/data/${yk_map_name}.map ${STAGE}/data/${yk_map_name}.ev
    COMMAND yk_mapconv ${yk_map_source} ${STAGE}/data/${yk_map_name}.map ${STAGE}/data/${yk_map_name}.ev
    DEPENDS yk_mapconv ${yk_map_source} ${YK_MAP_TILESETS}
    COMMENT "Converting map ${yk_map_name}" VERBATIM)
  yk_stage(data ${yk_map_name}.map)
  yk_stage(data ${yk_map_name}.ev)
endforeach()

# The passability table is made from all five tilesets.
set(YK_PASS_SOURCES)
foreach(k 0 1 2 3 4)
  if(NOT EXISTS ${YK_MAPS_DIR}/tiles/ts${k}.tsj)
    message(FATAL_ERROR "data/maps/tiles/ts${k}.tsj is missing: MapPass.dat needs all five tilesets")
  endif()
  list(APPEND YK_PASS_SOURCES ${YK_MAPS_DIR}/tiles/ts${k}.tsj)
endforeach()
add_custom_command(OUTPUT ${STAGE}/data/MapPass.dat
  COMMAND yk_mappass ${STAGE}/data/MapPass.dat ${YK_PASS_SOURCES}
  DEPENDS yk_mappass ${YK_PASS_SOURCES}
  COMMENT "Generating MapPass.dat" VERBATIM)
yk_stage(data MapPass.dat)
