# Pictures of Graphic.dat drawn for this game (all but the tiles, the character sheets and the
# portraits): SVG drawings rasterised by rsvg-convert, three of them re-encoded as JPEG, and the
# gradients, glows and noise that yk_picgen computes.
find_program(YK_RSVG_CONVERT rsvg-convert REQUIRED)
set(YK_PICTURES_SVG ${CMAKE_CURRENT_LIST_DIR}/svg)
set(YK_PICTURES_WORK ${CMAKE_BINARY_DIR}/pictures)
list(APPEND YK_BUILD_FOLDERS ${YK_PICTURES_WORK})

# Each of these is svg/<name>.svg at its own size.
set(YK_PICTURES_DRAWN
  window_talk.png window_magic.png part_time.png part_wise_attack.png
  item_hp.png item_mp.png item_mp_max.png
  ball_slime.png ball_fire.png ball_golem_a.png ball_golem_b.png ball_lazer.png
  virtual_cursor.png page_cursor.png select_circle.png icon_hp.png icon_mp.png mob_cursor.png
  ice_box.png object_warp.png object_ice.png object_ice_big.png
  ending1.png ending2.png ending3.png ending_logo.png icon.png)

# Drawn the same way, then stored as JPEG (the game asks for these names).
set(YK_PICTURES_JPEG bg_title.jpg bg_transition.jpg ending_frame.jpg)

# Computed by yk_picgen from its own table of names.
set(YK_PICTURES_COMPUTED
  window.png bg_forest.png bg_cave.png bg_ruin.png
  part_attack.png part_heal.png part_ice.png part_wind.png part_flame.png part_ball_hit.png
  part_warp.png part_spirit.png)

foreach(entry ${YK_PICTURES_DRAWN})
  get_filename_component(base ${entry} NAME_WE)
  add_custom_command(OUTPUT ${STAGE}/graphic/${entry}
    COMMAND ${YK_RSVG_CONVERT} --format=png --output=${STAGE}/graphic/${entry} ${YK_PICTURES_SVG}/${base}.svg
    DEPENDS ${YK_PICTURES_SVG}/${base}.svg
    COMMENT "Drawing ${entry}" VERBATIM)
  yk_stage(graphic ${entry})
endforeach()

foreach(entry ${YK_PICTURES_JPEG})
  get_filename_component(base ${entry} NAME_WE)
  add_custom_command(OUTPUT ${STAGE}/graphic/${entry}
    COMMAND ${YK_RSVG_CONVERT} --format=png --output=${YK_PICTURES_WORK}/${base}.png ${YK_PICTURES_SVG}/${base}.svg
    COMMAND yk_picgen --jpeg ${YK_PICTURES_WORK}/${base}.png ${STAGE}/graphic/${entry}
    DEPENDS ${YK_PICTURES_SVG}/${base}.svg yk_picgen
    COMMENT "Drawing ${entry}" VERBATIM)
  yk_stage(graphic ${entry})
endforeach()

foreach(entry ${YK_PICTURES_COMPUTED})
  add_custom_command(OUTPUT ${STAGE}/graphic/${entry}
    COMMAND yk_picgen ${entry} ${STAGE}/graphic/${entry}
    DEPENDS yk_picgen
    COMMENT "Computing ${entry}" VERBATIM)
  yk_stage(graphic ${entry})
endforeach()
