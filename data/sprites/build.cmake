# Character sheets and portrait sheets: each picture is composed by yk_compose from its layout
# and the SVG drawings the layout names (regenerate those with make_sources.py after changing a
# drawing). Each command depends on exactly the files its layout reads, so an unchanged
# rebuild composes nothing.
set(SPRITES_DIR ${CMAKE_CURRENT_LIST_DIR})
foreach(picture mstn_set_slime mstn_set_eye mstn_set_leaf mstn_set_golem mstn_set_flame
                mstn_set_time mstn_set_wise spirit mstn_face mstn_face_motion)
  set(layout ${SPRITES_DIR}/${picture}.layout)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout})
  file(STRINGS ${layout} drawing_lines REGEX "^(svg|png)[ \t]")
  set(drawings)
  foreach(drawing_line ${drawing_lines})
    string(REGEX REPLACE "^(svg|png)[ \t]+([^ \t]+).*" "\\2" drawing ${drawing_line})
    list(APPEND drawings ${SPRITES_DIR}/${drawing})
  endforeach()
  list(REMOVE_DUPLICATES drawings)
  add_custom_command(OUTPUT ${STAGE}/graphic/${picture}.png
    COMMAND yk_compose ${layout} ${STAGE}/graphic/${picture}.png
    DEPENDS yk_compose ${layout} ${drawings}
    COMMENT "Composing ${picture}.png" VERBATIM)
  yk_stage(graphic ${picture}.png)
endforeach()
